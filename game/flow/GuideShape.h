// What the circular and rectangular guide holes share: the target and its UI root, the mask material, the
// corner conversion and the smoothing of a size toward its target.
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

/// The hole as it is now, in the UI root's local coordinates.
struct GuideHole {
    eng::Vec2 center{};
    eng::Vec2 halfSize{}; ///< the radius twice for a circle
    bool round = false;
};

class GuideShape : public eng::Component {
public:
    static constexpr float SHRINK_TIME = 0.1f; ///< seconds, scaled

    /// The hole's target size and centre from the target's corners; nothing without a target.
    virtual void RefreshMask() = 0;
    /// The opening size: far enough out to uncover the whole UI root.
    virtual void PlayGuideAnimation() = 0;
    [[nodiscard]] virtual GuideHole CurrentHole() const = 0;

    [[nodiscard]] const std::shared_ptr<eng::Material>& MaskMaterial() const { return mMaskMaterial; }
    [[nodiscard]] bool HasTarget() const { return mTargetRect.Get() != nullptr; }
    [[nodiscard]] eng::Canvas* UiRoot() const { return uiRoot.Get(); }

protected:
    [[nodiscard]] virtual const char* ShaderPath() const = 0;

    void Awake() override;
    void OnDisable() override { mTargetRect.Reset(); }

    void SetTarget(eng::Canvas* root, eng::RectTransform* target);
    /// The target's corners in UI coordinates into corners, and the centre into the material; false without a
    /// target.
    bool RefreshCorners();
    /// The UI root's world corners; false when its node has no layout rectangle.
    bool RootCorners(std::array<eng::Vec3, 4>& world) const;
    /// One smoothing step of current toward target; a real change is kept and written to the property.
    void Smooth(float& current, float target, float& velocity, const char* property);
    void Write(const char* property, float value);

    eng::Ref<eng::RectTransform> mTargetRect;
    eng::Ref<eng::Canvas> uiRoot;
    std::array<eng::Vec3, 4> corners{};
    eng::Vec2 m_center{}; ///< the hole's centre as last written
    std::shared_ptr<eng::Material> mMaskMaterial;
    float shrinkTime = SHRINK_TIME;
};

} // namespace flow
