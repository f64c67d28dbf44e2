// The circular hole of the guide mask: opens large and shrinks onto its target, following it.
#pragma once

#include <array>
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace flow {

class CircleGuide : public eng::Component {
public:
    static constexpr const char* SHADER = "Assets/GameRes/Shaders/Guide/Guide_Circle";

    template <class V> void VisitFields(V&) {}
    static void Register();

    /// Holes the mask over target (in the UI root uiRoot), offset wider than its diagonal, and opens it.
    void Guide(eng::Canvas* root, eng::RectTransform* target, float offset);
    /// The hole's target radius and centre from the target's corners.
    void RefreshMask();
    /// The opening size: far enough out to uncover the whole UI root.
    void PlayGuideAnimation();
    [[nodiscard]] const std::shared_ptr<eng::Material>& MaskMaterial() const { return mMaskMaterial; }

    [[nodiscard]] float Radius() const { return radius; }
    [[nodiscard]] float CurrentRadius() const { return currentRadius; }
    [[nodiscard]] bool HasTarget() const { return mTargetRect.Get() != nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { mTargetRect.Reset(); }

private:
    eng::Ref<eng::RectTransform> mTargetRect;
    eng::Ref<eng::Canvas> uiRoot;
    std::array<eng::Vec3, 4> corners{};
    float radius = 0.0f;
    std::shared_ptr<eng::Material> mMaskMaterial;
    float currentRadius = 0.0f;
    float shrinkTime = 0.1f; ///< seconds, scaled
    float offsetRadius = 0.0f;
    float shrinkVelocity = 0.0f;
};

} // namespace flow
