// Tap picking, the input switch and the back key.
#include "game/board/RaycastController.h"

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/physics/Physics.h"
#include "engine/camera/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/board/InputController.h"
#include "game/board/LevelController.h"
#include "kit/ui/PageManager.h"
#include "engine/core/StaticResets.h"

namespace board {

namespace {

/// Neither the object nor its node is being destroyed.
bool IsAlive(IClickableObject* object) {
    // A clickable need not be a component: when the cast fails, a non-null object counts as alive,
    // and a null one, which also fails the cast, does not.
    const auto* component = dynamic_cast<const eng::Component*>(object);
    if (component == nullptr) {
        return object != nullptr;
    }
    const eng::Node* node = component->node();
    return !component->IsDestroying() && node != nullptr && !node->IsDestroying();
}

} // namespace

// Unlike Enable, this switches input on without raising OnInputActivated, so listeners hear
// nothing of the set-up.
void RaycastController::Init() {
    isActive = true;
    DisableMultiTouch();
}

void RaycastController::Enable() {
    isActive = true;
    OnInputActivated.Invoke();
}

void RaycastController::EnableMultiTouch() {
    s_multiTouchEnabled = true;
    eng::Log::Info("多点触控已启用");
}

void RaycastController::DisableMultiTouch() {
    s_multiTouchEnabled = false;
    eng::Log::Info("多点触控已禁用");
}

void RaycastController::Update() {
    // Routed before the picking check because an open pop-up closes picking, and the back key must
    // still reach it.
    RouteBackKey();
    if (!IsPickingOpen()) {
        return;
    }
    const eng::InputAction* click = InputController::ClickAction();
    if (click == nullptr) {
        return;
    }
    // If press and release fall in the same frame, only the press is handled here; the last branch
    // ends it on a later frame, once the action is no longer held.
    if (click->WasPressedThisFrame()) {
        OnPress();
    } else if (click->WasReleasedThisFrame()) {
        OnRelease();
    } else if (m_curClickObject.Get() != nullptr && !click->IsPressed()) {
        // A release missed while picking was closed.
        ResetLongPress();
    }
}

void RaycastController::RouteBackKey() {
    const eng::InputAction* escape = InputController::EscapeAction();
    if (escape == nullptr || !escape->WasPressedThisFrame()) {
        return;
    }
    // The first taker ends the routing, so one key press never closes a panel and a page together.
    // Without a UI module the key goes straight to the page manager.
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI(); ui != nullptr && ui->HandleTopPanelEsc()) {
        return;
    }
    if (kit::PageManager::HandleBackKey()) {
        return;
    }
    OnEscPressed.Invoke();
}

bool RaycastController::IsPickingOpen() {
    // The probe is asked last, only when the other conditions hold; with no probe set, the dialog
    // counts as absent. Closing picking does not end a held press: that waits for a release or
    // reset once picking is open again.
    return isActive && LevelController::IsRaycastEnabled && !kit::PageManager::IsPopupOpened() && !NoNetHintDlgExists();
}

void RaycastController::OnPress() {
    IClickableObject* target = PickUnderPointer();
    if (target == nullptr || !LevelController::isLevelLoaded) {
        return;
    }
    // A second press on the object still remembered cancels the first one and does not click it
    // again.
    if (m_curClickObject == target) {
        ResetLongPress();
        return;
    }
    // A press still held on another object is undone before the new one starts, so at most one
    // object is pressed at a time.
    ResetLongPress();
    m_startTime = static_cast<float>(eng::Time::realtimeSinceStartup());
    bool isValid = false;
    // isValid starts false, so an object that does not accept the click is not remembered, and the
    // release that follows will not reach its OnObjectReleased.
    target->OnObjectClicked(isValid);
    if (isValid) {
        m_curClickObject = target;
    }
}

void RaycastController::OnRelease() {
    IClickableObject* target = PickUnderPointer();
    // Only a release over the object that took the press counts. Sliding off to another tile or to
    // empty space cancels the press through ResetLongPress.
    if (target != nullptr && LevelController::isLevelLoaded && m_curClickObject == target) {
        // Forgotten first, so nothing the release sets off can reset the press it ends.
        m_curClickObject.Reset();
        target->OnObjectReleased();
        return;
    }
    ResetLongPress();
}

// The reference is cleared before the animation call, so a nested reset finds nothing to undo.
// IsAlive then skips an object whose node is already being destroyed.
void RaycastController::ResetLongPress() {
    IClickableObject* pressed = m_curClickObject.Get();
    m_curClickObject.Reset();
    if (pressed != nullptr && IsAlive(pressed)) {
        pressed->RecoverLongPressAnim(true);
    }
}

IClickableObject* RaycastController::PickUnderPointer() {
    const eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) {
        return nullptr;
    }
    eng::RaycastHit hit;
    if (!eng::Physics::RaycastFromScreen(*camera, InputController::MousePosition(), hit)) {
        return nullptr;
    }
    return FindClickable(hit.node);
}

// Looks at the hit node alone, not its parents, so a clickable component must sit on the same node
// as the collider. A hit without one yields nullptr, and nothing behind it is tried.
IClickableObject* RaycastController::FindClickable(const eng::Node* node) {
    return node != nullptr ? node->GetComponent<IClickableObject>() : nullptr;
}

// These statics outlive any one component, so listeners, the probe and a held press would
// otherwise carry over into the next run.
void RaycastController::ResetStatics() {
    isActive = true;
    OnInputActivated.Clear();
    OnEscPressed.Clear();
    m_curClickObject.Reset();
    m_startTime = 0.0f;
    s_multiTouchEnabled = false;
    s_noNetHintDlgProbe = nullptr;
}

void RaycastController::Register() {
    eng::RegisterComponent<RaycastController>("RaycastController");
}

namespace {
const eng::StaticResetEntry s_staticReset("RaycastController", &RaycastController::ResetStatics, eng::StaticResets::Layer::Game);
} // namespace

} // namespace board
