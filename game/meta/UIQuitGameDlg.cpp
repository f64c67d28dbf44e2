/*
 * Routes the quit prompt's input: yes quits the application, while no, close and the back key only
 * close the prompt.
 */
#include "game/meta/UIQuitGameDlg.h"

#include "engine/platform/SystemServices.h"

namespace meta {

void UIQuitGameDlg::OnClicked(eng::Button* button) {
    UIQuitGameDlgBase::OnClicked(button);
    if (button == yesBtn.Get()) {
        eng::SystemServices::Quit();
    } else if (button == noBtn.Get() || button == closeBtn.Get()) {
        (void)CloseSelf();
    }
}

bool UIQuitGameDlg::OnEscButtonPressed() {
    (void)CloseSelf();
    return true;
}

} // namespace meta
