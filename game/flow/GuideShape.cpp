/*
 * Shared base of hole shapes that drive a mask material: the target's corners give the centre, and
 * a size is eased toward its goal and written as a shader property. Awake makes the material, and
 * writes are skipped while there is none. SetTarget has to come before RefreshCorners, which
 * otherwise returns false and leaves the last corners and centre in place.
 */
#include "game/flow/GuideShape.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/flow/GuideMask.h"

namespace flow {

void GuideShape::Awake() {
    mMaskMaterial = eng::Material::Create(ShaderPath());
    shrinkTime = SHRINK_TIME;
}

void GuideShape::SetTarget(eng::Canvas* root, eng::RectTransform* target) {
    uiRoot = root;
    mTargetRect = target;
}

bool GuideShape::RefreshCorners() {
    const eng::RectTransform* target = mTargetRect.Get();
    if (target == nullptr) {
        return false;
    }
    corners = GuideMask::UiCorners(uiRoot.Get(), *target);
    const eng::Vec4 center = GuideMask::Center(corners);
    m_center = {center.x, center.y};
    if (mMaskMaterial != nullptr) {
        mMaskMaterial->SetVector("_Center", center);
    }
    return true;
}

bool GuideShape::RootCorners(std::array<eng::Vec3, 4>& world) const {
    const eng::Canvas* root = uiRoot.Get();
    const auto* rootRect = root != nullptr ? root->node()->GetComponent<eng::RectTransform>() : nullptr;
    if (rootRect == nullptr) {
        return false;
    }
    world = rootRect->GetWorldCorners();
    return true;
}

void GuideShape::Smooth(float& current, float target, float& velocity, const char* property) {
    const float next = GuideMask::SmoothDamp(current, target, velocity, shrinkTime, eng::Time::deltaTime());
    // A step too small to matter is neither kept nor written, which ends the material updates once
    // the size has settled; velocity is updated regardless.
    if (!eng::Approximately(next, current)) {
        current = next;
        Write(property, current);
    }
}

void GuideShape::Write(const char* property, float value) {
    if (mMaskMaterial != nullptr) {
        mMaskMaterial->SetFloat(property, value);
    }
}

} // namespace flow
