// The main menu page: the level to play with its difficulty, the play button, the coin panel, the side
// buttons, the profile head, the total wins, the page's animations and the level map behind them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/flow/FlowPage.h"
#include "game/flow/UIMainMenuButton.h"
#include "game/views/UIMainMenuViewBase.h"

namespace flow {

class UIMainMenu;
class UIMainMenuSkeleton;
class MapBehavior;
class CoinPanelBehaviour;
class DifficultyShow;

/// The page's content, built from its view asset under the page's node; its buttons call the page.
class UIMainMenuView final : public UIMainMenuViewBase {
public:
    explicit UIMainMenuView(UIMainMenu& page) : m_page(page) {}

    // The bound elements, for the page.
    using UIMainMenuViewBase::bgSkeleton;
    using UIMainMenuViewBase::buttonGroup;
    using UIMainMenuViewBase::coinsPanel;
    using UIMainMenuViewBase::dailyGiftButton;
    using UIMainMenuViewBase::difficultyShow;
    using UIMainMenuViewBase::goldActivityButton;
    using UIMainMenuViewBase::infinitHintObj;
    using UIMainMenuViewBase::infinitLevelObj;
    using UIMainMenuViewBase::infinitLevelText;
    using UIMainMenuViewBase::noAdsButton;
    using UIMainMenuViewBase::normalLevelObj;
    using UIMainMenuViewBase::normalLevelText;
    using UIMainMenuViewBase::playButton;
    using UIMainMenuViewBase::safeArea;
    using UIMainMenuViewBase::titleSkeleton;
    using UIMainMenuViewBase::totalWinNode;
    using UIMainMenuViewBase::totalWinText;
    using UIMainMenuViewBase::userHeadBtn;

protected:
    void OnClicked(eng::Button* button) override;

private:
    UIMainMenu& m_page;
};

class UIMainMenu : public FlowPage {
public:
    static constexpr const char* VIEW_ID = "UIMainMenuView";
    static constexpr const char* PLAY_BUTTON = "UIMainMenuView/safeArea/buttonGroup/playButton";
    static constexpr int NO_ADS_LEVEL = 7;          ///< the no-ads button shows above this level number
    static constexpr int DAILY_GIFT_LEVEL = 12;     ///< the wheel's button shows above this level number
    static constexpr int NOTIFY_LEVEL = 9;          ///< the notification prompt may open above this level number
    static constexpr float PROBE_DELAY = 0.05f;     ///< seconds, unscaled
    static constexpr float COMMON_REQ_DELAY = 0.2f; ///< seconds, scaled
    static constexpr float LEAGUE_REQ_DELAY = 1.0f; ///< seconds, scaled

    /// The connectivity probe of the later showings (NetDetectController::Detect); tests count its calls.
    static inline std::function<void()> DetectNetwork;

    UIMainMenu() = default;
    /// A copy builds its own view in Init.
    UIMainMenu(const UIMainMenu& other) : FlowPage(other) {}
    UIMainMenu& operator=(const UIMainMenu&) = delete;
    ~UIMainMenu() override;

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    /// Opens the quit confirmation; the key is always taken.
    [[nodiscard]] bool OnEscButtonPressed() override;

    void PlayButton();
    void OnLevelOnMapSelected(int levelId);
    void OnPlayTriggered(int levelId);
    void NoAdButton();
    void DailyGiftButton();
    void GoldActivityButton();
    void EnterUserInfoDlg();
    void CheckShowAdsBtn();
    void CheckShowGoldTreeActBtn();
    void HideFunc();
    void SetLevelShow();
    void ShowTotalWin();
    void CommonReq();
    void ShowAdButton(bool /*immediately*/) {}
    void HideAdButton(bool /*immediately*/) {}
    void OnAdPurchased() {}
    void OnIapStoreClosed(kit::UIPage* /*page*/, int /*pageType*/) {}

    /// The level index the play button starts; refreshed on every showing.
    [[nodiscard]] int currentLevel() const { return m_currentLevel; }
    /// Counts the showings from 1; the connectivity probe runs from the second one on.
    [[nodiscard]] int enterMenuTime() const { return m_enterMenuTime; }
    [[nodiscard]] UIMainMenuView* view() const { return m_view.get(); }
    [[nodiscard]] UIMainMenuSkeleton* skeletonCtrl() const;
    [[nodiscard]] MapBehavior* levelMap() const;
    [[nodiscard]] CoinPanelBehaviour* coinsPanel() const;
    [[nodiscard]] DifficultyShow* difficultyShow() const;

    UIMainMenuButton noAdsButton;
    UIMainMenuButton dailyGiftButton;
    UIMainMenuButton goldActivityButton;

    /// Registers the page and the components of its view and level map.
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildView();
    void OnBuyNoAdPackSuccess();
    void OnGoldTreeRewardedFinish();
    void StopListening();
    void ConnectLevelMap();
    void RefreshTexts();
    void RunDelayedProbe();
    void InitCoinPanel();
    void ActivateCoinPanel();
    void RefreshDifficulty(int levelIndex);
    void CheckStartGoldTreeCount();

    std::shared_ptr<UIMainMenuView> m_view;
    eng::Connection m_levelClicked;
    eng::Tween m_probe;
    eng::Tween m_commonReq;
    int m_currentLevel = 0;
    int m_enterMenuTime = 1;
    bool m_listening = false;
};

} // namespace flow
