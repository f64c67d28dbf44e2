// A still of one camera's view, shown by a sprite that fills the main camera's view (a frozen backdrop).
#pragma once

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace flow {

class CaptureToSprite : public eng::Component {
public:
    template <class V> void VisitFields(V& v) {
        v("captureCam", captureCam);
        v("targetRenderer", targetRenderer);
        v("mainCam", mainCam);
    }
    static void Register();

    /// At the end of this frame: captureCam renders once into a screen-sized image, the image becomes the
    /// renderer's sprite fitted to mainCam, then act runs (when set).
    void CaptureNow(std::function<void()> act);
    /// Scales and places the renderer so its sprite fills the camera's view, one unit in front of it.
    static void FitToCamera(eng::SpriteRenderer& renderer, const eng::Camera& camera);
    [[nodiscard]] bool IsPending() const { return m_endOfFrame.Connected(); }

protected:
    void OnDisable() override;
    void OnDestroy() override { m_endOfFrame.Disconnect(); }

private:
    void Capture();

    eng::Ref<eng::Camera> captureCam;
    eng::Ref<eng::SpriteRenderer> targetRenderer;
    eng::Ref<eng::Camera> mainCam;
    std::function<void()> mAction;
    eng::Connection m_endOfFrame;
};

} // namespace flow
