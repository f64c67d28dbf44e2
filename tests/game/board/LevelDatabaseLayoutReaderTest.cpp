// The quick layout reader: the same record as the JSON path for what it takes, and the JSON path for the rest.
#include "game/board/LevelDatabaseLayoutReader.h"

#include "engine/data/Files.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDataJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using board::LevelDatabaseLayoutReader;
using board::LevelDataJson;

namespace {

/// What the JSON path makes of the text: the record written back as JSON, or its failure.
std::string ThroughJson(const std::string& text) {
    const auto parsed = eng::json::Parse(text);
    if (!parsed.ok()) {
        return "parse failure";
    }
    const auto level = LevelDataJson::Read(parsed.value(), "L");
    return level.ok() ? eng::json::Dump(LevelDataJson::Write(level.value())) : "failure: " + level.error();
}

std::string Written(const board::LevelData& level) {
    return eng::json::Dump(LevelDataJson::Write(level));
}

} // namespace

TEST(LevelDatabaseLayoutReader, EveryShippedLayoutReadsQuicklyToTheRecordTheJsonPathMakes) {
    const std::filesystem::path folder = boardtest::ShippedAssetsRoot() / "GameRes" / "Levels" / "Layouts";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = eng::files::ReadAll(entry.path()).value_or("");
        const std::optional<board::LevelData> quick = LevelDatabaseLayoutReader::Read(text);
        ASSERT_TRUE(quick) << "the layout tool's files take the quick path";
        EXPECT_EQ(Written(*quick), ThroughJson(text));
        ++count;
    }
    EXPECT_EQ(count, 1100);
}

TEST(LevelDatabaseLayoutReader, TakesPlainVariantsAndReadsThemAsTheJsonPathDoes) {
    const std::string rows = R"({"rows":["0.1","234"],"deltaX":0.5,"deltaY":-1},{"rows":["0000","0000","0000"]})";
    const std::string cases[] = {
        R"({"layers":[)" + rows + "]}",
        "\n\t{ \"layers\" : [ " + rows + " ] ,\r\n \"coinsReward\" : 35 }  \n",
        R"({"coinsReward":-7,"layers":[)" + rows + R"(],"showLayerScale":1e-1,"showLayerDeltaX":2,"showLayerDeltaY":-0.25E+1})",
        R"({"layers":[)" + rows + R"(],"timer":{"value":90,"enabled":true},"useInRandomizer":true,"editorNote":"a b"})",
        R"({"layers":[)" + rows + R"(],"sameColorListStr":"3_3|2_1","elementsPerLevel":2147483647,"easyHardValue":0})",
        R"({"layers":[)" + rows + R"(],"bottomLayerWidth":-2147483648,"timer":{}})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const std::optional<board::LevelData> quick = LevelDatabaseLayoutReader::Read(text);
        ASSERT_TRUE(quick);
        EXPECT_EQ(Written(*quick), ThroughJson(text));
    }
}

TEST(LevelDatabaseLayoutReader, LeavesEverythingElseToTheJsonPath) {
    const std::string rows = R"({"rows":["0"]},{"rows":["00"]})";
    const std::string layers = R"("layers":[)" + rows + "]";
    const std::string cases[] = {
        "",
        "[]",
        "{}",
        "{" + layers + "} x",
        "{" + layers + "," + layers + "}",                      // a key twice
        "{" + layers + R"(,"extra":1})",                        // a key the record lacks
        R"({"layers":[{"rows":["0"],"note":1},{"rows":["00"]}]})", // a layer key it lacks
        R"({"layers":[{"rows":["0"]}]})",                       // one layer
        R"({"layers":[{"rows":["0"]},{"rows":["00","0"]}]})",   // a row off its grid
        R"({"layers":[{"rows":["z"]},{"rows":["00"]}]})",       // an unknown cell
        R"({"layers":[{"rows":["\u0030"]},{"rows":["00"]}]})",  // an escape
        R"({"layers":[{},{"rows":["00"]}]})",                   // a layer without rows
        "{" + layers + R"(,"editorNote":"caf\u00e9"})",
        "{" + layers + ",\"editorNote\":\"caf\xc3\xa9\"}",      // beyond ASCII
        "{" + layers + R"(,"coinsReward":1.0})",                // a fraction in an integer field
        "{" + layers + R"(,"coinsReward":2147483648})",         // beyond int
        "{" + layers + R"(,"coinsReward":012})",                // a leading zero
        "{" + layers + R"(,"coinsReward":"12"})",
        "{" + layers + R"(,"showLayerScale":1e39})",            // beyond float
        "{" + layers + R"(,"showLayerScale":.5})",
        "{" + layers + R"(,"useInRandomizer":1})",
        "{" + layers + R"(,"timer":{"value":1,"value":2}})",
        "{" + layers + R"(,"timer":[]})",
        "{" + layers + ",}",
        "{" + layers,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LevelDatabaseLayoutReader::Read(text));
    }
}
