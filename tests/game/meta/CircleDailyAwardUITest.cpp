// The daily wheel: the final angle, the free spin and the ad spins of a cycle, doubling and the 05:00 reset.
#include "game/meta/CircleDailyAwardUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/meta/UIGameFunc.h"

using meta::AlertDlg;
using meta::CircleDailyAwardUI;
using meta::UIGameFunc;

using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace {

/// The wheel table with one row drawable: id 4, coins 50, for every spin.
cfg::Json OneCoinPrize() {
    // Only id 4 has non-zero entries in poolArr, one for each of the five spins of a cycle, so the
    // draw cannot land elsewhere and the tests can name the prize.
    cfg::Json rows = cfg::Json::array();
    for (int id = 1; id <= 6; ++id) {
        const bool drawn = id == 4;
        rows.push_back({{"id", id}, {"rate", drawn ? 100 : 1}, {"award", {id == 4 ? "4,50" : "1,1"}},
                        {"poolArr", drawn ? cfg::Json{1, 1, 1, 1, 1} : cfg::Json{0, 0, 0, 0, 0}},
                        {"ruleOrder", id}});
    }
    return rows;
}

// Sets up a player past the level gate and a wheel that can only land on prize 4. Panels, the user
// record and the clock come together here: the tests press the real button, step time and then
// read coins and counters.
class CircleDailyAwardUITest : public metatest::MetaFixture {
protected:
    // Old data is cleared before the one-prize table is loaded, and level 20 lies past the gate,
    // so Open gets a wheel.
    void SetUp() override {
        MetaFixture::SetUp();
        GameData::Clear();
        datatest::LoadTables({{"game_tbactivitycircleawardcfg", OneCoinPrize()}});
        Register();
        GPUserDataManager::Instance()->SetLevelNum(20);
    }
    void TearDown() override {
        unsetenv("MAHJONG_DEVICE");
        MetaFixture::TearDown();
    }
    // Goes through the same entry as the game, level gate included, and then lets a second pass
    // before the button is used.
    std::shared_ptr<CircleDailyAwardUI> Open() {
        UIGameFunc::OpenCircleAwardActivity();
        auto wheel = UI().GetPanel<CircleDailyAwardUI>();
        EXPECT_NE(wheel, nullptr);
        StepTime(1.0);
        return wheel;
    }
    // One button serves the free spin and the ad spin; the record decides which it is.
    void Spin(CircleDailyAwardUI& wheel) {
        Press(Part<eng::Button>(wheel, "Frame/watchBtn"));
    }
    // Indices start at 0 and cell names at 1, so index 3 reads cell4, the cell of prize 4.
    static std::string Amount(const CircleDailyAwardUI& wheel, int index) {
        return Part<eng::Text>(wheel, "Frame/nineBg/cicleBg/cell" + std::to_string(index + 1) + "/numLb")->text();
    }
    static GPUserData& Record() { return GPUserDataManager::GPUserData(); }
};

} // namespace

TEST_F(CircleDailyAwardUITest, ThePrizeComesToRestAtItsAngleAfterSixTurns) {
    struct Case {
        float start;
        int id;
        float final;
    };
    // Prizes lie 60 degrees apart. Id 2 rests at 300, so from 0 it ends at 2160 + 300 = 2460. From
    // 370, id 1 needs a multiple of 360 that is at least 2530, which is 2880.
    const Case cases[] = {{0, 1, 2160}, {0, 2, 2460}, {0, 4, 2340}, {0, 6, 2220}, {370, 1, 2880}, {-30, 1, 2160},
                          {2340, 4, 4500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " id " << c.id);
        const float final = CircleDailyAwardUI::FinalAngle(c.start, c.id);
        EXPECT_FLOAT_EQ(final, c.final);
        // At least six full turns, but less than seven.
        EXPECT_GE(final - c.start, 2160.0f);
        EXPECT_LT(final - c.start, 2520.0f);
    }
}

TEST_F(CircleDailyAwardUITest, TheWheelOpensOnlyPastLevelTwelve) {
    // 12 and 13 are the two sides of the gate.
    for (const int level : {12, 13}) {
        SCOPED_TRACE(level);
        GPUserDataManager::Instance()->SetLevelNum(level);
        UIGameFunc::OpenCircleAwardActivity();
        EXPECT_EQ(UI().ExistPanel<CircleDailyAwardUI>(), level > 12);
        (void)UI().DestroyPanel<CircleDailyAwardUI>();
    }
}

TEST_F(CircleDailyAwardUITest, TheFreeSpinPaysOnceThenTheCellShowsDoubleAndTheNextSpinNeedsAnAd) {
    auto wheel = Open();
    EXPECT_EQ(Amount(*wheel, 3), "x50");
    const int coins = GPUserDataManager::Instance()->GetCoin();
    Spin(*wheel);
    ASSERT_TRUE(wheel->spinning());
    StepTime(CircleDailyAwardUI::SPIN_SECONDS + 0.1);
    const float angle = wheel->disc()->transform().localEulerAngles().z;
    // The disc may report an angle beyond one turn, so it is reduced first; 2340 leaves 180.
    EXPECT_NEAR(std::fmod(angle, 360.0f), 180.0f, 0.01f) << "prize 4 rests at 180 degrees";
    EXPECT_EQ(wheel->ticks(), 12) << "one tick every half turn";
    // The coins are checked only after this further wait, since the payout may come after the disc
    // has stopped.
    StepTime(2.5);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + 50);
    EXPECT_EQ(Record().GetCircleAwardCount(3), 1);
    EXPECT_EQ(Amount(*wheel, 3), "x100") << "won today: double from now on";
    EXPECT_FALSE(wheel->spinning());
    Spin(*wheel); // an ad spin: no ad off the device
    StepTime(5.0);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + 50);
}

TEST_F(CircleDailyAwardUITest, AnAdSpinWaitsForTheGrantAndADoubledCellPaysDouble) {
    // A rewarded ad counts as loaded.
    const meta::RewardAdsCheckFn previous = meta::SetRewardAdsCheck(+[] { return true; });
    // The one added count does two things: it uses up the free spin, and it marks index 3 as won
    // so that its prize doubles.
    Record().AddCircleAwardCount(3, 1); // one spin of the cycle gone, prize 4 won today
    auto wheel = Open();
    const int coins = GPUserDataManager::Instance()->GetCoin();
    Spin(*wheel);
    EXPECT_FALSE(wheel->spinning()) << "waits for the ad";
    // The event plays the part of a finished ad; the waiting spin starts on it at once.
    BrineFramework::GameEvent::Send(EventNameDef::ADCircleDailyGetAward);
    EXPECT_TRUE(wheel->spinning());
    StepTime(CircleDailyAwardUI::SPIN_SECONDS + 3.0);
    // 50 doubled is 100.
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + 100);
    // The spin that waited has been used up, so this second grant finds nothing to start.
    BrineFramework::GameEvent::Send(EventNameDef::ADCircleDailyGetAward);
    StepTime(6.0);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + 100) << "a grant with no spin waiting pays nothing";
    (void)meta::SetRewardAdsCheck(previous);
}

TEST_F(CircleDailyAwardUITest, TheCycleIsFiveSpinsAndTheCountersResetAtFiveInTheMorning) {
    m_clock.SetLocal(2024, 3, 10, 23);
    // Five spins on five different prizes: the cycle counts the total, and 5 mod 5 is 0.
    for (int i = 0; i < 5; ++i) {
        Record().AddCircleAwardCount(i % 6, 1);
    }
    EXPECT_EQ(CircleDailyAwardUI::UsedInCycle(), 0) << "the sixth spin is free again";
    Record().AddCircleAwardCount(0, 1);
    EXPECT_EQ(CircleDailyAwardUI::UsedInCycle(), 1);
    // 04:59 still belongs to the day before, so the spin made at 23:00 counts until the clock
    // reads 05:00.
    m_clock.SetLocal(2024, 3, 11, 4, 59);
    EXPECT_EQ(CircleDailyAwardUI::UsedInCycle(), 1);
    m_clock.SetLocal(2024, 3, 11, 5, 0);
    // Nothing but the clock has changed; asking for the count is enough to see the reset.
    EXPECT_EQ(CircleDailyAwardUI::UsedInCycle(), 0);
    EXPECT_EQ(Record().GetCircleAwardCount(0), 0) << "no doubling on a new day";
}

TEST_F(CircleDailyAwardUITest, AWheelWithNoPrizeToDrawNeitherSpinsNorCountsNorAsksForAnAd) {
    cfg::Json rows = OneCoinPrize();
    for (auto& row : rows) {
        row["poolArr"] = cfg::Json{0, 0, 0, 0, 0}; // no row may be drawn at any spin
    }
    // Replaces the table from SetUp and repeats its order: clear, load, register, then the level,
    // which the clear may have dropped.
    GameData::Clear();
    datatest::LoadTables({{"game_tbactivitycircleawardcfg", rows}});
    Register();
    GPUserDataManager::Instance()->SetLevelNum(20);
    for (const int used : {0, 1}) {
        SCOPED_TRACE(used); // the free spin, then the ad spin
        if (used == 1) {
            // One used spin turns the next press into an ad spin.
            Record().AddCircleAwardCount(0, 1);
        }
        auto wheel = Open();
        const int coins = GPUserDataManager::Instance()->GetCoin();
        // Read after the count added above, so only a change made by the press would show.
        const int total = Record().GetTotalCircleAwardCnt();
        Spin(*wheel);
        StepTime(CircleDailyAwardUI::SPIN_SECONDS + 1.0);
        EXPECT_FALSE(wheel->spinning());
        EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins);
        EXPECT_EQ(Record().GetTotalCircleAwardCnt(), total);
        // The toast would appear if the ad were asked for first, so this shows that the missing
        // prize is noticed before that.
        EXPECT_EQ(AlertDlg::haveCount(), 0) << "no ad is offered, so no not-loaded toast either";
        // Closes the wheel so that the second pass opens a new one with the changed record.
        UI().DestroyAllPanel();
    }
}
