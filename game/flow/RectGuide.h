// The rectangular hole of the guide mask: opens large and shrinks onto its target, following it.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace flow {

class RectGuide : public eng::Component {
public:
    static constexpr const char* SHADER = "Assets/GameRes/Shaders/Guide/Guide_Rect";

    template <class V> void VisitFields(V&) {}
    static void Register();

    /// Holes the mask over target (in the UI root uiRoot), offsetX wider and offsetY taller, and opens it.
    void Guide(eng::Canvas* root, eng::RectTransform* target, float offsetX, float offsetY);
    void RefreshMask();
    void PlayGuideAnimation();
    [[nodiscard]] const std::shared_ptr<eng::Material>& MaskMaterial() const { return mMaskMaterial; }

    [[nodiscard]] float TargetOffsetX() const { return targetOffsetX; }
    [[nodiscard]] float TargetOffsetY() const { return targetOffsetY; }
    [[nodiscard]] float CurrentOffsetX() const { return currentOffsetX; }
    [[nodiscard]] float CurrentOffsetY() const { return currentOffsetY; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { mTargetRect.Reset(); }

private:
    eng::Ref<eng::RectTransform> mTargetRect;
    eng::Ref<eng::Canvas> uiRoot;
    std::array<eng::Vec3, 4> corners{};
    eng::Vec4 center{0.0f, 0.0f, 0.0f, 0.0f}; ///< the opening's reference point; never changed
    float targetOffsetX = 0.0f;
    float targetOffsetY = 0.0f;
    std::shared_ptr<eng::Material> mMaskMaterial;
    float currentOffsetX = 0.0f;
    float currentOffsetY = 0.0f;
    float shrinkTime = 0.1f; ///< seconds, scaled
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float shrinkVelocityX = 0.0f;
    float shrinkVelocityY = 0.0f;
};

} // namespace flow
