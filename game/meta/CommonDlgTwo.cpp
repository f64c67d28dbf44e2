/*
 * Asks a yes-or-no question and reports the answer once through a callback. ShowDlg hands title,
 * text and callback to OpenPanel, and OnOpen puts them into the view; the buttons and the
 * background then end in DeleteMe with true or false. Without a UI module ShowDlg returns null and
 * the callback is not run.
 */
#include "game/meta/CommonDlgTwo.h"

#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace meta {

std::shared_ptr<CommonDlgTwo> CommonDlgTwo::ShowDlg(const std::string& title, const std::string& desc,
                                                    std::function<void(bool)> action) {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    if (ui == nullptr) {
        return nullptr;
    }
    return ui->OpenPanel<CommonDlgTwo, std::string, std::string, std::function<void(bool)>>(title, desc,
                                                                                           std::move(action));
}

std::shared_ptr<CommonDlgTwo> CommonDlgTwo::ShowDlg(const std::string& desc, std::function<void(bool)> action) {
    return ShowDlg(BrineFramework::LocalizeMgr::GetString("CommonDlg_1"), desc, std::move(action));
}

void CommonDlgTwo::OnOpen(std::string title, std::string desc, std::function<void(bool)> callBack) {
    if (eng::Text* text = titleText.Get()) {
        text->SetText(std::move(title));
    }
    if (eng::Text* text = descText.Get()) {
        text->SetText(std::move(desc));
    }
    m_callBack = std::move(callBack);
}

void CommonDlgTwo::DeleteMe(bool isOk) {
    // Moved into a local before CloseSelf, so the callback doesn't depend on the panel still
    // existing. It runs after the close, and a second call finds nothing to run.
    std::function<void(bool)> action = std::move(m_callBack);
    m_callBack = nullptr;
    (void)CloseSelf();
    if (action) {
        action(isOk);
    }
}

void CommonDlgTwo::OnClicked(eng::Button* button) {
    CommonDlgTwoBase::OnClicked(button);
    if (button == sureButton.Get()) {
        DeleteMe(true);
    } else if (button == cancelButton.Get() || button == closeButton.Get()) {
        DeleteMe(false);
    }
}

// A click beside the dialog counts as a refusal, the same as cancel or close.
void CommonDlgTwo::OnBackgroundClicked(BrineFramework::UIPanelBgClickEventType) {
    DeleteMe(false);
}

} // namespace meta
