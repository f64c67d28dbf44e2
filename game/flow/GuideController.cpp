#include "game/flow/GuideController.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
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

void GuideController::PlayGuideAnimation(GuideMaskType type) {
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

void GuideController::ResetMaskImage() {
    if (eng::Image* image = mMaskImg.Get()) {
        image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        image->SetMaterial("");
    }
}

bool GuideController::IsRaycastLocationValid(eng::Vec2 /*screen*/, const eng::Camera* /*camera*/) const {
    return false;
}

} // namespace flow
