/*
 * Turns the prompt's buttons into calls on the SDK manager: refusing or closing stores that the
 * question was answered, accepting asks for permission and enables the daily notification.
 */
#include "game/meta/UIApplyNotificationDlg.h"

#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;

namespace meta {

void UIApplyNotificationDlg::OnClicked(eng::Button* button) {
    UIApplyNotificationDlgBase::OnClicked(button);
    GPSDKMgr* sdk = GPSDKMgr::Instance();
    if (button == noBtn.Get() || button == closeBtn.Get()) {
        // Without an SDK manager nothing is stored, but the dialog still closes.
        if (sdk != nullptr) {
            sdk->SetNotificationSet();
        }
        (void)CloseSelf();
    } else if (button == yesBtn.Get()) {
        if (sdk != nullptr) {
            sdk->RequestNotificationPermission();
            sdk->EnableDailyNotification();
        }
        (void)CloseSelf();
    }
}

bool UIApplyNotificationDlg::OnEscButtonPressed() {
    (void)CloseSelf();
    return true;
}

} // namespace meta
