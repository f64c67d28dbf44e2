// The privacy-consent prompt.
#include "game/meta/UIPrivacyDlg.h"

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemServices.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/data/GameData.h"
#include "game/meta/UIGameFunc.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"

using Marrowlight::GameSDK::GameBAData;
using app::GameData;

using BrineFramework::GameModule;

namespace meta {

// ExistPanel is asked first, so a lookup never calls GetPanel for a prompt that is not there.
std::shared_ptr<UIPrivacyDlg> UIPrivacyDlg::Instance() {
    BrineFramework::UIModule* ui = GameModule::UI();
    return ui != nullptr && ui->ExistPanel<UIPrivacyDlg>() ? ui->GetPanel<UIPrivacyDlg>() : nullptr;
}

std::shared_ptr<UIPrivacyDlg> UIPrivacyDlg::Open(std::function<void()> onAgree) {
    BrineFramework::UIModule* ui = GameModule::UI();
    std::shared_ptr<UIPrivacyDlg> dialog = ui != nullptr ? ui->OpenPanel<UIPrivacyDlg>() : nullptr;
    if (dialog != nullptr) {
        // Stored only after OpenPanel has returned, so an OnOpen run by that call must not count
        // on the new action.
        dialog->afterClickAction = std::move(onAgree);
    }
    return dialog;
}

void UIPrivacyDlg::OnOpen() {
    UIPrivacyDlgBase::OnOpen();
    GameBAData::ExcutePolicyEvent(POLICY_SHOWN);
}

void UIPrivacyDlg::OnClicked(eng::Button* button) {
    UIPrivacyDlgBase::OnClicked(button);
    // An unset button reference also yields null, so without this check a null button could match
    // okBtn and count as consent.
    if (button == nullptr) {
        return;
    }
    if (button == okBtn.Get()) {
        OnAgree();
        return;
    }
    const bool privacy = button == privacyBtn.Get();
    if (privacy || button == serviceBtn.Get()) {
        (void)eng::SystemServices::OpenUrl(privacy ? GameData::PrivacyUrl() : GameData::ServiceUrl());
        kit::AudioController::PlaySound("buttonSoundSpread");
    }
}

void UIPrivacyDlg::OnAgree() {
    GameBAData::ExcutePolicyEvent(POLICY_ACCEPTED);
    // The consent is written and saved before the action runs, so an action that reads the key
    // already finds 1.
    eng::PlayerPrefs::SetInt(UIGameFunc::PRIVACY_KEY, 1);
    (void)eng::PlayerPrefs::Save();
    // The action moves to a local and the member is emptied before closing: it runs once per
    // acceptance, and neither the close nor a reopening can take it away.
    std::function<void()> action = std::move(afterClickAction);
    afterClickAction = nullptr;
    (void)CloseSelf();
    if (action) {
        action();
    }
}

} // namespace meta
