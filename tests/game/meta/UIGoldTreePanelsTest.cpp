// The gold-tree panels: joining outside the closed window, the all-collected continuation, the season result.
#include "game/meta/UIGoldTreePanels.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/RankData.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIRankView.h"

using meta::UIGoldTreePerfectCollect;
using meta::UIGoldTreeResult;
using meta::UIGoldTreeStart;

using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;

namespace {

// Opens each gold-tree panel on the virtual clock, presses its buttons and checks what changed in
// the player's record, the balances and the set of open panels. The record is shared state, so a
// test first writes the fields it depends on. Continuations are plain callbacks set on the panel
// after it opens and before the press; they check from inside that the panel is already gone.
class UIGoldTreePanelsTest : public metatest::MetaFixture {
protected:
    static GPUserData& Record() { return GPUserDataManager::GPUserData(); }
    // The clock runs 0.3 s before the panel is handed back, so presses come after it has had time
    // to open. A fatal ASSERT cannot be used in a function that returns a value, so a null panel
    // is only reported and still returned.
    template <class T> std::shared_ptr<T> OpenNow() {
        auto panel = UI().OpenPanel<T>();
        EXPECT_NE(panel, nullptr);
        StepTime(0.3);
        return panel;
    }
};

// Each award is a string of item id and amount: in the result test "4,300" adds 300 coins and
// "1,2" adds two hints.
std::shared_ptr<const cfg::Game::GoldMahjongRankAwardCfg> AwardRow(std::vector<std::string> awards) {
    cfg::Json row = {{"id", 1}, {"rank", {1}}, {"award", awards}};
    return std::make_shared<cfg::Game::GoldMahjongRankAwardCfg>(row);
}

} // namespace

TEST_F(UIGoldTreePanelsTest, StartingJoinsTodaysBoardOnlyOutsideTheClosedWindow) {
    struct Case {
        int hour, minute, second;
        bool joins;
    };
    // The last closed second and the first open one. At 3:59:59 the button just closes the panel:
    // no continuation runs and the board id stays -1. At 4:00:00 it also opens the event and sets
    // a board id.
    for (const Case c : {Case{3, 59, 59, false}, Case{4, 0, 0, true}}) {
        SCOPED_TRACE(c.hour);
        datatest::SetUtc(2025, 10, 8, c.hour, c.minute, c.second);
        // The record outlives a pass, so both fields go back to the not-joined state before each
        // case.
        Record().SetGoldenTreeActOpen(false);
        Record().SetGoldenTreeBoardId(-1);
        int runs = 0;
        auto start = OpenNow<UIGoldTreeStart>();
        start->ClickAction = [&] {
            EXPECT_FALSE(UI().ExistPanel<UIGoldTreeStart>());
            ++runs;
        };
        Press(Part<eng::Button>(*start, "Frame/startBtn"));
        EXPECT_FALSE(UI().ExistPanel<UIGoldTreeStart>());
        EXPECT_EQ(runs, c.joins ? 1 : 0);
        EXPECT_EQ(Record().goldenTreeActOpen(), c.joins);
        EXPECT_EQ(Record().goldenTreeBoardId() != -1, c.joins);
    }
}

TEST_F(UIGoldTreePanelsTest, TheBackButtonsOfStartAndResultDoNothing) {
    auto start = OpenNow<UIGoldTreeStart>();
    Press(Part<eng::Button>(*start, "Frame/backBtn"));
    EXPECT_TRUE(UI().ExistPanel<UIGoldTreeStart>());
    auto result = OpenNow<UIGoldTreeResult>();
    Press(Part<eng::Button>(*result, "Frame/backBtn"));
    EXPECT_TRUE(UI().ExistPanel<UIGoldTreeResult>());
}

TEST_F(UIGoldTreePanelsTest, TheAllCollectedContinuationRunsAfterTheClose) {
    auto panel = OpenNow<UIGoldTreePerfectCollect>();
    int runs = 0;
    panel->AfterAction = [&] {
        EXPECT_FALSE(UI().ExistPanel<UIGoldTreePerfectCollect>());
        ++runs;
    };
    Press(Part<eng::Button>(*panel, "Frame/backBtn"));
    EXPECT_EQ(runs, 1);
}

TEST_F(UIGoldTreePanelsTest, TheResultGrantsAtOnceShowsItsCellsAndTheClaimEndsTheSeason) {
    Record().SetGoldenTreeActOpen(true);
    Record().SetGoldenTreeBoardId(120001);
    // The balances are taken before the award, so the checks compare gains and do not depend on
    // what the player starts with.
    const int coins = GPUserDataManager::Instance()->GetCoin();
    const int hints = GPUserDataManager::Instance()->GetHintItemCount();
    auto result = OpenNow<UIGoldTreeResult>();
    result->ShowRank(2);
    EXPECT_EQ(Part<eng::Text>(*result, "Frame/rankLb")->text(), "#2");
    result->ShowAwards(AwardRow({"4,300", "1,2"}));
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + 300);
    EXPECT_EQ(GPUserDataManager::Instance()->GetHintItemCount(), hints + 2);
    EXPECT_EQ(Record().goldenTreeBoardId(), -1) << "the event data are cleared at once";
    StepTime(0.15);
    // Two awards fill cells 1 and 2; the other two of the four cells must be switched off.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result->viewNode()->Find("Frame/rankAwardCell" + std::to_string(i))->activeSelf(), i <= 2);
    }
    EXPECT_EQ(Part<eng::Text>(*result, "Frame/rankAwardCell1/Count")->text(), "x300");
    int finished = 0;
    // The handler is kept in a variable because the same one is needed to remove the listener. It
    // writes to a local counter, so it must be gone before the test returns.
    BrineFramework::EventHandler onFinish(eng::Delegate<void()>([&] { ++finished; }));
    BrineFramework::GameEvent::AddEventListener(EventNameDef::GoldTreeRewardedFinish, onFinish);
    Press(Part<eng::Button>(*result, "Frame/claimBtn"));
    EXPECT_FALSE(result->viewNode()->Find("Frame/claimBtn")->activeSelf());
    // The panel outlasts the claim by about a second: it is still there after 0.9 s and gone after
    // 1.1 s, having sent the finish message once.
    StepTime(0.9);
    EXPECT_TRUE(UI().ExistPanel<UIGoldTreeResult>());
    StepTime(0.2);
    EXPECT_FALSE(UI().ExistPanel<UIGoldTreeResult>());
    EXPECT_EQ(finished, 1);
    BrineFramework::GameEvent::RemoveEventListener(EventNameDef::GoldTreeRewardedFinish, onFinish);
}

TEST_F(UIGoldTreePanelsTest, AResultWithoutAnAwardRowClosesWithoutGranting) {
    const int coins = GPUserDataManager::Instance()->GetCoin();
    auto result = OpenNow<UIGoldTreeResult>();
    // A null row is allowed: the panel closes by itself within 0.15 s and the coins stay as they
    // were.
    result->ShowAwards(nullptr);
    StepTime(0.15);
    EXPECT_FALSE(UI().ExistPanel<UIGoldTreeResult>());
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins);
}
