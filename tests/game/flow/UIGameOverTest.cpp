// The level-failed page on the virtual clock: the replay lock, the count-down and its automatic replay, the
// revive, and the rate text.
#include "game/flow/UIGameOver.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/flow/GameFlowFixture.h"

namespace {

class UIGameOverTest : public flowtest::GameFlowFixture {
protected:
    void TearDown() override {
        eng::Time::SetTimeScale(1.0f);
        GameFlowFixture::TearDown();
    }
    /// A full game at level 0, lost; the failed page showing.
    UIGameOver* LoseLevel() {
        Boot(true, 0);
        EXPECT_TRUE(WaitPlayable());
        Lose();
        Step(2);
        EXPECT_TRUE(Shown<UIGameOver>());
        return kit::PageManager::GetPage<UIGameOver>();
    }
    static int FailStreak() { return GPUserDataManager::GPUserData().continusFailCnt(); }
    static std::string CountLabel(const UIGameOver& page) { return page.View()->TimeCountLb()->text(); }
};

} // namespace

TEST_F(UIGameOverTest, TheCountDownRunsFiveUnscaledSecondsThenReplaysByItself) {
    UIGameOver* page = LoseLevel();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->View(), nullptr);
    eng::Time::SetTimeScale(0.0f); // the page counts on unscaled time
    EXPECT_EQ(CountLabel(*page), "5");
    EXPECT_FLOAT_EQ(page->View()->TimeCountBar()->fillAmount(), 1.0f);
    EXPECT_FALSE(page->CanLeave());
    StepTime(0.3);
    EXPECT_TRUE(page->CanLeave());
    EXPECT_TRUE(page->IsCountingDown());
    const int streak = FailStreak();
    StepTime(2.0); // 2 s into the count-down
    EXPECT_EQ(CountLabel(*page), "3");
    EXPECT_NEAR(page->View()->TimeCountBar()->fillAmount(), page->CurrentTime() / UIGameOver::countdownTime, 1e-4);
    EXPECT_LT(page->CurrentTime(), 3.0f);
    EXPECT_GT(page->CurrentTime(), 2.0f);
    eng::Time::SetTimeScale(1.0f);
    StepTime(3.1);
    EXPECT_FALSE(Shown<UIGameOver>()) << "the count-down's end replays";
    EXPECT_EQ(FailStreak(), streak + 1);
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, 0);
}

TEST_F(UIGameOverTest, TheReplayButtonIsLockedForItsFirstMomentsThenReplaysOnce) {
    UIGameOver* page = LoseLevel();
    ASSERT_NE(page, nullptr);
    const int streak = FailStreak();
    page->View()->ReplayButton()->Press();
    Step();
    EXPECT_TRUE(Shown<UIGameOver>()) << "too early: nothing happens";
    EXPECT_EQ(FailStreak(), streak);
    StepTime(0.3);
    page->View()->ReplayButton()->Press();
    page->View()->ReplayButton()->Press();
    EXPECT_EQ(FailStreak(), streak + 1) << "one replay for two presses";
    ASSERT_TRUE(WaitPlayable());
    EXPECT_FALSE(Shown<UIGameOver>());
    StepTime(5.5);
    EXPECT_FALSE(Shown<UIGameOver>()) << "no automatic replay after the button's";
    EXPECT_EQ(FailStreak(), streak + 1);
}

TEST_F(UIGameOverTest, ReviveOffTheDeviceRevivesAtOnceAndBringsTheLevelPageBack) {
    UIGameOver* page = LoseLevel();
    ASSERT_NE(page, nullptr);
    StepTime(0.3);
    const int streak = FailStreak();
    page->View()->ReviveButton()->Press();
    EXPECT_FALSE(page->IsCountingDown());
    Step(2);
    EXPECT_FALSE(Shown<UIGameOver>());
    EXPECT_TRUE(Shown<UIGame>());
    StepTime(6.0);
    EXPECT_TRUE(GameController::isGameActive) << "the revive's shuffle ends and the level goes on";
    EXPECT_EQ(FailStreak(), streak) << "the stopped count-down replays nothing";
}

TEST_F(UIGameOverTest, TheRateTextShowsThePassOrTheFailRate) {
    Boot(true, 0);
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
    ASSERT_NE(BrineFramework::LocalizeMgr::GetString("LevelFailDes1").find("{0}"), std::string::npos);
    struct Case {
        const char* passRate;
        int toss;
        const char* term;
        const char* shown;
    };
    const Case cases[] = {
        {"35%", 1, "LevelFailDes1", "35%"}, {"35%", 0, "LevelFailDes2", "65%"}, {"35", 1, "LevelFailDes1", "35%"},
        {"92.6%", 1, "LevelFailDes1", "93%"}, {"abc", 0, "LevelFailDes2", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.passRate) + " toss " + std::to_string(c.toss));
        const std::string text = UIGameOver::PassRateText(c.passRate, c.toss);
        const std::string value = std::string("<color=#FF72C8>") + c.shown + "</color>";
        EXPECT_NE(text.find(value), std::string::npos) << text;
        std::string format = BrineFramework::LocalizeMgr::GetString(c.term);
        format.replace(format.find("{0}"), 3, value);
        EXPECT_EQ(text, format);
    }
    EXPECT_EQ(UIGameOver::PassRateText("", 1), "");
}
