// The save record: its JSON form, change marks, accessor rules, the 05:00 wheel reset and the first-day window.
#include "game/app/GPUserData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/app/PinnedClock.h"

using app::GPUserData;
using app::LevelPlayRecord;

namespace {

using eng::json::Json;

// A new record reads the clock for its wheel reset time and first-day fields. The clock is
// therefore pinned before any test makes one, and tests can compare ticks exactly.
class GPUserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsole(false);
        apptest::PinnedClock::SetLocal(2024, 3, 10, 12);
    }

    static Json JsonOf(const GPUserData& data) { return eng::json::Parse(data.GetFullDataJson()).value(); }
    static Json ChangedOf(const GPUserData& data) { return eng::json::Parse(data.GetChangedDataJson()).value(); }

    apptest::PinnedClock m_clock;
};

// Lists members in the order the object holds them, which is what lets the first test check the
// order of the saved fields.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

} // namespace

TEST_F(GPUserDataTest, JsonHoldsTheThirtyOneSavedFieldsInOrderWithTheirDefaults) {
    GPUserData data;
    const Json json = JsonOf(data);
    // Compares names and order together, so adding, renaming or moving a saved field means
    // changing this list.
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"_levelNum",
                                                    "_infinitLevelNum",
                                                    "_coin",
                                                    "_time",
                                                    "_userABState",
                                                    "_forceSetABState",
                                                    "_version",
                                                    "_inGameItemHintCnt",
                                                    "_inGameItemShuffleCnt",
                                                    "_inGameItemUndoCnt",
                                                    "_continusWinCnt",
                                                    "_continusFailCnt",
                                                    "_levelPassActivityStage",
                                                    "_levelPassActivityPoint",
                                                    "_uid",
                                                    "_username",
                                                    "_userhead",
                                                    "_bNoAd",
                                                    "_adSourceType",
                                                    "_levelPlayRecord",
                                                    "_circleAwardCntList",
                                                    "_circleAwardLastResetTicks",
                                                    "_goldenTreeActPoint",
                                                    "_goldenTreeTodayWinCnt",
                                                    "_goldenTreeActOpen",
                                                    "_goldenTreeBoardId",
                                                    "_goldenTreeLastRank",
                                                    "_goldenTreeGroupId",
                                                    "_videoPlayCntFirstDay",
                                                    "_firstDayWindowStartUtcTicks",
                                                    "_firstDayLocalDate"}));
    // -1 means the endless levels have not begun; the count starts from 0.
    EXPECT_EQ(json["_infinitLevelNum"], -1);
    EXPECT_EQ(json["_coin"], 300);
    EXPECT_EQ(json["_forceSetABState"], -1);
    // The stored name is empty even though the accessor would answer "player": the fallback never
    // enters the save.
    EXPECT_EQ(json["_username"], "");
    EXPECT_EQ(json["_circleAwardCntList"], Json::parse("[0,0,0,0,0,0]"));
    // A new record counts as reset at the moment it is made.
    EXPECT_EQ(json["_circleAwardLastResetTicks"].get<std::int64_t>(), eng::DateTime::UtcNow().Ticks());
    // Local midnight of 2024-03-10 at UTC+8 is 16:00 UTC the day before.
    EXPECT_EQ(json["_firstDayWindowStartUtcTicks"].get<std::int64_t>(),
              eng::DateTime::FromYmdHms(2024, 3, 9, 16, 0, 0, eng::DateTimeKind::Utc).Ticks());
    // The date is packed as year, month and day: 2024 * 10000 + 3 * 100 + 10.
    EXPECT_EQ(json["_firstDayLocalDate"], 20240310);
    EXPECT_FALSE(data.HasChanges());
}

TEST_F(GPUserDataTest, EveryFieldSurvivesTheTextExactly) {
    GPUserData data;
    data.SetLevelNum(1100);
    // 0.1 has no exact binary form, so this catches a text with too few digits to restore the same
    // float.
    data.SetLevelPassActivityPoint(0.1f);
    data.SetUid("uid-äöü-1234");
    data.SetUsername("名字");
    // Past the range where a double holds every integer: neighbouring doubles are 128 apart here,
    // so a detour through one would lose the final 1.
    data.SetCircleAwardLastResetTicks(638'000'000'000'000'001);
    data.IncrementLevelPlayCount(7);
    data.SetGoldenTreeGroupId("g1");
    GPUserData copy;
    ASSERT_TRUE(copy.LoadFromJson(data.GetFullDataJson()).ok());
    // Comparing the full texts covers every saved field, including those not set above.
    EXPECT_EQ(copy.GetFullDataJson(), data.GetFullDataJson());
    EXPECT_EQ(copy.circleAwardLastResetTicks(), 638'000'000'000'000'001);
    EXPECT_FALSE(copy.HasChanges());
}

TEST_F(GPUserDataTest, LoadReplacesPresentMembersKeepsDefaultsAndIgnoresOthers) {
    GPUserData data;
    // Two known members and one unknown: the known ones replace their values, the rest keep the
    // defaults.
    ASSERT_TRUE(data.LoadFromJson(R"({"_coin": 5, "_uid": "abc", "unknown": [1, 2]})").ok());
    EXPECT_EQ(data.coin(), 5);
    EXPECT_EQ(data.uid(), "abc");
    EXPECT_EQ(data.inGameItemHintCnt(), 3);
    EXPECT_EQ(data.infinitLevelNum(), -1);
    EXPECT_FALSE(data.HasChanges());
}

TEST_F(GPUserDataTest, TextThatIsNoRecordFailsAndChangesNothing) {
    for (const char* text : {"", "not json", "[1, 2]", "{\"_coin\": 5"}) {
        SCOPED_TRACE(text);
        GPUserData data;
        // Set before the failed load, so both the value and its change mark must survive. The last
        // text holds a readable coin value of 5, which must not get through.
        data.SetCoin(42);
        EXPECT_FALSE(data.LoadFromJson(text).ok());
        EXPECT_EQ(data.coin(), 42);
        EXPECT_TRUE(data.HasChanges());
    }
}

TEST_F(GPUserDataTest, WheelListOfAnotherLengthIsKeptUntilTheNextWheelUse) {
    GPUserData missing;
    ASSERT_TRUE(missing.LoadFromJson(R"({"_levelNum": 3})").ok());
    EXPECT_EQ(missing.circleAwardCntList(), std::vector<int>(6, 0));

    GPUserData three;
    ASSERT_TRUE(three.LoadFromJson(R"({"_circleAwardCntList": [4, 5, 6]})").ok());
    // Loading does not repair the length, so saving again at this point would write the three
    // values back.
    EXPECT_EQ(JsonOf(three)["_circleAwardCntList"], Json::parse("[4,5,6]"));
    // The total still sees the loaded values, 4 + 5 + 6 = 15. They are not carried over into the
    // six slots that the list has afterwards.
    EXPECT_EQ(three.GetTotalCircleAwardCnt(), 15);
    EXPECT_EQ(three.circleAwardCntList(), std::vector<int>(6, 0));
}

TEST_F(GPUserDataTest, MissingFirstDayFieldsAreFilledOnLoadWithoutAMark) {
    // 16:00 UTC on 4 January is midnight on 5 January at UTC+8.
    const std::int64_t windowTicks = eng::DateTime::FromYmdHms(2024, 1, 4, 16, 0, 0, eng::DateTimeKind::Utc).Ticks();
    GPUserData fromTicks;
    // A date of 0 counts as missing and is worked out from the window start, which itself stays as
    // loaded.
    ASSERT_TRUE(fromTicks
                    .LoadFromJson(R"({"_firstDayLocalDate": 0, "_firstDayWindowStartUtcTicks": )" +
                                  std::to_string(windowTicks) + "}")
                    .ok());
    EXPECT_EQ(fromTicks.firstDayLocalDate(), 20240105); // 16:00 UTC is the next local day
    EXPECT_EQ(fromTicks.firstDayWindowStartUtcTicks(), windowTicks);

    GPUserData bothZero;
    // With neither value to go by, the window starts today by the pinned clock.
    ASSERT_TRUE(bothZero.LoadFromJson(R"({"_firstDayLocalDate": 0, "_firstDayWindowStartUtcTicks": 0})").ok());
    EXPECT_EQ(bothZero.firstDayLocalDate(), 20240310);
    EXPECT_EQ(bothZero.firstDayWindowStartUtcTicks(), eng::DateTime::Today().ToUniversalTime().Ticks());
    EXPECT_FALSE(bothZero.HasChanges());
}

TEST_F(GPUserDataTest, UsernameFallsBackToPlayerAndTheEndOfTheUid) {
    struct Case {
        const char* uid;
        const char* name;
        const char* expected;
    };
    // The fallback adds the last six characters of the uid, or all of it if shorter: "0123456789"
    // gives "456789". The mixed uid shows that characters are counted, not bytes, since a byte
    // count would split the Chinese ones. A name that is set always wins.
    const Case cases[] = {
        {"", "", "player"},
        {"abc", "", "playerabc"},
        {"0123456789", "", "player456789"},
        {"id-名字测试一二三", "", "player字测试一二三"},
        {"0123456789", "Mei", "Mei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        GPUserData data;
        data.SetUid(c.uid);
        data.SetUsername(c.name);
        EXPECT_EQ(data.username(), c.expected);
    }
}

TEST_F(GPUserDataTest, AvatarZeroReadsAsOneAndLastRankIsHeldAtThirty) {
    GPUserData data;
    // The stored default of 0 reads as avatar 1.
    EXPECT_EQ(data.userhead(), 1);
    data.SetGoldenTreeLastRank(45);
    // The setter itself holds the value, so 30 and not 45 is what gets stored.
    EXPECT_EQ(JsonOf(data)["_goldenTreeLastRank"], 30);

    GPUserData loaded;
    // Loading does not hold the rank: 45 stays in the record and the accessor cuts it to 30 on
    // reading. The two limits are separate, and both are needed.
    ASSERT_TRUE(loaded.LoadFromJson(R"({"_goldenTreeLastRank": 45, "_userhead": 7})").ok());
    EXPECT_EQ(loaded.goldenTreeLastRank(), 30);
    EXPECT_EQ(loaded.userhead(), 7);
    loaded.MarkAllAsChanged();
    EXPECT_EQ(ChangedOf(loaded)["goldenTreeLastRank"], 45); // the upload text shows what is stored
}

TEST_F(GPUserDataTest, SettersMarkOnlyARealChange) {
    struct Case {
        const char* what;
        void (*change)(GPUserData&);
        // In the order in which the fields were first marked.
        std::vector<std::string> marked;
    };
    // Not every setter compares first: adding 0 hints or setting an equal play-count list still
    // marks the field. The floating-point setter compares exactly, without a tolerance, so a step
    // of 1e-44 counts. A win or a loss marks both streaks, because one grows while the other is
    // cleared.
    const Case cases[] = {
        {"coin to its own value", [](GPUserData& d) { d.SetCoin(300); }, {}},
        {"coin changed", [](GPUserData& d) { d.SetCoin(301); }, {"coin"}},
        {"empty uid", [](GPUserData& d) { d.SetUid(""); }, {}},
        {"level-pass point to its own value", [](GPUserData& d) { d.SetLevelPassActivityPoint(0.0f); }, {}},
        {"level-pass point by the smallest step",
         [](GPUserData& d) { d.SetLevelPassActivityPoint(1e-44f); },
         {"levelPassActivityPoint"}},
        {"no hints added", [](GPUserData& d) { d.AddHintItem(0); }, {"inGameItemHintCnt"}},
        {"too many hints used", [](GPUserData& d) { (void)d.UseHintItem(4); }, {}},
        {"shuffles used", [](GPUserData& d) { (void)d.UseShuffleItem(3); }, {"inGameItemShuffleCnt"}},
        {"gold-tree fields",
         [](GPUserData& d) {
             // None of these leaves a mark, so gold-tree values alone do not start an autosave.
             d.SetGoldenTreeActPoint(9);
             d.SetGoldenTreeActOpen(true);
             d.SetGoldenTreeBoardId(3);
             d.SetGoldenTreeGroupId("g");
             d.SetGoldenTreeTodayWinCnt(2);
             d.InCreateGoldenTreePoint();
             d.ClearAllGoldTreeData();
         },
         {}},
        {"the same play-count list", [](GPUserData& d) { d.SetLevelPlayRecord({}); }, {"levelPlayRecord"}},
        {"a win", [](GPUserData& d) { d.IncrementWinCount(); }, {"continusWinCnt", "continusFailCnt"}},
        {"a loss", [](GPUserData& d) { d.IncrementFailCount(); }, {"continusFailCnt", "continusWinCnt"}},
        {"all items reset",
         [](GPUserData& d) { d.ResetAllItems(); },
         {"inGameItemHintCnt", "inGameItemShuffleCnt", "inGameItemUndoCnt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record per case, so the marks come from this one change alone.
        GPUserData data;
        c.change(data);
        EXPECT_EQ(data.GetChangedFields(), c.marked);
    }
}

TEST_F(GPUserDataTest, PowerUpCountsAndStreaks) {
    GPUserData data;
    // Using items is all or nothing: asking for 4 of 3 fails and leaves the 3 in place.
    EXPECT_FALSE(data.UseUndoItem(4));
    EXPECT_EQ(data.inGameItemUndoCnt(), 3);
    EXPECT_TRUE(data.UseUndoItem(3));
    EXPECT_EQ(data.inGameItemUndoCnt(), 0);
    // Adding takes negative amounts with no floor: 3 - 5 = -2.
    data.AddHintItem(-5); // unbounded
    EXPECT_EQ(data.inGameItemHintCnt(), -2);
    // The first call gives 3 + 2'147'483'000 = 2'147'483'003; the second would pass the largest
    // int and is held there.
    data.AddShuffleItem(2'147'483'000);
    data.AddShuffleItem(2'147'483'000); // held at the largest int, never wrapped
    EXPECT_EQ(data.inGameItemShuffleCnt(), 2'147'483'647);

    data.IncrementWinCount();
    data.IncrementWinCount();
    EXPECT_EQ(data.continusWinCnt(), 2);
    // A loss ends the winning streak as well as starting its own.
    data.IncrementFailCount();
    EXPECT_EQ(data.continusWinCnt(), 0);
    EXPECT_EQ(data.continusFailCnt(), 1);
}

TEST_F(GPUserDataTest, ResetAllItemsEmptiesCountsAndTheGoldTree) {
    GPUserData data;
    data.SetGoldenTreeActPoint(5);
    data.SetGoldenTreeTodayWinCnt(4);
    data.SetGoldenTreeActOpen(true);
    data.SetGoldenTreeBoardId(2);
    data.SetGoldenTreeLastRank(3);
    data.SetGoldenTreeGroupId("g");
    data.ResetAllItems();
    EXPECT_EQ(data.inGameItemHintCnt() + data.inGameItemShuffleCnt() + data.inGameItemUndoCnt(), 0);
    EXPECT_EQ(data.goldenTreeActPoint(), 0);
    EXPECT_EQ(data.goldenTreeTodayWinCnt(), 0);
    EXPECT_FALSE(data.goldenTreeActOpen());
    EXPECT_EQ(data.goldenTreeBoardId(), -1);
    EXPECT_EQ(data.goldenTreeLastRank(), -1);
    EXPECT_EQ(data.goldenTreeGroupId(), "");

    // The full reset above cleared today's wins too; the gold-tree clearing alone leaves them.
    data.SetGoldenTreeTodayWinCnt(4);
    data.ClearAllGoldTreeData();
    EXPECT_EQ(data.goldenTreeTodayWinCnt(), 4); // cleared separately by the event rules
}

TEST_F(GPUserDataTest, PlayCountsPerLevelInFirstPlayOrder) {
    GPUserData data;
    data.IncrementLevelPlayCount(5);
    data.IncrementLevelPlayCount(2);
    data.IncrementLevelPlayCount(5);
    EXPECT_EQ(data.GetLevelPlayCount(5), 2);
    EXPECT_EQ(data.GetLevelPlayCount(2), 1);
    EXPECT_EQ(data.GetLevelPlayCount(9), 0);
    // Replaying level 5 raised its count without moving it behind level 2, and asking about level
    // 9 added no entry.
    EXPECT_EQ(data.levelPlayRecord(), (std::vector<LevelPlayRecord>{{5, 2}, {2, 1}}));
}

TEST_F(GPUserDataTest, WheelCountersResetAtTheFirstUseAfterFiveInTheMorning) {
    GPUserData data;
    // The record was made at noon on the 10th, so the clock goes back and the reset on the next
    // line stamps 05:30 on the 9th as the last one.
    apptest::PinnedClock::SetLocal(2024, 3, 9, 5, 30);
    data.ResetCircleAwardCounts();
    data.AddCircleAwardCount(2, 4);
    // Removes the marks of the preparation, so the marks seen later come from the daily reset.
    data.ClearChanges();

    // One second before the boundary. The calendar day has changed since the last reset, but the
    // wheel's day has not.
    apptest::PinnedClock::SetLocal(2024, 3, 10, 4, 59, 59);
    EXPECT_EQ(data.GetCircleAwardCount(2), 4);
    EXPECT_FALSE(data.HasChanges());

    apptest::PinnedClock::SetLocal(2024, 3, 10, 5, 0, 0);
    data.AddCircleAwardCount(6, 1); // no such slot, but the reset test still runs
    EXPECT_EQ(data.circleAwardCntList(), std::vector<int>(6, 0));
    // The refused slot adds no count, so these two marks come from the reset itself.
    EXPECT_EQ(data.GetChangedFields(), (std::vector<std::string>{"circleAwardCntList", "circleAwardLastResetTicks"}));
    EXPECT_EQ(data.circleAwardLastResetTicks(), eng::DateTime::UtcNow().Ticks());

    data.AddCircleAwardCount(0, 1);
    EXPECT_EQ(data.GetCircleAwardCount(0), 1);
    // An index outside the six slots reads as 0 and does not fail.
    EXPECT_EQ(data.GetCircleAwardCount(-1), 0);
}

TEST_F(GPUserDataTest, NeverResetWheelResetsOnFirstUse) {
    GPUserData data;
    // Zero ticks mean never reset, which is earlier than any 05:00 boundary, so the first read
    // already clears the counts.
    ASSERT_TRUE(data.LoadFromJson(R"({"_circleAwardCntList": [1,1,1,1,1,1], "_circleAwardLastResetTicks": 0})").ok());
    EXPECT_EQ(data.GetCircleAwardCount(0), 0);
}

TEST_F(GPUserDataTest, NextFiveInTheMorningIsTodayBeforeItAndTomorrowFromIt) {
    apptest::PinnedClock::SetLocal(2024, 3, 10, 4, 0, 0);
    EXPECT_EQ(GPUserData::GetNextDaily5AMLocal(), eng::DateTime::FromYmdHms(2024, 3, 10, 5));
    EXPECT_EQ(GPUserData::GetSecondsUntilNext5AM(), 3600);
    // 05:00 on the 10th at UTC+8 is 21:00 UTC on the 9th.
    EXPECT_EQ(GPUserData::GetNextDaily5AMUnixSeconds(),
              eng::DateTime::FromYmdHms(2024, 3, 9, 21, 0, 0, eng::DateTimeKind::Utc).ToUnixSeconds());

    // At exactly 05:00 the boundary counts as passed, so the next one is a full day away.
    apptest::PinnedClock::SetLocal(2024, 3, 10, 5, 0, 0);
    EXPECT_EQ(GPUserData::GetNextDaily5AMLocal(), eng::DateTime::FromYmdHms(2024, 3, 11, 5));
    apptest::PinnedClock::Advance(eng::TimeSpan::FromMilliseconds(1500));
    // 86'400 - 1.5 = 86'398.5 seconds, cut to whole seconds.
    EXPECT_EQ(GPUserData::GetSecondsUntilNext5AM(), 86'398); // truncated
}

TEST_F(GPUserDataTest, FirstDayWindowIsTheLocalDayOfTheFirstStart) {
    // A first start one minute before midnight: the window is the calendar day, not 24 hours, so
    // only 60 seconds remain.
    apptest::PinnedClock::SetLocal(2024, 3, 10, 23, 59, 0);
    GPUserData data;
    EXPECT_TRUE(data.IsWithinFirstDayWindow());
    data.IncrementVideoPlayFirstDay(0);
    EXPECT_FALSE(data.HasChanges());
    data.IncrementVideoPlayFirstDay(2);
    EXPECT_EQ(data.videoPlayCntFirstDay(), 2);
    EXPECT_EQ(data.GetFirstDayWindowStartLocal(), eng::DateTime::FromYmdHms(2024, 3, 10));
    EXPECT_EQ(data.GetFirstDayWindowEndLocal(), eng::DateTime::FromYmdHms(2024, 3, 11));
    EXPECT_EQ(data.GetSecondsUntilFirstDayEnd(), 60);

    // The end is exclusive; midnight itself is already outside.
    apptest::PinnedClock::SetLocal(2024, 3, 11, 0, 0, 0);
    EXPECT_FALSE(data.IsWithinFirstDayWindow());
    EXPECT_EQ(data.videoPlayCntFirstDay(), 0);
    data.IncrementVideoPlayFirstDay(1);
    // The stored count stays 2: outside the window the accessor answers 0 and the increment is
    // ignored, but nothing is erased.
    EXPECT_EQ(JsonOf(data)["_videoPlayCntFirstDay"], 2);
    EXPECT_EQ(data.GetSecondsUntilFirstDayEnd(), 0);

    GPUserData unchecked;
    // This record is made at the current pinned time and would be inside its own first day; only
    // the switch turns the answer to false.
    unchecked.SetShouldCheckNewUser(false);
    EXPECT_FALSE(unchecked.IsWithinFirstDayWindow());
}

TEST_F(GPUserDataTest, ResetKeepsNameAvatarAndAdSourceAndTheListInPlace) {
    GPUserData data;
    data.SetUsername("Mei");
    data.SetUserhead(7);
    data.SetAdsourceType(1);
    data.SetCoin(9);
    data.SetGoldenTreeBoardId(4);
    data.IncrementLevelPlayCount(3);
    // Taken before the reset on purpose: the list must be emptied in place, or this reference
    // would no longer be the record's list.
    std::vector<LevelPlayRecord>& shared = data.levelPlayRecord();
    // Another day, so the reset has to start a new first-day window and cannot pass by keeping the
    // old date.
    apptest::PinnedClock::SetLocal(2024, 4, 1, 8);
    data.Reset();
    EXPECT_EQ(data.username(), "Mei");
    EXPECT_EQ(data.userhead(), 7);
    EXPECT_EQ(data.adsourceType(), 1);
    EXPECT_EQ(data.coin(), 300);
    EXPECT_EQ(data.inGameItemHintCnt(), 3);
    EXPECT_EQ(data.goldenTreeBoardId(), -1);
    EXPECT_EQ(data.firstDayLocalDate(), 20240401);
    EXPECT_TRUE(shared.empty());
    EXPECT_EQ(&shared, &data.levelPlayRecord());
    EXPECT_FALSE(data.HasChanges());
}

TEST_F(GPUserDataTest, ChangedDataJsonNamesMarkedSavedFieldsButIdentityExtras) {
    GPUserData data;
    EXPECT_EQ(data.GetChangedDataJson(), "{}");
    data.SetCoin(12);
    data.SetNoAd(true);
    data.SetUsername("Mei");
    data.SetUserhead(4);
    data.SetAdsourceType(1);
    data.IncrementLevelPlayCount(2);
    const Json changed = ChangedOf(data);
    // Upload names have no leading underscore. Name, avatar and ad source were changed too but are
    // left out.
    EXPECT_EQ(changed,
              Json::parse(R"({"coin": 12, "noAd": true, "levelPlayRecord": [{"levelId": 2, "playCount": 1}]})"));

    data.ClearChanges();
    data.MarkAllAsChanged();
    // Even with everything marked, the upload carries 25 of the 31 saved fields; the wheel counts
    // are among those that stay local.
    EXPECT_EQ(ChangedOf(data).size(), 25u);
    EXPECT_FALSE(ChangedOf(data).contains("circleAwardCntList"));
}

TEST_F(GPUserDataTest, ClearingACaptureKeepsMarksMadeAfterIt) {
    GPUserData data;
    data.SetCoin(1);
    data.SetLevelNum(1);
    // Stands for the moment an upload starts: what is marked now is on its way.
    const GPUserData::ChangeMarks captured = data.CaptureChanges();
    data.SetCoin(2); // marked again after the capture
    data.SetTime(5); // new
    // Clears the level number only. The coin field was in the capture too, but was marked again
    // later, so clearing by name alone would lose the value 2.
    data.ClearChanges(captured);
    EXPECT_EQ(data.GetChangedFields(), (std::vector<std::string>{"coin", "time"}));
}
