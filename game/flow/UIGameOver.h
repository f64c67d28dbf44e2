// The level-failed page: a five-second count-down that replays the level by itself, a replay button, a revive
// by rewarded ad and the level's pass or fail rate.
#pragma once

#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "game/flow/FlowPage.h"
#include "game/views/UIGameOverBase.h"
#include "kit/tween/UIFadeAnimation.h"
#include "kit/tween/UIScaleAnimation.h"

namespace flow {

class UIGameOver;

/// The page's content: the generated binding of its view asset, clicks handed to the page.
class UIGameOverView : public UIGameOverBase {
public:
    explicit UIGameOverView(UIGameOver& page);
    [[nodiscard]] eng::Node* SafeArea() const;
    [[nodiscard]] eng::Node* LevelFailed() const;
    [[nodiscard]] eng::CanvasGroup* BackgroundFade() const { return backgroundFade.Get(); }
    [[nodiscard]] eng::Button* ReplayButton() const;
    [[nodiscard]] eng::Button* ReviveButton() const;
    [[nodiscard]] eng::Text* TimeCountLb() const { return timeCountLb.Get(); }
    [[nodiscard]] eng::Image* TimeCountBar() const { return timeCountBar.Get(); }
    [[nodiscard]] eng::Text* PassRateDescLb() const { return passRateDescLb.Get(); }

protected:
    void OnClicked(eng::Button* button) override;

private:
    eng::Ref<UIGameOver> m_page;
};

class UIGameOver : public FlowPage {
public:
    static constexpr const char* CONTENT = "Content"; ///< the content view's node below the page
    static constexpr const char* REPLAY_BUTTON = "Content/safeArea/levelFailed/replayButton";
    static constexpr const char* REVIVE_BUTTON = "Content/safeArea/levelFailed/reviveButton";
    static constexpr const char* reviveAdKey = "Revive";
    static constexpr int REVIVE_AD_TYPE = 1;
    static constexpr int AUTO_REPLAY_BA_STATE = 8;
    static constexpr int REPLAY_BA_STATE = 9; ///< the analytics load status of a replay by the button
    static constexpr int SHOWN_STAGE_EVENT = 9;
    static constexpr int REPLAY_MAIN_STAGE = 2;
    static constexpr float countdownTime = 5.0f; ///< seconds, unscaled
    static constexpr float LEAVE_LOCK = 0.24f;   ///< unscaled seconds before a replay is taken
    static constexpr float FADE_IN = 0.3f;
    static constexpr float FADE_OUT = 0.4f;
    static constexpr float POP_MULTIPLIER = 1.1f;
    static constexpr float POP_SECONDS = 0.5f;

    UIGameOver() = default;
    UIGameOver(const UIGameOver& other) : FlowPage(other) {}
    UIGameOver& operator=(const UIGameOver&) = delete;

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void CbReviveButton();
    void CbReplayButton();
    void ReplayButtonFunc(bool bAuto);
    /// watchedRV true: the level revives, this page hides and the in-level page shows.
    void ReviveCallback(bool watchedRV);
    /// The revive ad's grant: hides the failed page, when shown, and shows the in-level page.
    static void OnReviveGranted();

    void StartCountdownAnimation();
    void StopCountdownAnimation();
    void UpdateCountdownUI();
    void ShowPassRateDesc();
    /// The rate text for a PassRate text and a coin toss (1 the pass rate, 0 the fail rate); "" for an empty rate.
    [[nodiscard]] static std::string PassRateText(const std::string& passRate, int toss);

    [[nodiscard]] float CurrentTime() const { return currentTime; }
    [[nodiscard]] bool CanLeave() const { return m_canLeave; }
    [[nodiscard]] bool IsCountingDown() const { return countdownCase.IsActive(); }
    [[nodiscard]] UIGameOverView* View() const { return m_view.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AfterLeaveLock();
    void BuildContent();

    std::shared_ptr<UIGameOverView> m_view;
    std::unique_ptr<kit::UIScaleAnimation> m_failedScale;
    std::unique_ptr<kit::UIFadeAnimation> m_backgroundFade;
    float currentTime = countdownTime;
    eng::Tween countdownCase;
    eng::Tween m_autoReplay;
    eng::Tween m_leaveLock;
    bool m_canLeave = false;
    bool m_leaving = false; ///< a replay was taken in this showing
};

} // namespace flow
