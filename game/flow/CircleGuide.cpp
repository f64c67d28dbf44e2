#include "game/flow/CircleGuide.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/app/GameUtility.h"
#include "game/flow/GuideMask.h"

using app::GameUtility;

void CircleGuide::Register() {
    eng::RegisterWithFields<CircleGuide>("CircleGuide");
}

void CircleGuide::Awake() {
    mMaskMaterial = eng::Material::Create(SHADER);
    shrinkTime = 0.1f;
}

void CircleGuide::Guide(eng::Canvas* root, eng::RectTransform* target, float offset) {
    uiRoot = root;
    mTargetRect = target;
    offsetRadius = offset;
    RefreshMask();
    PlayGuideAnimation();
}

void CircleGuide::RefreshMask() {
    const eng::RectTransform* target = mTargetRect.Get();
    if (target == nullptr) {
        return;
    }
    corners = GuideMask::UiCorners(uiRoot.Get(), *target);
    radius = GuideMask::Distance(corners[0], corners[2]) / 2.0f + offsetRadius / 2.0f;
    if (mMaskMaterial != nullptr) {
        mMaskMaterial->SetVector("_Center", GuideMask::Center(corners));
    }
}

void CircleGuide::PlayGuideAnimation() {
    const eng::Canvas* root = uiRoot.Get();
    const auto* rootRect = root != nullptr ? root->node()->GetComponent<eng::RectTransform>() : nullptr;
    if (rootRect == nullptr) {
        return;
    }
    for (const eng::Vec3& world : rootRect->GetWorldCorners()) {
        const eng::Vec2 ui = GameUtility::WorldToCanvasPos(root, world);
        currentRadius = std::max(currentRadius, GuideMask::Distance({ui.x, ui.y, 0.0f}, world));
    }
    if (mMaskMaterial != nullptr) {
        mMaskMaterial->SetFloat("_Slider", currentRadius);
    }
}

void CircleGuide::Update() {
    RefreshMask();
    const float next = GuideMask::SmoothDamp(currentRadius, radius, shrinkVelocity, shrinkTime, eng::Time::deltaTime());
    if (!eng::Approximately(next, currentRadius)) {
        currentRadius = next;
        if (mMaskMaterial != nullptr) {
            mMaskMaterial->SetFloat("_Slider", currentRadius);
        }
    }
}
