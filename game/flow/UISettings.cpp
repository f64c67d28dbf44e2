/*
 * Drives the settings page: it builds the view when the asset loader allows, refreshes the labels
 * on show and routes clicks to handlers. Init and PlayShowAnimation both go through EnsureView, so
 * a build that was not possible at Init is tried again at the next show. A click passes from
 * UISettingsView::OnClicked through the clicked callback into the page, which tells the buttons
 * apart by pointer. Showing and hiding are each reported to the page manager twice, once as a page
 * and once as a pop-up.
 */
#include "game/flow/UISettings.h"

#include <cmath>

#include "engine/app/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemServices.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/controls/EventTriggerListener.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/flow/GMLevelChooseUI.h"
#include "game/flow/UISettingsButtons.h"
#include "game/sdk/GPSDKMgr.h"
#include "kit/audio/AudioController.h"
#include "kit/ui/PageManager.h"

using Marrowlight::GameSDK::GPSDKMgr;
using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// A null label is skipped, so callers can pass the view's getters straight in without checking
// them.
void SetText(eng::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void PlaySpreadSound() {
    kit::AudioController::PlaySound(kit::AudioController::Sounds().buttonSoundSpread);
}

[[nodiscard]] BrineFramework::SettingModule* Setting() {
    return BrineFramework::GameModule::Setting();
}

[[nodiscard]] bool GmMode() {
    const BrineFramework::SettingModule* setting = Setting();
    return setting != nullptr && setting->GmMode();
}

// Gives an empty string when the module or its settings are absent, so the label goes blank
// instead of showing a lone "v".
[[nodiscard]] std::string VersionText() {
    const BrineFramework::SettingModule* setting = Setting();
    if (setting == nullptr || setting->GetGameSettings() == nullptr) {
        return {};
    }
    return "v" + setting->GetGameSettings()->GetVersion();
}

} // namespace

// The base class handles the click first. The callback is empty until EnsureView sets it and again
// once OnDestroy has cleared it, hence the test.
void UISettingsView::OnClicked(eng::Button* button) {
    UISettingsViewBase::OnClicked(button);
    if (clicked) {
        clicked(button);
    }
}

void UISettings::Init() {
    (void)EnsureView();
}

// Can be called repeatedly: once the view exists it returns true without building again or binding
// the listeners a second time.
bool UISettings::EnsureView() {
    if (m_view != nullptr) {
        return true;
    }
    // A development run starts its framework with the scene: the asset loader may not be up at Init yet.
    if (!BrineFramework::AssetBundleLoader::Current().IsInitialized()) {
        return false;
    }
    m_view = std::make_shared<UISettingsView>();
    if (!m_view->Create(VIEW_ID, std::shared_ptr<BrineFramework::UIView>{}, node())) {
        eng::Log::Error("UISettings: the settings view could not be built");
        // Dropping the half-made view keeps the rule that a non-null m_view has been built, and
        // lets the next call start afresh.
        m_view.reset();
        return false;
    }
    m_view->clicked = [this](eng::Button* button) {
        // A null button is turned away first, because a getter that returns null would otherwise
        // compare equal to it and run the wrong handler.
        if (button == nullptr || m_view == nullptr) {
            return;
        }
        if (button == m_view->CloseButton()) {
            OnCloseButtonClicked();
        } else if (button == m_view->GmButton()) {
            OnGMButtonClicked();
        } else if (button == m_view->CmpButton()) {
            OnClickCmpBtn();
        } else if (button == m_view->PrivacyButton()) {
            OnClickPrivacyBtn();
        } else if (button == m_view->ServiceButton()) {
            OnClickServiceBtn();
        }
    };
    if (eng::Image* backdrop = m_view->BackgroundImage()) {
        EventTriggerListener::Get(backdrop->node())
            ->onPointerDown.AddListener([this](eng::Node*, eng::PointerEventData*) { OnBackgroundClicked(); });
    }
    return true;
}

// The callback holds a raw pointer to the page, so it is cleared before the view is torn down. The
// pop-up is reported closed even if no view was ever built.
void UISettings::OnDestroy() {
    if (m_view != nullptr) {
        m_view->clicked = nullptr;
        m_view->Destroy();
        m_view.reset();
    }
    kit::PageManager::OnPopupWindowClosed(this);
}

// The page opens and is reported to the manager even when the view cannot be built yet; only the
// label refresh is skipped then.
void UISettings::PlayShowAnimation() {
    if (EnsureView()) {
        SetText(m_view->UidTestLb(), "ID: " + GPUserDataManager::Instance()->GetUID());
        FillDebugLine();
        SetText(m_view->DeviceLb(), eng::SystemServices::DeviceModel());
        SetText(m_view->VersionLb(), VersionText());
        if (TButton* cmp = m_view->CmpButton()) {
            const GPSDKMgr* sdk = GPSDKMgr::Instance();
            // Without an SDK instance the consent button is hidden, as it is when the SDK says not
            // to show it.
            cmp->node()->SetActive(sdk != nullptr && sdk->GetBCMPShow());
        }
    }
    // Off and on again: the appear effects below the page start over.
    node()->SetActive(false);
    node()->SetActive(true);
    kit::PageManager::OnPageOpened(this);
    kit::PageManager::OnPopupWindowOpened(this);
}

// Reads m_view without a check, so it may only be called after EnsureView has returned true.
void UISettings::FillDebugLine() {
    eng::Text* line = m_view->AbTestLb();
    // Cleared first so that text from an earlier show does not linger when the conditions below no
    // longer hold.
    SetText(line, "");
    if (!GameData::BFromStartScene() || !GmMode()) {
        return;
    }
    const eng::RefreshRate rate = eng::AppSettings::displayRefreshRate();
    SetText(line, "numerator: " + std::to_string(rate.numerator) + "\n" +
                      "denominator: " + std::to_string(rate.denominator) + "\n" +
                      "framerate: " + std::to_string(eng::AppSettings::targetFrameRate()) + "\n");
    // No null check is needed here: GmMode() returned true above, which it does only when the
    // setting module exists.
    Setting()->SetFrameRate();
}

// Switches the node off at once and then sends the counterparts of the two opening notices from
// PlayShowAnimation, so the manager hears of both closings.
void UISettings::PlayHideAnimation() {
    eng::Log::Info("hide");
    node()->SetActive(false);
    kit::PageManager::OnPageClosed(this);
    kit::PageManager::OnPopupWindowClosed(this);
}

// The close button, backdrop, back key and debug entry all leave through here. It only asks the
// manager; the node itself is switched off in PlayHideAnimation.
void UISettings::Hide() {
    kit::PageManager::HidePage(this);
}

bool UISettings::OnEscButtonPressed() {
    Hide();
    return true;
}

void UISettings::OnCloseButtonClicked() {
    kit::AudioController::PlayButtonSound();
    Hide();
}

void UISettings::OnBackgroundClicked() {
    Hide();
    kit::AudioController::PlayButtonSound();
}

// With a threshold of 4 the fifth tap is the first that can open the tools. The count is kept when
// the page hides and returns to 0 only on opening, so taps from separate visits add up.
void UISettings::OnGMButtonClicked() {
    ++m_gmClickCnt;
    // Testers' tools only: the full game in debug mode, never a player's release build.
    if (m_gmClickCnt > GM_CLICK_THRESHOLD && GMLevelChooseUI::CanOpen()) {
        m_gmClickCnt = 0;
        Hide();
        (void)GMLevelChooseUI::TryOpen();
    }
}

void UISettings::OnClickPrivacyBtn() {
    PlaySpreadSound();
    (void)eng::SystemServices::OpenUrl(GameData::PrivacyUrl());
}

void UISettings::OnClickServiceBtn() {
    PlaySpreadSound();
    (void)eng::SystemServices::OpenUrl(GameData::ServiceUrl());
}

void UISettings::OnClickCustomerBtn() {
    PlaySpreadSound();
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->OpenServiceCenter();
    }
}

void UISettings::OnClickCmpBtn() {
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->UpdateCMPSDK();
    }
}

eng::RectTransform* UISettings::ContentNode() const {
    return m_view != nullptr ? m_view->ContentNode() : nullptr;
}

// Example: a content height of -100 counts as 100 through fabs; an active 80 row and a 60 group
// with one active child add 140, an inactive 50 row adds nothing, and the panel becomes 240 high.
void UISettings::RecalculatePanelSize() {
    eng::RectTransform* content = ContentNode();
    eng::RectTransform* panel = m_view != nullptr ? m_view->PanelNode() : nullptr;
    if (content == nullptr || panel == nullptr) {
        return;
    }
    float h = std::fabs(content->sizeDelta().y);
    eng::Node* column = content->node();
    for (int i = 0; i < column->childCount(); ++i) {
        eng::Node* child = column->GetChild(i);
        const auto* rect = child->GetComponent<eng::RectTransform>();
        const float height = rect != nullptr ? rect->sizeDelta().y : 0.0f;
        // The group test comes before the activeSelf test, so a group whose rows are all off adds
        // no height even while its own node is active.
        if (const auto* group = child->GetComponent<SettingsElementsGroup>()) {
            h += group->IsGroupActive() ? height : 0.0f;
        } else if (child->activeSelf()) {
            h += height;
        }
    }
    panel->SetSizeDelta({panel->sizeDelta().x, h});
}

namespace SettingsPage {

void Register() {
    eng::RegisterComponent<UISettings>("UISettings");
    SettingsButtons::Register();
    GMTools::Register();
}

} // namespace SettingsPage

} // namespace flow
