/*
 * Ends the notice on whichever comes first, the timer or a tap, then runs the opener's action and
 * closes.
 */
#include "game/meta/UIAdBreakDlg.h"

namespace meta {

void UIAdBreakDlg::OnOpen() {
    UIAdBreakDlgBase::OnOpen();
    Delay(SHOW_SECONDS, [this] { Finish(); });
}

void UIAdBreakDlg::OnClicked(eng::Button* button) {
    UIAdBreakDlgBase::OnClicked(button);
    if (button == emptyButton.Get()) {
        Finish();
    }
}

void UIAdBreakDlg::Finish() {
    if (m_finished) {
        return;
    }
    // Set before the action runs, so the other trigger arriving later returns at the check above.
    m_finished = true;
    auto keep = shared_from_this(); // the action may close panels; this one closes after it
    std::function<void()> action = std::move(afterAct);
    afterAct = nullptr;
    if (action) {
        action();
    }
    (void)CloseSelf();
}

} // namespace meta
