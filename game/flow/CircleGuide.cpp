/*
 * Drives a round hole in the guide mask: each update measures the target again and eases the drawn
 * radius towards the wanted one, which goes to the shader as "_Slider".
 */
#include "game/flow/CircleGuide.h"

#include <algorithm>

#include "engine/data/ComponentFields.h"
#include "game/app/GameUtility.h"
#include "game/flow/GuideMask.h"

using app::GameUtility;

namespace flow {

void CircleGuide::Register() {
    eng::RegisterWithFields<CircleGuide>("CircleGuide");
}

void CircleGuide::Guide(eng::Canvas* root, eng::RectTransform* target, float offset) {
    SetTarget(root, target);
    // Set before RefreshMask, which reads both the offset and the target.
    offsetRadius = offset;
    RefreshMask();
    PlayGuideAnimation();
}

void CircleGuide::RefreshMask() {
    if (RefreshCorners()) {
        // Half the diagonal plus half the offset: a 60 by 80 target has a diagonal of 100, so an
        // offset of 20 gives radius 60. Without corners the last radius stays.
        radius = GuideMask::Distance(corners[0], corners[2]) / 2.0f + offsetRadius / 2.0f;
    }
}

void CircleGuide::PlayGuideAnimation() {
    std::array<eng::Vec3, 4> world{};
    if (!RootCorners(world)) {
        return;
    }
    for (const eng::Vec3& corner : world) {
        const eng::Vec2 ui = GameUtility::WorldToCanvasPos(uiRoot.Get(), corner);
        // The maximum starts from the current radius, so this step can only widen the hole.
        currentRadius = std::max(currentRadius, GuideMask::Distance({ui.x, ui.y, 0.0f}, corner));
    }
    Write("_Slider", currentRadius);
}

GuideHole CircleGuide::CurrentHole() const {
    return {m_center, {currentRadius, currentRadius}, true};
}

void CircleGuide::Update() {
    RefreshMask();
    Smooth(currentRadius, radius, shrinkVelocity, "_Slider");
}

} // namespace flow
