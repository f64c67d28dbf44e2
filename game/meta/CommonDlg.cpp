/*
 * Opens a message dialog and holds one action until it is dismissed. The confirm button and a
 * click on the background both go through DeleteMe, so either one runs the action. When the dialog
 * can't be opened, ShowDlg returns null and the action is not run.
 */
#include "game/meta/CommonDlg.h"

#include "engine/ui/Text.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace meta {

std::shared_ptr<CommonDlg> CommonDlg::ShowDlg(const std::string& desc, std::function<void()> action) {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    std::shared_ptr<CommonDlg> dlg = ui != nullptr ? ui->OpenPanel<CommonDlg>() : nullptr;
    if (dlg != nullptr) {
        dlg->InitUI(desc, std::move(action));
    }
    return dlg;
}

void CommonDlg::InitUI(const std::string& desc, std::function<void()> action) {
    if (eng::Text* text = descText.Get()) {
        text->SetText(desc);
    }
    completed = std::move(action);
}

void CommonDlg::DeleteMe() {
    // The close tears the view down; the action is taken first.
    std::function<void()> action = std::move(completed);
    // A moved-from std::function has an unspecified state; the explicit null makes a second
    // DeleteMe run nothing.
    completed = nullptr;
    (void)CloseSelf();
    if (action) {
        action();
    }
}

void CommonDlg::OnClicked(eng::Button* button) {
    CommonDlgBase::OnClicked(button);
    if (button == sureButton.Get()) {
        DeleteMe();
    }
}

void CommonDlg::OnBackgroundClicked(BrineFramework::UIPanelBgClickEventType) {
    DeleteMe();
}

} // namespace meta
