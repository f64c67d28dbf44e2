/*
 * Sizes a rectangular hole by two half-extents that start wide and are eased each frame toward the
 * target's size. Guide stores the target and the padding, RefreshMask turns them into goal sizes,
 * PlayGuideAnimation opens the hole, and Update measures the target again before smoothing.
 */
#include "game/flow/RectGuide.h"

#include <algorithm>

#include "engine/data/ComponentFields.h"
#include "game/app/GameUtility.h"
#include "game/flow/GuideMask.h"

using app::GameUtility;

namespace flow {

void RectGuide::Register() {
    eng::RegisterWithFields<RectGuide>("RectGuide");
}

void RectGuide::Guide(eng::Canvas* root, eng::RectTransform* target, float x, float y) {
    SetTarget(root, target);
    offsetX = x;
    offsetY = y;
    RefreshMask();
    PlayGuideAnimation();
}

void RectGuide::RefreshMask() {
    if (RefreshCorners()) {
        // Half the side plus half the padding: a target 200 wide with offsetX 40 gives 120.
        // Without corners the previous goal stays.
        targetOffsetX = GuideMask::Distance(corners[0], corners[3]) / 2.0f + offsetX / 2.0f;
        targetOffsetY = GuideMask::Distance(corners[0], corners[1]) / 2.0f + offsetY / 2.0f;
    }
}

void RectGuide::PlayGuideAnimation() {
    std::array<eng::Vec3, 4> world{};
    if (!RootCorners(world)) {
        return;
    }
    const eng::Vec3 from{center.x, center.y, center.z};
    for (std::size_t i = 0; i < world.size(); ++i) {
        const eng::Vec2 ui = GameUtility::WorldToCanvasPos(uiRoot.Get(), world[i]);
        // Even corners feed X and odd ones Y, and the largest distance wins; a corner at (540,
        // 960) gives about 1101.
        float& size = i % 2 == 0 ? currentOffsetX : currentOffsetY;
        size = std::max(size, GuideMask::Distance({ui.x, ui.y, 0.0f}, from));
    }
    Write("_SliderX", currentOffsetX);
    Write("_SliderY", currentOffsetY);
}

GuideHole RectGuide::CurrentHole() const {
    return {m_center, {currentOffsetX, currentOffsetY}, false};
}

void RectGuide::Update() {
    RefreshMask();
    Smooth(currentOffsetX, targetOffsetX, shrinkVelocityX, "_SliderX");
    Smooth(currentOffsetY, targetOffsetY, shrinkVelocityY, "_SliderY");
}

} // namespace flow
