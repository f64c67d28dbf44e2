/*
 * Dims the screen for a guide and leaves a hole over the guide's target. PlayGuideAnimation picks
 * the shape and starts its driver, and after that the layout asks the driver for its current hole
 * every frame, so the cut-out follows the animation. The chosen shape is the state that links the
 * two, and ResetMaskImage clears it. Register has to run before scenes that use these components
 * are loaded.
 */
#include "game/flow/GuideController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GuideCover.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace flow {

void GuideController::Register() {
    eng::RegisterWithFields<GuideController>("GuideController");
    CircleGuide::Register();
    RectGuide::Register();
    eng::RegisterWithFields<GuideManager>("GuideManager");
    eng::RegisterWithFields<GuideUI>("GuideUI");
}

// The image and both shape drivers are looked up on this same node. A missing image is logged and
// a missing driver is tolerated, as each later use checks for null.
void GuideController::Awake() {
    mMaskImg = node()->GetComponent<eng::Image>();
    if (mMaskImg.Get() == nullptr) {
        eng::Log::Error(std::string(INIT_ERROR) + " (" + node()->Path() + ")");
    }
    if (const BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        moduleRoot = ui->UICanvas();
    }
    mCircleGuide = node()->GetComponent<CircleGuide>();
    mRectGuide = node()->GetComponent<RectGuide>();
}

// The shape is stored and the screen dimmed before the driver is looked up, so a node without that
// driver still dims, just with no hole.
void GuideController::PlayGuideAnimation(GuideMaskType type) {
    m_shape = type;
    if (eng::Image* image = mMaskImg.Get()) {
        image->SetColor({0.0f, 0.0f, 0.0f, DIM_ALPHA});
    }
    if (type == GuideMaskType::Rect) {
        if (RectGuide* rect = mRectGuide.Get()) {
            rect->PlayGuideAnimation();
        }
    } else if (type == GuideMaskType::Circle) {
        if (CircleGuide* circle = mCircleGuide.Get()) {
            circle->PlayGuideAnimation();
        }
    }
}

// Clearing the shape makes HoleShape return none, so the next layout draws a whole, transparent
// cover.
void GuideController::ResetMaskImage() {
    m_shape = GuideMaskType::None;
    if (eng::Image* image = mMaskImg.Get()) {
        image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        image->SetMaterial("");
    }
}

bool GuideController::IsRaycastLocationValid(eng::Vec2 /*screen*/, const eng::Camera* /*camera*/) const {
    return false;
}

GuideShape* GuideController::HoleShape() const {
    GuideShape* shape = nullptr;
    if (m_shape == GuideMaskType::Circle) {
        shape = mCircleGuide.Get();
    } else if (m_shape == GuideMaskType::Rect) {
        shape = mRectGuide.Get();
    }
    // A driver that is disabled or has no target counts as no hole, which keeps a stale cut-out
    // off the screen.
    return shape != nullptr && shape->HasTarget() && shape->enabled() ? shape : nullptr;
}

void GuideController::LayOutCover() {
    eng::Image* image = mMaskImg.Get();
    const GuideShape* shape = HoleShape();
    const eng::Canvas* root = shape != nullptr ? shape->UiRoot() : nullptr;
    const auto* rootRect = root != nullptr ? root->node()->GetComponent<eng::RectTransform>() : nullptr;
    // This also catches a shape without a UI root, since the hole cannot be converted without the
    // root's transform.
    if (image == nullptr || rootRect == nullptr) {
        GuideCover::Whole(*node(), image);
        return;
    }
    // The hole is kept in the UI root's coordinates; the cover's pieces live in the mask's.
    const GuideHole hole = shape->CurrentHole();
    const auto toMask = [&](eng::Vec2 p) {
        const eng::Vec3 world = rootRect->node()->transform().TransformPoint({p.x, p.y, 0.0f});
        const eng::Vec3 local = node()->transform().InverseTransformPoint(world);
        return eng::Vec2{local.x, local.y};
    };
    const eng::Vec2 a = toMask({hole.center.x - hole.halfSize.x, hole.center.y - hole.halfSize.y});
    const eng::Vec2 b = toMask({hole.center.x + hole.halfSize.x, hole.center.y + hole.halfSize.y});
    // The corners are sorted because the conversion can swap them: under a mirrored scale a.x may
    // be 50 and b.x -50, and the box must still run from -50 to 50.
    const eng::Rect box = eng::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    GuideCover::CutOut(*node(), *image, box, hole.round);
}

} // namespace flow
