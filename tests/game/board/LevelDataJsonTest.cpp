// Layout files: cells as characters, a round trip of every field, and errors that name the place.
#include "game/board/LevelDataJson.h"

#include "game/board/BoardTestUtil.h"

#include <gtest/gtest.h>

using board::LevelDataJson;
using eng::json::Json;

namespace {

// Checks the conversion between layout records and JSON in both directions. The helper wraps rows
// of cell characters, top layer first, into an object that holds only layers, which the tests pass
// to Read. The round trip starts from a built record instead and goes through Write, Read and
// Write again. Read answers with either a record or an error text, so ok() is checked before one
// of them is taken.
Json Layout(std::vector<std::vector<std::string>> layersTopFirst) {
    Json layers = Json::array();
    for (const auto& rows : layersTopFirst) {
        layers.push_back(Json{{"rows", rows}});
    }
    return Json{{"layers", layers}};
}

} // namespace

// Values such as 9 elements and 30 coins differ from a new layout's 8 and 20, so a field that Read
// dropped would fall back and make the second Write differ. The characters 1 to 9 and a to d give
// every cell effect from 1 to 13 a place.
TEST(LevelDataJson, RoundTripKeepsEveryFieldAndEffect) {
    board::LevelData level = boardtest::MakeLevel({{"1.2", "34."}, {"x5x.", "6789", "abcd"}});
    level.layers[0].deltaX = 0.5f;
    level.bottomLayerWidth = 4;
    level.useInRandomizer = true;
    level.elementsPerLevel = 9;
    level.coinsReward = 30;
    level.sameColorListStr = "3_1|2_2,2_1";
    level.easyHardValue = 1;
    level.editorNote = "note";
    level.timer = {true, 90};
    level.showLayerScale = 0.9f;
    level.showLayerDeltaY = -0.25f;
    const Json written = LevelDataJson::Write(level);
    EXPECT_EQ(written["layers"][1]["rows"][2], "abcd");
    const auto read = LevelDataJson::Read(written, "mem");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(LevelDataJson::Write(read.value()), written);
    EXPECT_EQ(read.value().layers[1].rows[0].cells[1].Effect, board::TileEffectType::GoldenTree);
}

TEST(LevelDataJson, MissingValuesKeepThoseOfANewLayout) {
    const auto read = LevelDataJson::Read(Layout({{"00"}, {"000"}}), "mem");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().elementsPerLevel, 8);
    EXPECT_EQ(read.value().coinsReward, 20);
    EXPECT_FLOAT_EQ(read.value().showLayerScale, 1.0f);
    // The character 0 stands for a filled cell, not an empty one: 2 in the top layer and 3 in the
    // bottom one make 5.
    EXPECT_EQ(read.value().GetAmountOfFilledCells(), 5);
}

TEST(LevelDataJson, BadLayoutsFailNamingTheFileAndThePlace) {
    struct Case {
        const char* name;
        Json json;
        const char* reason;
    };
    Json badField = Layout({{"0"}, {"0"}});
    badField["elementsPerLevel"] = "eight";
    Json badDelta = Layout({{"0"}, {"0"}});
    badDelta["layers"][0]["deltaX"] = "left";
    // The grid cases use three layers because layer 0 then takes its size from the bottom layer:
    // with a bottom of 2 x 2, its second row of one cell is too short.
    const Case cases[] = {
        {"one layer", Layout({{"000"}}), "f.json: a layout needs at least two layers, it has 1"},
        {"unknown cell", Layout({{"0x"}, {"000"}}), "f.json: layer 0, row 0, column 1: unknown cell 'x'"},
        {"effect past the last type", Layout({{"0e"}, {"000"}}), "unknown cell 'e'"},
        {"row too short for the grid", Layout({{"00", "0"}, {"000", "000"}, {"00", "00"}}),
         "layer 0, row 1: 1 cells, its grid has 2"},
        {"rows missing for the grid", Layout({{"000"}, {"00", "00"}, {"000", "000"}}),
         "layer 0: 1 rows, its grid has 2"},
        {"bottom layer without rows", Layout({{"0"}, {}}), "layer 1: a bottom layer has no rows"},
        {"a field of the wrong kind", badField, "f.json: field elementsPerLevel is not an integer"},
        {"a layer field of the wrong kind", badDelta, "layer 0: field deltaX is not a number"},
        {"not an object", Json::array(), "f.json: the layout is not an object"},
        {"a row that is no text", Json{{"layers", {{{"rows", {1}}}, {{"rows", {"0"}}}}}}, "layer 0, row 0: not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = LevelDataJson::Read(c.json, "f.json");
        ASSERT_FALSE(read.ok());
        // The reason may sit anywhere in the error, so some cases leave out the file name.
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
    }
}
