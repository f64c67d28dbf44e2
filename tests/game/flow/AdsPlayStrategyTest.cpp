// Interstitial pacing: the gates in their order, the play types and the return-to-foreground rule.
#include "game/flow/AdsPlayStrategy.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/PlayerPrefs.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/SaveTestFixture.h"
#include "game/app/data/GameData.h"
#include "game/flow/GameController.h"
#include "engine/net/HttpResponse.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/flow/NetDetectController.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/meta/UIAdBreakDlg.h"

using flow::AdsPlayStrategy;
using flow::GameController;
using flow::NetDetectController;

using meta::AlertDlg;
using meta::UIAdBreakDlg;

using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace {

// Checks when an interstitial may be shown. The tests set the player record, the full-game flag
// and the clock, then ask CheckPlayChapin or EnterForeground and read the placement left in
// LastPlacement. SaveBackgroundTime stores a moment that EnterForeground uses up, either asking at
// once or raising a flag that the next level-start check spends. The strategy and GameController
// hold this in statics, so state has to be reset between cases. With the UI module up, the
// level-start path first opens a notice, and the placement appears only after that notice has
// ended.
class AdsPlayStrategyTest : public apptest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The full game is the default here; with false the run counts as a development run, which
        // shows no interstitials.
        GameData::SetBFromStartScene(true);
        AdsPlayStrategy::ResetStatics();
    }
    void TearDown() override {
        GameData::SetBFromStartScene(false);
        AdsPlayStrategy::ResetStatics();
        // Tests set GameController::isGameActive and one leaves it true, so the controller's
        // statics are reset as well.
        GameController::ResetStatics();
        SaveFixture::TearDown();
    }
    /// A player past every gate but the one a case changes.
    static void Player(int levelNum, int winStreak, int failStreak, int adSource, bool noAd, bool chanceUsed) {
        GPUserDataManager* save = GPUserDataManager::Instance();
        save->SetLevelNum(levelNum);
        GPUserData& record = GPUserDataManager::GPUserData();
        record.SetContinusWinCnt(winStreak);
        record.SetContinusFailCnt(failStreak);
        record.SetAdsourceType(adSource);
        record.SetNoAd(noAd);
        if (chanceUsed) {
            AdsPlayStrategy::SetBTodayFirstChapin();
        } else {
            // Deleting the key makes the chance unused again; without this a case would inherit
            // the mark set by the case before it.
            eng::PlayerPrefs::DeleteKey(AdsPlayStrategy::dayFirstChapinKey);
        }
    }
};

} // namespace

// The refusing rows depart from one passing player (level 20, five wins, no losses, chance used,
// play type 4) in a single value, or in two for the four losses, so a refusal points at one gate.
TEST_F(AdsPlayStrategyTest, EachGateStopsTheInterstitialInItsOrder) {
    struct Case {
        const char* name;
        bool fullGame;
        int levelNum, winStreak, failStreak, adSource;
        bool noAd, chanceUsed;
        int playType;
        bool shows;
        const char* placement;
    };
    // The rows sit on the limits: level 7 is refused and level 8 passes, one win is too few and
    // two are enough, three losses still show and four do not. Ad source 1 lifts both the level
    // and the streak rule, since level 3 with no wins shows.
    const Case cases[] = {
        {"a development run", false, 20, 5, 0, 0, false, true, 4, false, ""},
        {"the no-ads pack", true, 20, 5, 0, 0, true, true, 4, false, ""},
        {"a new player", true, 7, 5, 0, 0, false, true, 4, false, ""},
        {"a new player from the offer network", true, 3, 0, 0, 1, false, true, 4, true, "Win"},
        {"today's first chance", true, 20, 5, 0, 0, false, false, 4, false, ""},
        {"four losses in a row", true, 20, 5, 4, 0, false, true, 5, false, ""},
        {"three losses in a row", true, 20, 0, 3, 0, false, true, 5, true, "FailAfter"},
        {"a win with a short streak", true, 20, 1, 0, 0, false, true, 4, false, ""},
        {"a win with a streak of two", true, 8, 2, 0, 0, false, true, 4, true, "Win"},
        {"the loss itself", true, 20, 5, 0, 0, false, true, 3, false, ""},
        {"a level start without a long absence", true, 20, 5, 0, 0, false, true, 2, false, ""},
        {"focus back in a level", true, 20, 5, 0, 0, false, true, 1, true, "OnforegroudInLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row must start without the placement of the row before: "Win" from the offer
        // network row would otherwise still be there when today's first chance expects an empty
        // one.
        AdsPlayStrategy::ResetStatics();
        GameData::SetBFromStartScene(c.fullGame);
        Player(c.levelNum, c.winStreak, c.failStreak, c.adSource, c.noAd, c.chanceUsed);
        EXPECT_EQ(AdsPlayStrategy::CheckPlayChapin(c.playType), c.shows);
        EXPECT_EQ(AdsPlayStrategy::LastPlacement(), c.placement);
    }
}

TEST_F(AdsPlayStrategyTest, TheFirstChanceOfADayIsUsedByTheNextOrReplayButton) {
    Player(20, 5, 0, 0, false, false);
    // True means that the day's chance is still unused, which is the state in which the check
    // below is refused.
    EXPECT_TRUE(AdsPlayStrategy::GetBTodayFirstTimeChapin());
    EXPECT_FALSE(AdsPlayStrategy::CheckPlayChapin(4)) << "the first win of the day shows nothing";
    AdsPlayStrategy::SetBTodayFirstChapin();
    EXPECT_TRUE(AdsPlayStrategy::CheckPlayChapin(4));
    // A whole day moves the date on whatever hour the pinned clock started at.
    apptest::PinnedClock::Advance(eng::TimeSpan::FromDays(1));
    EXPECT_TRUE(AdsPlayStrategy::GetBTodayFirstTimeChapin()) << "a new day has a new first chance";
}

TEST_F(AdsPlayStrategyTest, ALongAbsenceAsksForAnInterstitialInALevelAndFlagsTheNextStartOutsideOne) {
    struct Case {
        const char* name;
        bool stored;   ///< a previous return to the foreground was stored
        int awaySeconds;
        bool inLevel;
        const char* placement; ///< the interstitial asked for at once
        bool flagged;          ///< the next level start may show one
    };
    // The limit is 300 s and includes it: 299 s does nothing, 300 s counts. Without a stored time
    // even 600 s is no absence, because there is nothing to measure from.
    const Case cases[] = {
        {"the first return after start", false, 600, false, "", false},
        {"299 s away", true, 299, true, "", false},
        {"300 s away in a level", true, 300, true, "OnforegroudInLevel", false},
        {"600 s away outside a level", true, 600, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsPlayStrategy::ResetStatics();
        // This player passes the other gates, so the length of the absence and the place decide
        // the result alone.
        Player(20, 5, 0, 0, false, true);
        if (c.stored) {
            AdsPlayStrategy::SaveBackgroundTime();
        }
        apptest::PinnedClock::Advance(eng::TimeSpan::FromSeconds(c.awaySeconds));
        GameController::isGameActive = c.inLevel;
        AdsPlayStrategy::EnterForeground();
        EXPECT_EQ(AdsPlayStrategy::LastPlacement(), c.placement);
        EXPECT_EQ(AdsPlayStrategy::OnbackgroudPlayAd(), c.flagged);
        // Zero stands for no stored time. It is expected in every row, so one absence cannot be
        // counted by two returns.
        EXPECT_EQ(AdsPlayStrategy::EnterBackGroundTime(), 0);
    }
    // The checks from here on rely on the last row having raised the flag, with no reset after the
    // loop; a row added behind it would change what they test.
    GameController::isGameActive = false;
    // The same play type 2 is refused in the gate table, where no flag is up.
    EXPECT_TRUE(AdsPlayStrategy::CheckPlayChapin(2)) << "the flagged level start shows the interstitial";
    EXPECT_EQ(AdsPlayStrategy::LastPlacement(), "OnforegroudEnterLevel");
    EXPECT_FALSE(AdsPlayStrategy::OnbackgroudPlayAd()) << "the flag is used once";
}

TEST_F(AdsPlayStrategyTest, AnAdResultClearsTheStoredTimeSoComingBackFromAnAdNeverCounts) {
    Player(20, 5, 0, 0, false, true);
    AdsPlayStrategy::SaveBackgroundTime();
    apptest::PinnedClock::Advance(eng::TimeSpan::FromSeconds(900));
    AdsPlayStrategy::ClearBackgroundTime();
    // In a level, 900 s would be far over the 300 s limit and would ask at once, so the empty
    // placement can only come from the cleared time.
    GameController::isGameActive = true;
    AdsPlayStrategy::EnterForeground();
    EXPECT_EQ(AdsPlayStrategy::LastPlacement(), "");
}

TEST_F(AdsPlayStrategyTest, WithoutALoadedRewardedAdNothingIsOffered) {
    EXPECT_FALSE(AdsPlayStrategy::CheckRewardAdsPlay());
}

namespace {

/// The pacing with the UI module up, so its notice and toasts open for real.
class AdsPlayStrategyDialogTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The clock is set before the first chance is marked, because the mark holds for one day.
        // Noon leaves room for the ten minutes of LongAbsence without a change of date.
        datatest::SetUtc(2025, 10, 8, 12);
        GameData::SetBFromStartScene(true);
        // Level 20 is past the new-player gate, which still refuses level 7.
        GPUserDataManager::Instance()->SetLevelNum(20);
        AdsPlayStrategy::SetBTodayFirstChapin();
    }
    void TearDown() override {
        GameController::ResetStatics();
        MetaFixture::TearDown();
    }
    /// Away for ten minutes outside a level: the next level start may show an interstitial.
    static void LongAbsence() {
        AdsPlayStrategy::SaveBackgroundTime();
        datatest::SetUtc(2025, 10, 8, 12, 10);
        AdsPlayStrategy::EnterForeground();
        // A failed ASSERT returns from this helper only, so the calling test would still go on.
        ASSERT_TRUE(AdsPlayStrategy::OnbackgroudPlayAd());
    }
    // Looks through the open panels for the first AlertDlg and returns its text. An empty string
    // means that no toast is open.
    static std::string ToastText() {
        for (const auto& [id, panel] : UI().Panels()) {
            if (auto toast = std::dynamic_pointer_cast<AlertDlg>(panel)) {
                return Part<eng::Text>(*toast, "nineBg/tipText")->text();
            }
        }
        return "";
    }
};

} // namespace

TEST_F(AdsPlayStrategyDialogTest, TheLevelStartAfterALongAbsenceShowsTheNoticeThenTheInterstitial) {
    LongAbsence();
    // True here means that an interstitial is on its way: the notice comes first, and its end asks
    // for the ad.
    EXPECT_TRUE(AdsPlayStrategy::CheckPlayChapin(AdsPlayStrategy::LevelStart));
    Step(2);
    EXPECT_TRUE(UI().ExistPanel<UIAdBreakDlg>());
    EXPECT_EQ(AdsPlayStrategy::LastPlacement(), "") << "the interstitial waits for the notice";
    // Runs a little past the notice's own time, so it closes without a tap.
    StepTime(UIAdBreakDlg::SHOW_SECONDS + 0.1);
    EXPECT_EQ(AdsPlayStrategy::LastPlacement(), "OnforegroudEnterLevel");
    EXPECT_FALSE(UI().ExistPanel<UIAdBreakDlg>());
}

TEST_F(AdsPlayStrategyDialogTest, ATapOnTheNoticeAsksForTheInterstitialAtOnceAndOnlyOnce) {
    LongAbsence();
    (void)AdsPlayStrategy::CheckPlayChapin(AdsPlayStrategy::LevelStart);
    Step(2);
    auto notice = UI().GetPanel<UIAdBreakDlg>();
    ASSERT_NE(notice, nullptr);
    int asks = 0;
    // The init-capture copies the old callback before the assignment replaces it, so the wrapper
    // counts and then calls the original, not itself.
    notice->afterAct = [&asks, act = notice->afterAct] {
        ++asks;
        act();
    };
    Press(Part<eng::Button>(*notice, "emptyButton"));
    EXPECT_EQ(AdsPlayStrategy::LastPlacement(), "OnforegroudEnterLevel");
    // Time runs on after the tap, so a timer of the notice that was still alive would show up as a
    // second ask.
    StepTime(2.0);
    EXPECT_EQ(asks, 1);
}

TEST_F(AdsPlayStrategyDialogTest, NoRewardedAdShowsTheToastWithTheNetworkTextOnABadNetwork) {
    NetDetectController* detector = eng::Node::Create("Net")->AddComponent<NetDetectController>();
    struct Case {
        bool badNet;
        const char* term;
    };
    // The good network has to come first, because nothing in the loop takes the bad state back
    // from the detector.
    for (const Case c : {Case{false, "AdNotLoad"}, Case{true, "UINetworkDisconnectedDes2"}}) {
        SCOPED_TRACE(c.term);
        // Closes the toast of the row before, which ToastText could otherwise find and read.
        UI().DestroyAllPanel();
        if (c.badNet) {
            eng::HttpResponse failed;
            detector->OnProbeEnded(failed, 0.2f, false);
            // Makes sure that this single report is enough to count as a bad network; otherwise
            // the row would wait for the wrong text.
            ASSERT_TRUE(NetDetectController::GetIsBadNet());
        }
        EXPECT_FALSE(AdsPlayStrategy::CheckRewardAdsPlay());
        Step(2);
        EXPECT_EQ(ToastText(), BrineFramework::LocalizeMgr::GetString(c.term));
    }
}

TEST_F(AdsPlayStrategyDialogTest, TheMetaViewsAskTheSameCheckAndNoLongerTakeTheFakeDeviceForALoadedAd) {
    setenv("MAHJONG_DEVICE", "fake", 1);
    EXPECT_FALSE(meta::CheckRewardAdsPlay()) << "no rewarded ad is loaded on this device";
    // The variable belongs to the whole process, so it is removed before other tests run. The
    // check above is an EXPECT, so this line is reached even when it fails.
    unsetenv("MAHJONG_DEVICE");
    Step(2);
    EXPECT_EQ(ToastText(), BrineFramework::LocalizeMgr::GetString("AdNotLoad"));
}
