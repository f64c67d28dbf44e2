// The level-failed page on the virtual clock: the replay lock, the count-down and its automatic replay, the
// revive, and the rate text.
#include "game/flow/UIGameOver.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "engine/native/FakeDevice.h"
#include "engine/native/HostDelivery.h"
#include "engine/native/NativeBridge.h"
#include "framework/modules/setting/SettingTypes.h"
#include "game/flow/GameFlowFixture.h"
#include "game/sdk/AdSdk.h"
#include "game/sdk/FakeSdk.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/ShortcutHandler.h"

using flow::GameController;
using flow::UIGame;
using flow::UIGameOver;

using board::LevelController;

using Marrowlight::GameSDK::FakeSdk;
using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::PlatformMgr;
using app::GPUserDataManager;

namespace {

// StepTime drives the page here. The fail streak goes up by one with each replay, so its change
// tells how often the level was replayed, whether by the button or by the count-down.
class UIGameOverTest : public flowtest::GameFlowFixture {
protected:
    void TearDown() override {
        // The time scale is global and one test sets it to 0. It is put back here, not only in
        // that test, so that a failed assertion cannot leave it stopped for later tests.
        eng::Time::SetTimeScale(1.0f);
        GameFlowFixture::TearDown();
    }
    /// A full game at level 0, lost; the failed page showing.
    UIGameOver* LoseLevel() {
        // The level must be playable before it can be lost, and the page needs a few frames to
        // show. Callers still check the returned pointer, since the expectations here do not stop
        // the test.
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
    // The replay lock is shorter than 0.3 s, so CanLeave turns true within this step.
    StepTime(0.3);
    EXPECT_TRUE(page->CanLeave());
    EXPECT_TRUE(page->IsCountingDown());
    const int streak = FailStreak();
    StepTime(2.0); // 2 s into the count-down
    // The label rounds the seconds left up: with CurrentTime between 2 and 3 it shows 3. The bar
    // follows the unrounded value as a share of countdownTime.
    EXPECT_EQ(CountLabel(*page), "3");
    EXPECT_NEAR(page->View()->TimeCountBar()->fillAmount(), page->CurrentTime() / UIGameOver::countdownTime, 1e-4);
    EXPECT_LT(page->CurrentTime(), 3.0f);
    EXPECT_GT(page->CurrentTime(), 2.0f);
    // Scaled time runs again before the replay, so the new level does not start on a stopped
    // clock.
    eng::Time::SetTimeScale(1.0f);
    // With the 2.0 s above this makes 5.1 s, just past the five of the count-down.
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
    // Pressed while the lock still holds. The unchanged streak shows that the press is dropped and
    // not kept for later.
    page->View()->ReplayButton()->Press();
    Step();
    EXPECT_TRUE(Shown<UIGameOver>()) << "too early: nothing happens";
    EXPECT_EQ(FailStreak(), streak);
    StepTime(0.3);
    page->View()->ReplayButton()->Press();
    // No frame passes between the two presses, so the page cannot count on being hidden already
    // when the second one comes.
    page->View()->ReplayButton()->Press();
    EXPECT_EQ(FailStreak(), streak + 1) << "one replay for two presses";
    ASSERT_TRUE(WaitPlayable());
    EXPECT_FALSE(Shown<UIGameOver>());
    // Longer than a full count-down, so one left running by the button's replay would show up in
    // the streak.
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
    // Checked before any frame: off the SDK channel the press itself stops the count-down.
    EXPECT_FALSE(page->IsCountingDown());
    Step(2);
    EXPECT_FALSE(Shown<UIGameOver>());
    EXPECT_TRUE(Shown<UIGame>());
    // Long enough for the shuffle to end and also for the old count-down to have run out, had it
    // not been stopped.
    StepTime(6.0);
    EXPECT_TRUE(GameController::isGameActive) << "the revive's shuffle ends and the level goes on";
    EXPECT_EQ(FailStreak(), streak) << "the stopped count-down replays nothing";
}

TEST_F(UIGameOverTest, TheRateTextShowsThePassOrTheFailRate) {
    Boot(true, 0);
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
    // The expected text is built below by replacing this placeholder, and std::string::replace
    // throws when given the position of a failed find.
    ASSERT_NE(BrineFramework::LocalizeMgr::GetString("LevelFailDes1").find("{0}"), std::string::npos);
    struct Case {
        const char* passRate;
        int toss;
        const char* term;
        const char* shown;
    };
    // Toss 1 shows the pass rate and toss 0 the fail rate, 100 - 35 = 65. The number is rounded,
    // 92.6 to 93, and gets a percent sign even if the input has none. Text without a number reads
    // as 0, so its fail rate is 100.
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
    // An empty rate gives no sentence at all, unlike unreadable text, which counts as 0.
    EXPECT_EQ(UIGameOver::PassRateText("", 1), "");
}

namespace {

// Runs the page on the SDK channel, where a revive has to be paid for with an ad instead of being
// given at once.
class UIGameOverAdTest : public UIGameOverTest {
protected:
    void TearDown() override {
        (void)eng::native::NativeBridge::Install(nullptr);
        // The device is attached to the engine, so the bridge and the host's deliveries are
        // cleared before the base fixture takes the rest down.
        eng::native::HostDelivery::Reset();
        UIGameOverTest::TearDown();
    }
    static void UseSdkChannel() {
        BrineFramework::GameModule::Setting()->GetGameSettings()->platform = BrineFramework::ChannelPlatform::QuillSDK;
        // A failed assertion here returns only from this helper; the calling test goes on.
        ASSERT_TRUE(PlatformMgr::GetUseSDK());
    }
};

} // namespace

TEST_F(UIGameOverAdTest, ReviveWithNoAdLoadedKeepsTheCountDownWhichThenReplays) {
    UIGameOver* page = LoseLevel();
    ASSERT_NE(page, nullptr);
    UseSdkChannel();
    StepTime(0.3);
    const int streak = FailStreak();
    page->View()->ReviveButton()->Press();
    EXPECT_TRUE(page->IsCountingDown()) << "no ad: the count-down goes on";
    EXPECT_TRUE(Shown<UIGameOver>());
    // The press did not restart the count-down, so 5.1 s more is past its end.
    StepTime(5.1);
    EXPECT_FALSE(Shown<UIGameOver>());
    EXPECT_EQ(FailStreak(), streak + 1) << "it replayed by itself";
}

TEST_F(UIGameOverAdTest, AWatchedReviveAdRevivesAndBringsTheLevelPageBack) {
    eng::native::HostDelivery::Reset();
    Marrowlight::GameSDK::GameSDKCallbackListener::RegisterWithHost();
    auto owned = std::make_unique<eng::native::FakeDevice>();
    // Install takes over the pointer, so this reference is kept for FakeSdk. It stays good until
    // TearDown installs null.
    eng::native::FakeDevice& device = *owned;
    device.Attach(engine());
    (void)eng::native::NativeBridge::Install(std::move(owned));
    FakeSdk::Install(device);
    UIGameOver* page = LoseLevel();
    ASSERT_NE(page, nullptr);
    UseSdkChannel();
    GPSDKMgr* mgr = GPSDKMgr::Instance();
    if (mgr == nullptr) {
        mgr = eng::Node::Create(GPSDKMgr::OBJECT_NAME)->AddComponent<GPSDKMgr>();
    }
    mgr->InitAdSdk();
    mgr->InitAdsBeforeLoad();
    mgr->LoadRewardAd();
    Step(3);
    // Makes sure the press below takes the path with an ad. Without a loaded one the count-down
    // would go on, as in the test above.
    ASSERT_TRUE(Marrowlight::GameSDK::AdSdk::IsRewardAdLoaded());
    StepTime(0.3);
    page->View()->ReviveButton()->Press();
    EXPECT_FALSE(page->IsCountingDown()) << "the count-down waits for the ad";
    // Gives the fake ad time to play and report back; only then does the page close and the level
    // return.
    StepTime(2.0);
    EXPECT_FALSE(Shown<UIGameOver>());
    EXPECT_TRUE(Shown<UIGame>());
    StepTime(6.0);
    EXPECT_TRUE(GameController::isGameActive);
}
