// The no-network dialog: play is blocked while it is open; it offers a new probe and the no-ads offer.
#pragma once

#include <functional>

#include "game/views/NoNetHintDlgBase.h"

namespace meta {

class NoNetHintDlg : public NoNetHintDlgBase {
public:
    /// The open dialog, or none: set from its open hook to its destroy hook.
    [[nodiscard]] static NoNetHintDlg* instance() { return s_instance; }
    static void ResetStatics() { s_instance = nullptr; }
    /// What "try again" asks of the connectivity detector; empty until the detector sets it.
    static void SetRetryDetect(std::function<void()> retry);
    /// NetDetectController.RetryDetect: one new probe through the hook the detector set (none yet).
    static void RetryDetectOnce();

    /// Closes the dialog, then opens the no-ads offer.
    void BuyNoAdsPack();
    /// Closes the dialog, shows the loading indicator and asks for a new probe.
    void TryAgain();
    /// Does nothing (available to the view asset).
    void PlayRotation() {}

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
    void OnDestroyed() override;

private:
    static inline NoNetHintDlg* s_instance = nullptr;
};

} // namespace meta
