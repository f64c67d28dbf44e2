#include "game/flow/RectGuide.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/app/GameUtility.h"
#include "game/flow/GuideMask.h"

using app::GameUtility;

void RectGuide::Register() {
    eng::RegisterWithFields<RectGuide>("RectGuide");
}

void RectGuide::Awake() {
    mMaskMaterial = eng::Material::Create(SHADER);
    shrinkTime = 0.1f;
}

void RectGuide::Guide(eng::Canvas* root, eng::RectTransform* target, float x, float y) {
    uiRoot = root;
    mTargetRect = target;
    offsetX = x;
    offsetY = y;
    RefreshMask();
    PlayGuideAnimation();
}

void RectGuide::RefreshMask() {
    const eng::RectTransform* target = mTargetRect.Get();
    if (target == nullptr) {
        return;
    }
    corners = GuideMask::UiCorners(uiRoot.Get(), *target);
    targetOffsetX = GuideMask::Distance(corners[0], corners[3]) / 2.0f + offsetX / 2.0f;
    targetOffsetY = GuideMask::Distance(corners[0], corners[1]) / 2.0f + offsetY / 2.0f;
    if (mMaskMaterial != nullptr) {
        mMaskMaterial->SetVector("_Center", GuideMask::Center(corners));
    }
}

void RectGuide::PlayGuideAnimation() {
    const eng::Canvas* root = uiRoot.Get();
    const auto* rootRect = root != nullptr ? root->node()->GetComponent<eng::RectTransform>() : nullptr;
    if (rootRect == nullptr) {
        return;
    }
    const std::array<eng::Vec3, 4> world = rootRect->GetWorldCorners();
    const eng::Vec3 from{center.x, center.y, center.z};
    for (std::size_t i = 0; i < world.size(); ++i) {
        const eng::Vec2 ui = GameUtility::WorldToCanvasPos(root, world[i]);
        const float d = GuideMask::Distance({ui.x, ui.y, 0.0f}, from);
        float& size = i % 2 == 0 ? currentOffsetX : currentOffsetY;
        size = std::max(size, d);
    }
    if (mMaskMaterial != nullptr) {
        mMaskMaterial->SetFloat("_SliderX", currentOffsetX);
        mMaskMaterial->SetFloat("_SliderY", currentOffsetY);
    }
}

void RectGuide::Update() {
    RefreshMask();
    const float dt = eng::Time::deltaTime();
    const float x = GuideMask::SmoothDamp(currentOffsetX, targetOffsetX, shrinkVelocityX, shrinkTime, dt);
    const float y = GuideMask::SmoothDamp(currentOffsetY, targetOffsetY, shrinkVelocityY, shrinkTime, dt);
    if (!eng::Approximately(x, currentOffsetX)) {
        currentOffsetX = x;
        if (mMaskMaterial != nullptr) {
            mMaskMaterial->SetFloat("_SliderX", currentOffsetX);
        }
    }
    if (!eng::Approximately(y, currentOffsetY)) {
        currentOffsetY = y;
        if (mMaskMaterial != nullptr) {
            mMaskMaterial->SetFloat("_SliderY", currentOffsetY);
        }
    }
}
