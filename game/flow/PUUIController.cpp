// The power-up bar.
#include "game/flow/PUUIController.h"
#include "game/flow/PUReward.h"
#include "game/flow/PUUIPurchasePanel.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/modules/resource/ViewAsset.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIBehavior.h"

using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// Builds and runs the bar of power-up buttons. Init creates one button per active power-up from a
// template and keeps references to them; OnLevelStarted then shows or disables them for the level.
// After that, redraws come from dirty behaviours polled in Update, from changed user data and from
// a used power-up, while the SubmitOver event has the button states worked out again. Hiding and
// showing panels touches node visibility and leaves a button's own active flag alone. The static
// highlight calls go to the bar that PUController currently holds.
const eng::StaticResetEntry s_reset("PUUIController", &PUUIController::ResetStatics);

} // namespace

void PUUIController::Register() {
    PUReward::Register();
    PUUIPurchasePanel::Register();
    eng::RegisterComponent<PUUIController>(TYPE_NAME);
}

void PUUIController::SetParts(eng::RectTransform* container, eng::Text* floatingText) {
    m_container = container;
    m_floatingText = floatingText;
}

// May be called again: the old buttons are destroyed and the list cleared before new ones are
// made. If the template fails to load, the bar is left empty. The floating label's width and
// position are recorded here, as SpawnFloatingText restores them for each message.
void PUUIController::Init(PUController* powerUpController) {
    m_powerUpController = eng::Ref<PUController>(powerUpController);
    if (eng::Node* label = m_floatingText.Get() != nullptr ? m_floatingText->node() : nullptr) {
        if (const auto* rect = label->GetComponent<eng::RectTransform>()) {
            m_defaultFloatingTextWidth = rect->sizeDelta().x;
            m_defaultFloatingTextPosition = rect->anchoredPosition();
        }
        label->SetActive(false);
    }
    for (const eng::Ref<PUUIBehavior>& old : m_uiBehaviors) {
        if (PUUIBehavior* button = old.Get()) {
            eng::Destroy(button->node());
        }
    }
    m_uiBehaviors.clear();
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(ITEM_TEMPLATE);
    if (!json.ok()) {
        eng::Log::Error("PUUIController: " + json.error());
        return;
    }
    const BrineFramework::ViewAsset itemTemplate(json.value());
    // Without a container set through SetParts, the buttons are placed under the bar's own node.
    eng::Node* container = m_container.Get() != nullptr ? m_container->node() : node();
    for (const eng::Ref<PUBehavior>& ref : PUController::ActivePowerUps()) {
        PUBehavior* behaviour = ref.Get();
        eng::Node* made = behaviour != nullptr ? itemTemplate.Instantiate(container) : nullptr;
        PUUIBehavior* button = made != nullptr ? made->GetComponent<PUUIBehavior>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        made->SetName(std::string(PUTypeName(behaviour->Type())) + "Button");
        // Init leaves the button hidden; it appears when OnLevelStarted activates it.
        button->Init(behaviour);
        m_uiBehaviors.emplace_back(button);
    }
}

void PUUIController::Start() {
    // Counts come from the user data manager in the full game alone, so there is nothing to listen
    // to otherwise. This handler captures a bare pointer, and the Disconnect in OnDestroy is what
    // keeps it from reaching a destroyed bar.
    if (GameData::BFromStartScene()) {
        if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
            m_dataChanged = manager->OnDataChanged.Connect([this](const std::string&) { RedrawPanels(); });
        }
    }
    eng::Ref<PUUIController> self(this);
    m_submitOver = BrineFramework::EventHandler::Of<>([self] {
        if (PUUIController* bar = self.Get()) {
            bar->RefreshStates();
        }
    });
    m_listening = BrineFramework::GameEvent::AddEventListener(static_cast<int>(EventNameDef::SubmitOver), m_submitOver);
}

void PUUIController::OnDestroy() {
    m_dataChanged.Disconnect();
    if (m_listening) {
        BrineFramework::GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::SubmitOver), m_submitOver);
        m_listening = false;
    }
    m_floatingTween.Kill();
}

// Behaviours are polled, so several changes within one frame cost a single redraw of the button.
void PUUIController::Update() {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        PUUIBehavior* button = ref.Get();
        if (button != nullptr && button->Behavior() != nullptr && button->Behavior()->IsDirty()) {
            button->Redraw();
        }
    }
}

// A required level equal to the level index is enough: a power-up requiring 3 is disabled at index
// 2 and activated at index 3. The shipped settings all require 0, so there the lock inside the
// button is what holds a power-up back.
void PUUIController::OnLevelStarted(int levelIndex) {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get()) {
            if (button->Settings() && button->Settings()->requiredLevel > levelIndex) {
                button->Disable();
            } else {
                button->Activate();
            }
        }
    }
}

void PUUIController::RedrawPanels() {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get()) {
            button->Redraw();
        }
    }
}

void PUUIController::RefreshStates() {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get()) {
            button->RefreshBtnState();
        }
    }
}

// All buttons are redrawn, not just the one that was used; an empty message leaves the floating
// label untouched.
void PUUIController::OnPowerUpUsed(PUBehavior& behaviour) {
    RedrawPanels();
    if (const std::string message = behaviour.GetFloatingMessage(); !message.empty()) {
        SpawnFloatingText(message);
    }
}

void PUUIController::SpawnFloatingText(const std::string& text) {
    m_floatingTween.Kill();
    eng::Node* label = m_floatingText.Get() != nullptr ? m_floatingText->node() : nullptr;
    if (label == nullptr) {
        return;
    }
    label->SetActive(true);
    if (auto* widget = label->GetComponent<eng::Text>()) {
        // The text is set before the height is read, since preferredHeight depends on it. The
        // width goes back to its recorded value so that one message does not affect the layout of
        // the next.
        widget->SetText(text);
        if (auto* rect = label->GetComponent<eng::RectTransform>()) {
            rect->SetSizeDelta({m_defaultFloatingTextWidth, widget->preferredHeight()});
            rect->SetAnchoredPosition(m_defaultFloatingTextPosition);
        }
    }
    label->SetActive(false); // prepared, never shown
}

// The buttons keep their active flag while hidden, which lets ShowPanels bring back the ones the
// level enabled and skip those that were disabled.
void PUUIController::HidePanels() {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get()) {
            button->node()->SetActive(false);
        }
    }
}

void PUUIController::ShowPanels() {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get(); button != nullptr && button->IsActive()) {
            button->node()->SetActive(true);
        }
    }
}

void PUUIController::HidePanel(PUType type) {
    if (PUUIBehavior* button = GetPanel(type)) {
        button->node()->SetActive(false);
    }
}

// Does nothing for a type whose button was disabled for this level or is not on the bar.
void PUUIController::ShowPanel(PUType type) {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get(); button != nullptr && button->Type() == type && button->IsActive()) {
            button->node()->SetActive(true);
            return;
        }
    }
}

// Returns the first match in bar order, or null. A button without settings reports itself as Hint
// and would match that type.
PUUIBehavior* PUUIController::GetPanel(PUType type) const {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get(); button != nullptr && button->Type() == type) {
            return button;
        }
    }
    return nullptr;
}

void PUUIController::HideAllOperEffect() {
    if (PUUIController* bar = PUController::PowerUpsUIController()) {
        bar->HideAllOperEffectHere();
    }
}

// The highlight counter goes up even when there is no bar to show one.
void PUUIController::CheckShowEffect() {
    ++s_highlights;
    if (PUUIController* bar = PUController::PowerUpsUIController()) {
        bar->CheckShowEffectHere();
    }
}

void PUUIController::HideAllOperEffectHere() {
    for (const eng::Ref<PUUIBehavior>& ref : m_uiBehaviors) {
        if (PUUIBehavior* button = ref.Get()) {
            button->ShowOrHideEffect(false);
        }
    }
}

// Clears all highlights first, so at most one button pulses and its icon starts from its rest
// scale. The list is a priority order: with Shuffle 0, Hint 2 and Undo 5, Hint is highlighted
// although more Undo items are owned. If all three counts are 0, nothing is highlighted.
void PUUIController::CheckShowEffectHere() {
    HideAllOperEffectHere();
    for (PUType type : {PUType::Shuffle, PUType::Hint, PUType::Undo}) {
        if (PUUIBehavior* button = GetPanel(type); button != nullptr && button->GetAmount() >= 1) {
            button->ShowOrHideEffect(true);
            return;
        }
    }
}

} // namespace flow
