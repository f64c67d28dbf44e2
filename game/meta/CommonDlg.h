// The message dialog: a text and one confirm button, with an action run after it has closed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/views/CommonDlgBase.h"

namespace meta {

class CommonDlg : public CommonDlgBase {
public:
    /// Opens the dialog (an open one is reused: its text and action are replaced).
    static std::shared_ptr<CommonDlg> ShowDlg(const std::string& desc, std::function<void()> action);

    void InitUI(const std::string& desc, std::function<void()> action);
    /// Closes the dialog, then runs the action when set.
    void DeleteMe();

protected:
    void OnCreating() override {}
    void OnClicked(eng::Button* button) override;
    void OnDestroyed() override {}
    void OnBackgroundClicked(BrineFramework::UIPanelBgClickEventType type) override;

private:
    std::function<void()> completed;
};

} // namespace meta
