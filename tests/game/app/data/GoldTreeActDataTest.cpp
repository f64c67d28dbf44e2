// The gold-tree rules: the closed window, open and button tests, board end, rank awards and the result check.
#include "game/app/data/GoldTreeActData.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "framework/core/TimerDriver.h"
#include "game/app/data/DataFixture.h"
#include "game/app/data/RankData.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIRankView.h"

using meta::UIGameFunc;
using meta::UIRankView;

using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;

namespace {

using cfg::Json;
using datatest::SetUtc;

constexpr std::int64_t DAY = 86400;

// Expected instants are given in Unix seconds, the unit the rules answer in. They are built from
// UTC fields by the same call that SetUtc uses, so the clock and the expectations share one scale.
std::int64_t Utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return eng::DateTime::FromYmdHms(year, month, day, hour, minute, second, eng::DateTimeKind::Utc).ToUnixSeconds();
}

class GoldTreeActDataTest : public datatest::DataFixture {
protected:
    // The base set-up must run first because it loads the tables that Register needs. Noon lies
    // outside the closed window, so the tests start with the event time open.
    void SetUp() override {
        DataFixture::SetUp();
        Register();
        SetUtc(2025, 10, 8, 12);
    }
    static GoldTreeActData& Rules() { return *GameData::GoldTreeActData(); }
    // Sets the three values in the player record that the open and button rules are tested
    // against; the clock is the remaining input.
    static void Player(int levelNum, bool joined, int winsToday) {
        Record().SetLevelNum(levelNum);
        Record().SetGoldenTreeActOpen(joined);
        Record().SetGoldenTreeTodayWinCnt(winsToday);
    }
};

} // namespace

TEST_F(GoldTreeActDataTest, TheClosedWindowRunsFromMidnightToFourUtc) {
    struct Case {
        int hour, minute, second;
        bool closed;
    };
    // The start of the window belongs to it and the end does not: 03:59:59 is the last closed
    // second and 04:00:00 the first open one.
    const Case cases[] = {{0, 0, 0, true}, {3, 59, 59, true}, {4, 0, 0, false}, {23, 59, 59, false}};
    // In the POSIX notation this zone is eight hours ahead of UTC, so midnight UTC is 08:00 local
    // time. A rule that read the local hour would call the first case open and fail.
    eng::ScopedTimeZone zone("CST-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
        SetUtc(2025, 10, 8, c.hour, c.minute, c.second);
        EXPECT_EQ(Rules().GetBNoInActivityTime(), c.closed);
    }
}

TEST_F(GoldTreeActDataTest, OpenNeedsLevelFourteenAJoinedBoardAndTheWindowOpen) {
    struct Case {
        int levelNum;
        bool joined;
        int hour;
        bool open;
    };
    // Each closed case differs from the open one in a single condition: the level, the hour or the
    // joined flag.
    const Case cases[] = {{13, true, 5, false}, {14, true, 5, true}, {14, true, 1, false}, {14, false, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelNum << " joined " << c.joined << " at " << c.hour);
        SetUtc(2025, 10, 8, c.hour);
        Player(c.levelNum, c.joined, 0);
        EXPECT_EQ(Rules().GetBActOpen(), c.open);
    }
}

TEST_F(GoldTreeActDataTest, TheButtonShowsForAJoinedPlayerOrThreeWinsOutsideTheWindow) {
    struct Case {
        int levelNum;
        bool joined;
        int wins;
        int hour;
        bool shown;
    };
    // Joining and winning are two separate ways to the button. A joined player sees it even at
    // 01:00, inside the closed window, while the others need three wins and an hour outside it.
    // The last case shows that a level below 14 overrules both.
    const Case cases[] = {{14, false, 2, 5, false}, {14, false, 3, 5, true}, {14, false, 3, 1, false},
                          {14, true, 0, 1, true},   {13, true, 5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelNum << " joined " << c.joined << " wins " << c.wins << " at "
                                        << c.hour);
        SetUtc(2025, 10, 8, c.hour);
        Player(c.levelNum, c.joined, c.wins);
        EXPECT_EQ(Rules().GetBShowActBtn(), c.shown);
    }
}

TEST_F(GoldTreeActDataTest, TheBoardEndsAtOneSecondPastMidnightAndTheNextOpeningIsAtFive) {
    SetUtc(2025, 10, 8, 0, 0, 0);
    // Midnight itself still belongs to the old board, which ends one second later. Once that
    // second is reached, the end moves on by a full day.
    EXPECT_EQ(Rules().GetEndTime(), Utc(2025, 10, 8, 0, 0, 1));
    // GetActEndTime returns the end stored by the GetEndTime call before it, so the order of these
    // two lines matters.
    EXPECT_EQ(Rules().GetActEndTime(), Utc(2025, 10, 8, 0, 0, 1));
    SetUtc(2025, 10, 8, 0, 0, 1);
    EXPECT_EQ(Rules().GetEndTime(), Utc(2025, 10, 8, 0, 0, 1) + DAY);
    SetUtc(2025, 10, 8, 15, 30);
    EXPECT_EQ(Rules().GetEndTime(), Utc(2025, 10, 9, 0, 0, 1));
    SetUtc(2025, 10, 8, 4, 59, 59);
    // The next opening is tied to 05:00, not to the end of the closed window at 04:00. At 04:59:59
    // it is still the same day; at 05:00:00 exactly it is already tomorrow.
    EXPECT_EQ(Rules().GetNextOpenTime(), Utc(2025, 10, 8, 5));
    SetUtc(2025, 10, 8, 5);
    EXPECT_EQ(Rules().GetNextOpenTime(), Utc(2025, 10, 9, 5));
    EXPECT_EQ(Rules().GetActEndTime(), Utc(2025, 10, 9, 0, 0, 1)) << "only GetEndTime stores the end";
}

TEST_F(GoldTreeActDataTest, AwardRowsMatchASingleRankOrARangeInTableOrder) {
    // The set-up has already registered modules, and a second registration would keep those.
    // Clearing first lets new ones be built over the edited table.
    GameData::Clear();
    const auto row = [](int id, std::vector<int> ranks) {
        return Json{{"id", id}, {"rank", ranks}, {"award", {"4," + std::to_string(id)}}};
    };
    // One number is a single rank, and two are an inclusive range. In {11, 30, 2} the first two
    // still act as the range, and an empty list matches nothing even in first place. Ranges may
    // overlap: rank 10 fits rows 4 and 6, rank 11 fits rows 5 and 6, and the earlier row wins both
    // times.
    datatest::LoadTables({{"game_tbgoldmahjongrankawardcfg",
                           Json::array({row(9, {}), row(1, {1}), row(2, {2}), row(3, {3}), row(4, {4, 10}),
                                        row(5, {11, 30, 2}), row(6, {8, 12})})}});
    Register();
    // Each pair is a rank and the expected row id, with 0 for no award: 31 lies past the last
    // range, and 0 and -1 are no ranks.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {4, 4}, {10, 4}, {11, 5}, {30, 5}, {31, 0}, {0, 0}, {-1, 0}};
    for (const auto& [rank, id] : cases) {
        SCOPED_TRACE(rank);
        const auto award = Rules().GetAwardCfgByRank(rank);
        EXPECT_EQ(award != nullptr ? award->Id() : 0, id);
    }
}

TEST_F(GoldTreeActDataTest, WinsTodayAreCountedAndClearedWithTheEventData) {
    Player(14, true, 0);
    SetUtc(2025, 10, 8, 5);
    Rules().AddTodayWinCnt();
    Rules().IncreaseTodayWinCnt(); // open: not counted
    EXPECT_EQ(Rules().GetTodayWinCnt(), 1);
    // At 01:00 the event is closed, so IncreaseTodayWinCnt now counts, whereas AddTodayWinCnt
    // counted at 05:00 while it was open.
    SetUtc(2025, 10, 8, 1);
    Rules().IncreaseTodayWinCnt();
    EXPECT_EQ(Rules().GetTodayWinCnt(), 2);
    // Every field gets a value unlike its cleared one, so the checks below cannot pass by
    // accident. Points and wins go back to 0, but the board id and the last rank go back to -1.
    Record().SetGoldenTreeActPoint(33);
    Record().SetGoldenTreeBoardId(120002);
    Record().SetGoldenTreeGroupId("g");
    Record().SetGoldenTreeLastRank(4);
    Rules().ClearAllActivityData();
    EXPECT_EQ(Rules().GetTodayWinCnt(), 0);
    EXPECT_EQ(Record().goldenTreeActPoint(), 0);
    EXPECT_FALSE(Record().goldenTreeActOpen());
    EXPECT_EQ(Record().goldenTreeBoardId(), -1);
    EXPECT_EQ(Record().goldenTreeGroupId(), "");
    EXPECT_EQ(Record().goldenTreeLastRank(), -1);
}

TEST_F(GoldTreeActDataTest, WhileHiddenEveryQuestionAnswersHidden) {
    // Level, joined flag, wins and the noon clock would all satisfy the open and button rules, so
    // the negative answers can come from nothing but the hide switch.
    Player(50, true, 9);
    Record().SetGoldenTreeBoardId(120000);
    GameData::SetBFromStartScene(true);
    GameData::Rank()->SaveGetLeaderBoardData(R"({"boardlist":[]})");
    GameData::SetBHideNewFunc(true);
    SetUtc(2025, 10, 8, 12);
    // Hidden is reported as being inside the closed window, even at noon.
    EXPECT_TRUE(Rules().GetBNoInActivityTime());
    EXPECT_FALSE(Rules().GetBActOpen());
    EXPECT_FALSE(Rules().GetBShowActBtn());
    EXPECT_FALSE(Rules().CheckCanShowAwardDlg());
    EXPECT_EQ(UIRankView::Instance(), nullptr);
}

// Prepares a finished board, a level high enough and a start from the start scene. Each test then
// takes something away and expects the result to stay hidden.
class GoldTreeResultTest : public GoldTreeActDataTest {
protected:
    void SetUp() override {
        GoldTreeActDataTest::SetUp();
        UIGameFunc::ConnectDataRequests(); // as the program does at start-up
        BrineFramework::TimerDriver::Ensure();
        GPUserDataManager::Instance()->SetUID("me");
        Player(20, true, 0);
        Record().SetGoldenTreeBoardId(120001); // yesterday's board; today is 120002
        Record().SetGoldenTreeActPoint(500);
        GameData::SetBFromStartScene(true);
        // The id "me" equals the UID set above, so the board contains an entry for the player. The
        // rank module receiving it exists because the base set-up has registered the modules.
        GameData::Rank()->SaveGetLeaderBoardData(
            R"({"boardlist":[{"playerId":"a","score":900},{"playerId":"me","score":1},{"playerId":"b","score":10}]})");
    }
};

TEST_F(GoldTreeResultTest, EachMissingConditionKeepsTheResultHidden) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"not from the start scene", [] { GameData::SetBFromStartScene(false); }},
        {"never joined", [] { Record().SetGoldenTreeBoardId(-1); }},
        {"level 12", [] { Record().SetLevelNum(12); }},
        {"today's board", [] { Record().SetGoldenTreeBoardId(120002); }},
        {"a later board", [] { Record().SetGoldenTreeBoardId(120009); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The values that a case may spoil are restored first, so every round begins from the same
        // state and lacks one condition alone.
        GameData::SetBFromStartScene(true);
        Record().SetGoldenTreeBoardId(120001);
        Record().SetLevelNum(20);
        c.spoil();
        EXPECT_FALSE(Rules().CheckCanShowAwardDlg());
        // The check can open the rank view as a side effect, so a false answer must also leave no
        // view behind.
        EXPECT_EQ(UIRankView::Instance(), nullptr);
    }
}

TEST_F(GoldTreeResultTest, WithoutABackendBoardThereIsNoResult) {
    // New modules replace the one that received the board in the set-up, so the rank module holds
    // no board when the check runs.
    GameData::Clear();
    Register();
    EXPECT_FALSE(Rules().CheckCanShowAwardDlg());
}

