/*
 * Runs the no-network dialog: opening it publishes the instance and reports the event, and its two
 * buttons lead to the no-ads offer or a new connectivity probe. The probe is a static hook that
 * outlives any single dialog, and a registered static reset clears it together with the instance.
 */
#include "game/meta/NoNetHintDlg.h"

#include "engine/core/StaticResets.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/meta/UINoAdPanel.h"
#include "game/sdk/GameBAData.h"

using Marrowlight::GameSDK::GameBAData;

namespace meta {

namespace {

std::function<void()>& RetryHook() {
    static std::function<void()> hook;
    return hook;
}

void ResetAll() {
    NoNetHintDlg::ResetStatics();
    RetryHook() = nullptr;
}

const eng::StaticResetEntry s_reset("NoNetHintDlg", &ResetAll);

} // namespace

void NoNetHintDlg::SetRetryDetect(std::function<void()> retry) {
    RetryHook() = std::move(retry);
}

// The hook is copied before the call, so a probe that replaces the hook does not destroy the
// function it is running in.
void NoNetHintDlg::RetryDetectOnce() {
    // The connectivity detector registers its probe here; until it exists nothing is probed.
    if (std::function<void()> retry = RetryHook()) {
        retry();
    }
}

void NoNetHintDlg::OnOpen() {
    NoNetHintDlgBase::OnOpen();
    s_instance = this;
    GameBAData::ExcuteGameTriggerEvent("networkerror");
}

void NoNetHintDlg::OnClicked(eng::Button* button) {
    NoNetHintDlgBase::OnClicked(button);
    if (button == noAdsBtn.Get()) {
        BuyNoAdsPack();
    } else if (button == tryAainBtn.Get()) {
        TryAgain();
    }
}

void NoNetHintDlg::OnDestroyed() {
    NoNetHintDlgBase::OnDestroyed();
    // Only the dialog that is still published clears the pointer; if a newer one has opened
    // meanwhile, its entry stays.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void NoNetHintDlg::BuyNoAdsPack() {
    (void)CloseSelf();
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        ui->OpenPanelAsync<UINoAdPanel>().Forget();
    }
}

// After closing, only the UI module and static state are used, no member of this dialog.
void NoNetHintDlg::TryAgain() {
    (void)CloseSelf();
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        ui->SetBLoading(true);
    }
    RetryDetectOnce();
}

} // namespace meta
