// The level-complete page: the result, then the next button, the coins, the level pass and the ad award reel.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "framework/core/EventHandler.h"
#include "game/flow/CoinPanelBehaviour.h"
#include "game/flow/DifficultyShow.h"
#include "game/flow/FlowPage.h"
#include "game/flow/UICompletePage.h"
#include "kit/tween/UIScaleAnimation.h"

namespace flow {

class UIComplete : public FlowPage {
public:
    static constexpr const char* adKey = "LevelCompleteExtraAward";
    static constexpr const char* RESULT_START = "Result_01";
    static constexpr const char* RESULT_LOOP = "Result_Loop";
    static constexpr int AD_TYPE = 3; ///< the rewarded-ad type of the extra award
    static constexpr int COIN_ID = 4;
    static constexpr float CONTROLS_AT = 3.0f; ///< scaled seconds from the show to the controls
    static constexpr float LIGHT_AT = 4.0f / 15.0f;
    static constexpr float LOOP_AT = 4.667f;
    static constexpr float PICK_COVER = 1.5f;   ///< taps blocked while the reel starts
    static constexpr int AD_LEVEL = 7;          ///< level number from which the ad button shows
    static constexpr int AD_LEVEL_ADJOE = 3;    ///< the same for installs from the rewarded-offer network
    static constexpr float CREDIT_START = 1.0f; ///< the first credit step, seconds after the burst starts
    static constexpr float CREDIT_GAP = 0.2f;
    static constexpr float NEXT_AFTER_BURST = 1.6f; ///< the chest's burst, then the continuation 0.7 s later
    static constexpr float NEXT_AFTER_HOLD = 0.7f;
    static constexpr int GOLD_TREE_START_LEVEL = 13;
    static constexpr const char* COIN_PANEL_ASSET = "Assets/GameRes/Prefabs/Game/CoinPanel.json";
    static constexpr const char* DIFFICULTY_ASSET = "Assets/GameRes/Prefabs/Game/DifficultyShow.json";

    UIComplete() = default;
    UIComplete(const UIComplete& other) : FlowPage(other) {}
    UIComplete& operator=(const UIComplete&) = delete;

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void NextLevelButton();
    void OnNext() { NextLevelButton(); }
    void AdAwardButtonFunc();
    /// The extra-award ad was watched: coins are credited here, any other item by the reel.
    void ExcuteAddAdAward();
    /// The chest's coins in four steps (once per showing), then afterFunc.
    void ExcuteCommonAddCoin(std::function<void()> afterFunc, int totalNumber);
    void AddAdCoinAward(int coins);
    void AddOtherAward();
    /// One credit step: the coin panel pulses after delayTime and award coins are credited as it settles.
    void PlayRewardShake(float delayTime, int award);
    /// Opens the gold-tree panels when they are due; true when one took over.
    eng::Task<bool> CheckShowGoldTreeAct();
    void CheckShowAdAwardButton();
    void CheckNetShow();
    void CheckAdAwardShow();
    void ShowSkeletonAnim();
    void ClearSkeletonAnim();
    /// Taps reach the page exactly when b.
    void SetTouchEnable(bool b);
    void DelayedCall(float delayTime, std::function<void()> action);

    [[nodiscard]] UICompletePage* Page() const { return m_page.get(); }
    [[nodiscard]] UICompletePerNode* PerNode() const { return m_page ? m_page->PerNode() : nullptr; }
    [[nodiscard]] UICompleteAdAward* AdAward() const { return m_page ? m_page->AdAward() : nullptr; }
    [[nodiscard]] eng::Button* NextButton() const { return m_page ? m_page->NextLevelButton() : nullptr; }
    [[nodiscard]] int AdAwardIdx() const { return m_adAwardIdx; }
    [[nodiscard]] int AdAwardType() const { return m_adAwardType; }
    [[nodiscard]] int AdAwardValue() const { return m_adAwardValue; }
    [[nodiscard]] bool ChestCredited() const { return m_chestCredited; }
    [[nodiscard]] CoinPanelBehaviour* CoinPanel() const { return m_coinPanel.Get(); }
    [[nodiscard]] DifficultyShow* Difficulty() const { return m_difficultyShow.Get(); }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ShowControls();
    void OnButtonClicked(eng::Button* button);
    eng::Task<void> NextContinuation();
    void StartContinuation();
    void PlanCredits(int total, float share);
    [[nodiscard]] std::function<bool()> Alive() const;
    [[nodiscard]] eng::Node* CoinPanelNode() const;
    /// The shared coin panel and difficulty badge, placed in their slots.
    void AttachCoinPanel();
    void RefreshDifficulty(int levelIndex);
    void RefreshNetShow(bool loseNet, bool leakNet);

    std::shared_ptr<UICompletePage> m_page;
    eng::Ref<CoinPanelBehaviour> m_coinPanel;
    eng::Ref<DifficultyShow> m_difficultyShow;
    kit::UIScaleAnimation m_coinsPanelScalable;
    int m_adAwardIdx = 0;
    int m_adAwardType = COIN_ID;
    int m_adAwardValue = 0;
    bool m_chestCredited = false;
    BrineFramework::EventHandler m_listener; ///< the extra-award listener, guarded by the page's life
    bool m_listening = false;
    int m_showing = 0; ///< counts showings, so a late step of an earlier one does nothing
    std::vector<eng::Tween> m_tweens;
};

} // namespace flow
