// The generator's first half: the configuration text by streaks, its parse, and the level's tile sets.
#include "game/board/LevelGenFunc.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"
#include "game/board/TileData.h"

#include <gtest/gtest.h>

#include <map>

using board::LevelGenFunc;
using board::TileData;

namespace {

// Every streak column holds its own name, so the text returned tells which column was read; "D" is
// the row's default. Row id 5 serves level index 4.
cfg::Json StreakRow() {
    cfg::Json row = boardtest::LevelRow(5, "D");
    for (const char* key : {"win1", "win2", "win3", "win4", "fail1", "fail2", "fail3", "fail4", "nonetwork"}) {
        row[key] = key;
    }
    return row;
}

/// A generator over a one-level database; the layout has `cells` filled cells on two layers.
struct Generator {
    // db and env are declared before gen, whose initialiser reads both. The kinds argument is only
    // the size of the first collection; the others add 25 ordinary kinds, and the event kind
    // follows.
    explicit Generator(int cells = 12, board::LevelGenEnv envIn = {}, int kinds = 9)
        : db(board::LevelDatabase::Create({Layout(cells)}, boardtest::Kinds({kinds, 9, 9, 7}, true))),
          env(std::move(envIn)), gen(*db->GetLevel(0), nullptr, *db, env) {}

    // The bottom layer takes the odd cell: 12 cells split into 6 and 6, 5 into 2 and 3. The values
    // 7, 0 and "3_1" are what a test expects when a configuration text gives none.
    static board::LevelData Layout(int cells) {
        const int bottom = (cells + 1) / 2;
        board::LevelData level = boardtest::MakeLevel(
            {{std::string(static_cast<size_t>(cells - bottom), 'x')}, {std::string(static_cast<size_t>(bottom), 'x')}});
        level.elementsPerLevel = 7;
        level.easyHardValue = 0;
        level.sameColorListStr = "3_1";
        return level;
    }
    std::vector<const TileData*> KindsFrom(int first, int count) const {
        std::vector<const TileData*> kinds;
        for (int i = first; i < first + count; ++i) {
            kinds.push_back(db->GetTile(i));
        }
        return kinds;
    }

    std::unique_ptr<board::LevelDatabase> db;
    board::LevelGenEnv env;
    LevelGenFunc gen;
};

board::LevelGenEnv FullGame(int levelIndex, int wins, int fails) {
    board::LevelGenEnv env;
    env.fromStartScene = true;
    env.loadedLevelIndex = levelIndex;
    env.winStreak = wins;
    env.failStreak = fails;
    env.tables = boardtest::Tables(cfg::Json::array({StreakRow()}),
                                   cfg::Json::array({{{"id", 7}, {"sameColorList", "2_2,2_1"}}}));
    return env;
}

} // namespace

TEST(LevelGenFunc, ConfigurationTextFollowsTheStreaks) {
    struct Case {
        int wins, fails;
        const char* expected;
    };
    // Two wins give win1, 3 to 4 win2, 5 to 6 win3 and 7 or more win4; 1 to 2 fails give fail1, 3
    // to 4 fail2, 5 to 8 fail3 and 9 or more fail4. With 4 wins and 5 fails the wins decide, and a
    // single win without fails keeps the default.
    const Case cases[] = {{0, 0, "D"},     {1, 0, "D"},     {2, 0, "win1"},   {3, 0, "win2"},  {4, 5, "win2"},
                          {5, 0, "win3"},  {6, 0, "win3"},  {7, 0, "win4"},   {30, 0, "win4"}, {0, 1, "fail1"},
                          {0, 2, "fail1"}, {0, 3, "fail2"}, {-1, 4, "fail2"}, {0, 5, "fail3"}, {0, 8, "fail3"},
                          {0, 9, "fail4"}, {-2, 0, "D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " wins, " + std::to_string(c.fails) + " fails");
        Generator g(12, FullGame(4, c.wins, c.fails));
        EXPECT_EQ(g.gen.GetWinFailLevelCfg(), c.expected) << "a negative streak gives no text, then the default";
        EXPECT_FALSE(g.gen.GetLevelBNoNet());
    }
    // Seven wins would give win4, but abState 1 keeps the default. Outside the full game the text
    // is empty, although the table has the row.
    board::LevelGenEnv ab = FullGame(4, 7, 0);
    ab.abState = 1;
    EXPECT_EQ(Generator(12, ab).gen.GetWinFailLevelCfg(), "D");
    board::LevelGenEnv dev = FullGame(4, 2, 0);
    dev.fromStartScene = false;
    EXPECT_EQ(Generator(12, dev).gen.GetWinFailLevelCfg(), "");
    EXPECT_EQ(Generator(12, FullGame(7, 2, 0)).gen.GetWinFailLevelCfg(), "") << "no row for level 8";
}

TEST(LevelGenFunc, LostNetworkTakesTheNoNetworkTextAfterLevelThree) {
    struct Case {
        const char* name;
        int levelIndex;
        bool noAd;
        bool expectNoNet;
    };
    const Case cases[] = {
        {"level index 3", 3, false, false}, {"level index 4", 4, false, true}, {"no-ads owned", 4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board::LevelGenEnv env = FullGame(4, 2, 0);
        env.loadedLevelIndex = c.levelIndex;
        env.noAd = c.noAd;
        env.loseNet = true;
        Generator g(12, env);
        const std::string text = g.gen.GetWinFailLevelCfg();
        EXPECT_EQ(g.gen.GetLevelBNoNet(), c.expectNoNet);
        // The table only has the row for index 4, so the text is compared there alone and index 3
        // checks just the flag. Two wins make win1 the text when the network text is not taken.
        if (c.levelIndex == 4) {
            EXPECT_EQ(text, c.expectNoNet ? "nonetwork" : "win1");
        }
    }
}

TEST(LevelGenFunc, ListTextsTakeNumberHardnessAndStrategyRow) {
    struct Case {
        const char* text;
        int number, easyHard;
        const char* strategy;
    };
    // Empty fields are dropped, so in "20,,1" the 1 becomes the second field, and blanks around a
    // field are ignored. The third field is a row id: 7 exists and gives "2_2,2_1", while 99 does
    // not and leaves the layout's "3_1". Fields after the third have no effect.
    const Case cases[] = {
        {"20,1", 20, 1, "3_1"},
        {"20,,1", 20, 1, "3_1"},
        {" 20 , 1 , 7 ", 20, 1, "2_2,2_1"},
        {"9,0,99", 9, 0, "3_1"},
        {"", 7, 0, "3_1"},
        {"5", 5, 0, "3_1"},
        {"6,1,7,more,fields", 6, 1, "2_2,2_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Generator g(12, FullGame(4, 0, 0));
        EXPECT_TRUE(g.gen.ParseDynamicConfig(c.text));
        EXPECT_EQ(g.gen.GetMaxPieceNumber(), c.number);
        EXPECT_EQ(g.gen.GetDynamicData().easyHardValue, c.easyHard);
        EXPECT_EQ(g.gen.GetDynamicData().sameColorStr, c.strategy);
        EXPECT_EQ(g.gen.GetDynamicCfgStr(), c.text);
    }
    Generator g(12, FullGame(4, 0, 0));
    eng::LogCapture log;
    // A third field that is no number is logged and the layout's strategy stays, but the parse
    // still succeeds. A word as first or second field makes it fail, as the malformed texts below
    // show.
    EXPECT_TRUE(g.gen.ParseDynamicConfig("6,0,abc"));
    EXPECT_TRUE(log.Contains("ToInt Failed! —— abc"));
    EXPECT_EQ(g.gen.GetDynamicData().sameColorStr, "3_1");
}

TEST(LevelGenFunc, JsonTextStartsFromANewRecordAndKeepsNoText) {
    Generator g(12, FullGame(4, 0, 0));
    EXPECT_TRUE(g.gen.ParseDynamicConfig(R"({"sameColorStr":",2_1","number":19})"));
    EXPECT_EQ(g.gen.GetMaxPieceNumber(), 19);
    EXPECT_EQ(g.gen.GetDynamicData().easyHardValue, 0) << "a missing key keeps a new record's value";
    EXPECT_EQ(g.gen.GetDynamicData().sameColorStr, ",2_1");
    EXPECT_TRUE(g.gen.GetDynamicCfgStr().empty());
}

TEST(LevelGenFunc, MalformedTextsAreLoggedAndTheLayoutsValuesKept) {
    // The texts are an unclosed object, a number of the wrong type, a word as first and as second
    // field, and an array where an object is needed.
    for (const char* text : {"{\"number\": 5", "{\"number\":\"five\"}", "eight,0,1", "8,hard", "[\"number\"]"}) {
        SCOPED_TRACE(text);
        Generator g(12, FullGame(4, 0, 0));
        eng::LogCapture log;
        EXPECT_FALSE(g.gen.ParseDynamicConfig(text));
        EXPECT_TRUE(log.Contains("malformed configuration text"));
        EXPECT_EQ(g.gen.GetMaxPieceNumber(), 7);
        EXPECT_EQ(g.gen.GetDynamicData().sameColorStr, "3_1");
        EXPECT_TRUE(g.gen.GetDynamicCfgStr().empty());
        EXPECT_FALSE(LevelGenFunc::IsWellFormedConfig(text));
    }
}

TEST(LevelGenFunc, SetsGoFirstToEveryKindThenEvenly) {
    struct Case {
        const char* name;
        int cells, kinds;
        std::map<int, int> setsPerCount; ///< how many kinds get n sets
    };
    // Three cells make a set. 48 cells give 16 sets, so 4 of 20 kinds get none; 60 give 20 sets,
    // two for each of 8 kinds and a third for 4 of them. Two cells still give one set.
    const Case cases[] = {
        {"more kinds than sets", 48, 20, {{1, 16}}},
        {"more sets than kinds", 60, 8, {{2, 4}, {3, 4}}},
        {"exactly one set each", 24, 8, {{1, 8}}},
        {"fewer than one set", 2, 5, {{1, 1}}},
    };
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            eng::Random::Seed(seed);
            Generator g(c.cells);
            const auto kinds = g.KindsFrom(0, c.kinds);
            const auto sets = g.gen.PrepareInitialTiles(kinds);
            std::map<const TileData*, int> perKind;
            for (const TileData* kind : sets) {
                ++perKind[kind];
            }
            std::map<int, int> setsPerCount;
            for (const auto& [kind, n] : perKind) {
                ++setsPerCount[n];
            }
            EXPECT_EQ(setsPerCount, c.setsPerCount);
            // The sets run out along the list, so it is kinds 16 to 19 that go without.
            if (c.cells == 48) {
                for (const auto& [kind, n] : perKind) {
                    EXPECT_LT(kind->index, 16) << "the first 16 kinds";
                }
            }
        }
    }
}

TEST(LevelGenFunc, EventKindMakesTwoSetsOfTheCells) {
    board::LevelGenEnv env;
    env.inGoldenActivity = true;
    Generator g(24, env);
    std::vector<const TileData*> kinds = g.KindsFrom(0, 3);
    // The event kind stands second in the list, so its share cannot come from being first. Of the
    // 8 sets in 24 cells it gets 2, and the other three kinds share 6.
    kinds.insert(kinds.begin() + 1, g.db->GetTile(TileData::GoldenActivityTileIdx));
    const auto sets = g.gen.PrepareInitialTiles(kinds);
    ASSERT_EQ(sets.size(), 8u);
    EXPECT_EQ(std::count(sets.begin(), sets.end(), g.db->GetTile(TileData::GoldenActivityTileIdx)), 2);
}
