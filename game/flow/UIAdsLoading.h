// The overlay page shown while a rewarded ad loads; it also runs the return-to-foreground check.
#pragma once

#include "engine/task/Task.h"
#include "engine/task/TaskGroup.h"
#include "game/flow/FlowPage.h"

namespace flow {

class UIAdsLoading : public FlowPage {
public:
    static constexpr float FOREGROUND_DELAY = 0.5f; ///< seconds of game time after focus comes back

    /// Shows the page; the callbacks are not used.
    static void Show(const std::function<void()>& onShown = {}, const std::function<void()>& onHidden = {});
    static void Hide();
    [[nodiscard]] static bool IsShowing();

    static void Register();

    /// Registers with the SDK callback handler (when the SDK manager and its handler exist).
    void Init() override;
    [[nodiscard]] bool IsRegistered() const { return m_registered; }

protected:
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

private:
    void OnHideAdsLoading();
    void OnShowGiftBagDlg();
    void Unregister();

    static eng::Task<void> ForegroundAfterDelay();

    eng::TaskGroup m_tasks;
    bool m_registered = false;
};

} // namespace flow
