// The confirm dialog: a title, a text, confirm, cancel and close; the answer goes to a callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/IUIOpen.h"
#include "game/views/CommonDlgTwoBase.h"

namespace meta {

class CommonDlgTwo : public CommonDlgTwoBase,
                     public BrineFramework::IUIOpen<std::string, std::string, std::function<void(bool)>> {
public:
    /// Opens the dialog (an open one is reused: title, text and callback replaced).
    static std::shared_ptr<CommonDlgTwo> ShowDlg(const std::string& title, const std::string& desc,
                                                 std::function<void(bool)> action);
    /// The same with the title of the term "CommonDlg_1".
    static std::shared_ptr<CommonDlgTwo> ShowDlg(const std::string& desc, std::function<void(bool)> action);

    /// Closes the dialog, then runs the callback with the answer when set.
    void DeleteMe(bool isOk);

    void OnOpen(std::string title, std::string desc, std::function<void(bool)> callBack) override;

protected:
    using CommonDlgTwoBase::OnOpen;
    void OnClicked(eng::Button* button) override;
    void OnBackgroundClicked(BrineFramework::UIPanelBgClickEventType type) override;

private:
    std::function<void(bool)> m_callBack;
};

} // namespace meta
