// The guide mask: a full-screen dimming image whose hole (circle or rectangle) its shape drivers animate. The
// cover is drawn around the hole; the mask never takes a touch. GuideManager and GuideUI hold places for the
// guides and carry no behaviour.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/Image.h"
#include "framework/core/ComponentSingleton.h"
#include "game/flow/CircleGuide.h"
#include "game/flow/GuideMask.h"
#include "game/flow/RectGuide.h"

namespace flow {

class GuideController : public eng::Component, public eng::ICanvasRaycastFilter {
public:
    static constexpr const char* INIT_ERROR = "mask初始化失败";
    static constexpr float DIM_ALPHA = 0.5f;

    template <class V> void VisitFields(V&) {}
    static void Register();

    /// Dims the screen and opens the hole of the shape (None only dims).
    void PlayGuideAnimation(GuideMaskType type);
    /// Fully transparent, without a material.
    void ResetMaskImage();
    void SetModuleRoot(eng::Canvas* root) { moduleRoot = root; }
    /// Taps always pass through the mask.
    [[nodiscard]] bool IsRaycastLocationValid(eng::Vec2 screen, const eng::Camera* camera) const override;

    [[nodiscard]] eng::Canvas* ModuleRoot() const { return moduleRoot.Get(); }
    [[nodiscard]] eng::Image* MaskImage() const { return mMaskImg.Get(); }
    [[nodiscard]] CircleGuide* Circle() const { return mCircleGuide.Get(); }
    [[nodiscard]] RectGuide* Rect() const { return mRectGuide.Get(); }
    /// The shape whose hole is cut out of the cover, or none while the cover is whole.
    [[nodiscard]] GuideShape* HoleShape() const;
    /// Lays the cover out around the present hole (run every frame; tests call it after moving things).
    void LayOutCover();

protected:
    void Awake() override;
    void LateUpdate() override { LayOutCover(); }

private:
    GuideMaskType m_shape = GuideMaskType::None;
    eng::Ref<eng::Canvas> moduleRoot;
    eng::Ref<CircleGuide> mCircleGuide;
    eng::Ref<RectGuide> mRectGuide;
    eng::Ref<eng::Image> mMaskImg;
};

class GuideManager : public BrineFramework::ComponentSingleton<GuideManager> {
public:
    template <class V> void VisitFields(V&) {}
};

class GuideUI : public eng::Component {
public:
    template <class V> void VisitFields(V&) {}
};

} // namespace flow

/// The singleton's log lines name the class without its namespace, as they always have.
template <> inline std::string BrineFramework::FullTypeName<flow::GuideManager>() {
    return "GuideManager";
}
