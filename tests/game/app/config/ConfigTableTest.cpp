// A table's rows in file order, its map by id and its load failures.
#include "game/app/config/TbCSVRobotNameCfg.h"
#include "game/app/config/TbLevelAdReward.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using cfg::Json;
using cfg::Game::TbCSVRobotNameCfg;

// Builds a table from the text and returns the load error. The text has to be valid JSON, because
// a syntax error raised by the parser is not a ConfigError and would escape.
std::string LoadFailure(const std::string& text) {
    try {
        const TbCSVRobotNameCfg table(Json::parse(text));
    } catch (const cfg::ConfigError& error) {
        return error.what();
    }
    return "no failure";
}

} // namespace

// The ids 5, 2, 9 are unsorted, so a table that reordered its rows by id would fail both the list
// checks and the key check.
TEST(ConfigTable, KeepsFileOrderAndFindsRowsById) {
    const TbCSVRobotNameCfg table(Json::parse(
        R"([{"id": 5, "playerName": "Ann"}, {"id": 2, "playerName": "Bob"}, {"id": 9, "playerName": "Cy"}])"));
    ASSERT_EQ(table.DataList().size(), 3u);
    EXPECT_EQ(table.DataList()[0]->Id(), 5);
    EXPECT_EQ(table.DataList()[1]->Id(), 2);
    EXPECT_EQ(table.DataList()[2]->Id(), 9);
    // Compares addresses: a lookup must hand out the very row that the list holds, not an equal
    // copy.
    EXPECT_EQ(&table.Get(2), table.DataList()[1].get());
    EXPECT_EQ(&table[9], table.DataList()[2].get());
    EXPECT_EQ(table.GetOrDefault(5)->PlayerName(), "Ann");
    ASSERT_EQ(table.DataMap().Size(), 3u);
    EXPECT_EQ(*table.DataMap().Find(2), table.DataList()[1]);
    EXPECT_EQ(table.DataMap().Keys(), (std::vector<int>{5, 2, 9}));
}

// The absent ids lie below, between and above the present ones: -2, 0 and 7 against -1 and 3. The
// id -1 is an ordinary key here, not a mark for "none".
TEST(ConfigTable, AbsentIdsGiveNoneOrRaise) {
    const TbCSVRobotNameCfg table(Json::parse(R"([{"id": -1, "playerName": "Neg"}, {"id": 3, "playerName": "C"}])"));
    EXPECT_EQ(table.GetOrDefault(0), nullptr);
    EXPECT_EQ(table.GetOrDefault(-2), nullptr);
    EXPECT_EQ(table.GetOrDefault(7), nullptr);
    EXPECT_EQ(table.GetOrDefault(-1)->PlayerName(), "Neg");
    try {
        (void)table.Get(7);
        // Reached only when Get returns normally, since a throw jumps straight to the handler.
        FAIL() << "Get of an absent id must raise";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "config table game_tbcsvrobotnamecfg: no row with id 7");
    }
    // Unlike the operator of std::map, the brackets do not add a row for an absent id.
    EXPECT_THROW((void)table[0], std::out_of_range);
}

TEST(ConfigTable, AnEmptyArrayIsATableWithoutRows) {
    const cfg::Game::TbLevelAdReward table(Json::array());
    EXPECT_TRUE(table.DataList().empty());
    EXPECT_TRUE(table.DataMap().Empty());
    EXPECT_EQ(table.GetOrDefault(1), nullptr);
    EXPECT_THROW((void)table.Get(1), std::out_of_range);
}

// Row numbers in the messages count from 1, also for the earlier row of a repeated id. In the last
// case 4.5 is cut to 4 before the ids are compared, so row 2 collides with row 1 although the JSON
// numbers differ.
TEST(ConfigTable, FailuresNameTheRowAndTheField) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"object at the top", R"({"id": 1, "playerName": "A"})",
         "config table game_tbcsvrobotnamecfg: the top level is not an array"},
        {"row that is no object", R"([{"id": 1, "playerName": "A"}, "B"])",
         "config table game_tbcsvrobotnamecfg, row 2: row is not an object"},
        {"id in quotes", R"([{"id": "7", "playerName": "A"}])",
         "config table game_tbcsvrobotnamecfg, row 1: field id is not a number"},
        {"absent field", R"([{"id": 1, "playerName": "A"}, {"id": 2}])",
         "config table game_tbcsvrobotnamecfg, row 2: field playerName is missing"},
        {"repeated id", R"([{"id": 4, "playerName": "A"}, {"id": 5, "playerName": "B"}, {"id": 4, "playerName": "C"}])",
         "config table game_tbcsvrobotnamecfg, row 3: field id 4 repeats row 1"},
        {"ids equal once truncated", R"([{"id": 4, "playerName": "A"}, {"id": 4.5, "playerName": "B"}])",
         "config table game_tbcsvrobotnamecfg, row 2: field id 4 repeats row 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFailure(c.text), c.message);
    }
}
