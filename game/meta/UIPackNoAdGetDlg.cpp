/*
 * Plays the reward sound on opening and closes on its confirm button; it grants nothing itself.
 */
#include "game/meta/UIPackNoAdGetDlg.h"

#include "kit/audio/AudioController.h"

namespace meta {

void UIPackNoAdGetDlg::OnOpen() {
    UIPackNoAdGetDlgBase::OnOpen();
    kit::AudioController::PlaySound("rewardGet");
}

void UIPackNoAdGetDlg::OnClicked(eng::Button* button) {
    if (button == okBtn.Get()) {
        (void)CloseSelf();
    }
}

} // namespace meta
