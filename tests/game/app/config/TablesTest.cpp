// The registry: load order, and whole-load failures on broken table files.
#include "game/app/config/Tables.h"

#include "engine/core/Log.h"
#include "game/app/config/ConfigFiles.h"
#include "game/app/config/ConfigTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using cfg::Json;

// Constructing the registry is the whole load, so this builds one and turns the outcome into text
// the tests can compare. A ConfigError gives its message. A load that succeeds gives "no failure",
// which equals none of the messages expected below, so an unexpected success also fails the test.
// Other exception types are not caught and reach the test itself.
std::string LoadFailure(const cfg::Tables::Loader& loader) {
    try {
        const cfg::Tables tables(loader);
    } catch (const cfg::ConfigError& error) {
        return error.what();
    }
    return "no failure";
}

/// Rewrites one shipped file in the folder through an edit of its document.
void EditTable(const cfgtest::TempFolder& folder, const std::string& fileName, const std::function<void(Json&)>& edit) {
    // The document is parsed, edited and written back whole, so the file stays valid JSON and the
    // failure has to come from the row and field checks, not from the parser. The path needs the
    // .json ending, while Write takes the bare table name.
    Json document = cfgtest::ReadJson(folder.Path() / (fileName + ".json"));
    edit(document);
    folder.Write(fileName, document.dump(2));
}

} // namespace

TEST(Tables, LoadsTheTwelveFilesInOrder) {
    std::vector<std::string> asked;
    const cfg::Tables::Loader shipped = cfg::FolderLoader(cfgtest::ShippedConfigFolder());
    // The wrapper notes each name before passing the request on, so asked keeps the order of the
    // requests, and a file requested twice would show up as an extra entry.
    const cfg::Tables tables([&](const std::string& name) {
        asked.push_back(name);
        return shipped(name);
    });
    const std::vector<std::string> expected = {
        "game_tbgameleveconfig",      "game_tbgameleveltilescfg",      "game_tbpayproductcfg",
        "game_tbgamebgshow",          "game_tblevelpasscfg",           "game_tbshopcfg",
        "game_tbshopcoinshowcfg",     "game_tbactivitycircleawardcfg", "game_tbgoldmahjongrankawardcfg",
        "game_tbgoldmahjongrobotcfg", "game_tbcsvrobotnamecfg",        "game_tbleveladreward",
    };
    // The order is pinned twice, once as the requests really made and once as FILE_NAMES lists
    // them, so a table added to one but not the other fails here.
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(std::vector<std::string>(cfg::Tables::FILE_NAMES.begin(), cfg::Tables::FILE_NAMES.end()), expected);
    EXPECT_FALSE(tables.TbLevelAdReward().DataList().empty());
}

TEST(Tables, AFailedFileStopsTheLoadAtOnce) {
    std::vector<std::string> asked;
    // An empty optional is how a loader reports a missing file; the registry adds the name it had
    // asked for to the message.
    const std::string message = LoadFailure([&](const std::string& name) -> std::optional<Json> {
        asked.push_back(name);
        return std::nullopt;
    });
    EXPECT_EQ(message, "config table game_tbgameleveconfig: the file is missing");
    // One recorded name shows that the other eleven files are not requested after the first
    // failure.
    EXPECT_EQ(asked, std::vector<std::string>{"game_tbgameleveconfig"});
}

TEST(Tables, BrokenFilesFailWithTheFileRowAndField) {
    struct Case {
        const char* what;
        std::function<void(const cfgtest::TempFolder&)> breakIt;
        std::string message;
    };
    // Rows in the messages count from 1 while the JSON indexes count from 0, so an edit of d[2] is
    // reported as row 3. The repeated-id case appends a copy of the first row and expects it at
    // row 4, which relies on the shipped table having three rows.
    const std::vector<Case> cases = {
        {"missing file",
         [](const cfgtest::TempFolder& f) { std::filesystem::remove(f.Path() / "game_tbleveladreward.json"); },
         "config table game_tbleveladreward: the file is missing"},
        {"not JSON", [](const cfgtest::TempFolder& f) { f.Write("game_tbshopcfg", R"([{"id": 1,])"); },
         "config table game_tbshopcfg: not valid JSON"},
        {"text that is no UTF-8",
         [](const cfgtest::TempFolder& f) {
             // The byte 0xff cannot occur in UTF-8, so the text is refused although its brackets
             // and quotes match. An ordinary literal is used because a raw one would keep the
             // escape as four plain characters.
             f.Write("game_tbcsvrobotnamecfg", "[{\"id\": 1, \"playerName\": \"\xff\"}]");
         },
         "config table game_tbcsvrobotnamecfg: not valid JSON"},
        {"empty file", [](const cfgtest::TempFolder& f) { f.Write("game_tbgamebgshow", ""); },
         "config table game_tbgamebgshow: not valid JSON"},
        {"number too large for a double",
         [](const cfgtest::TempFolder& f) { f.Write("game_tblevelpasscfg", R"([{"id": 1e99999}])"); },
         "config table game_tblevelpasscfg: not valid JSON"},
        {"not an array", [](const cfgtest::TempFolder& f) { f.Write("game_tbpayproductcfg", R"({"id": 1001})"); },
         "config table game_tbpayproductcfg: the top level is not an array"},
        {"wrong kind",
         [](const cfgtest::TempFolder& f) { EditTable(f, "game_tbshopcfg", [](Json& d) { d[2]["award"] = "4,100"; }); },
         "config table game_tbshopcfg, row 3: field award is not a list"},
        {"absent field",
         [](const cfgtest::TempFolder& f) {
             EditTable(f, "game_tbshopcoinshowcfg", [](Json& d) { d[1].erase("icon"); });
         },
         "config table game_tbshopcoinshowcfg, row 2: field icon is missing"},
        {"list element of the wrong kind",
         [](const cfgtest::TempFolder& f) {
             // Positions inside a list stay zero-based in the message, unlike rows: element 1 of
             // the first row is reported as row 1, poolArr[1].
             EditTable(f, "game_tbactivitycircleawardcfg", [](Json& d) { d[0]["poolArr"][1] = "1"; });
         },
         "config table game_tbactivitycircleawardcfg, row 1: field poolArr[1] is not a number"},
        {"repeated id",
         [](const cfgtest::TempFolder& f) { EditTable(f, "game_tbleveladreward", [](Json& d) { d.push_back(d[0]); }); },
         "config table game_tbleveladreward, row 4: field id 1 repeats row 1"},
        {"row that is no object",
         [](const cfgtest::TempFolder& f) { EditTable(f, "game_tbcsvrobotnamecfg", [](Json& d) { d[5] = "Bob"; }); },
         "config table game_tbcsvrobotnamecfg, row 6: row is not an object"},
        {"case of a key",
         [](const cfgtest::TempFolder& f) {
             EditTable(f, "game_tbgameleveconfig", [](Json& d) {
                 // Copying the value before the erase keeps it in the row under another spelling,
                 // so the case shows that keys are matched by exact case.
                 d[41]["difficulty"] = d[41]["Difficulty"];
                 d[41].erase("Difficulty");
             });
         },
         "config table game_tbgameleveconfig, row 42: field Difficulty is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases delete or overwrite shipped files, so each one starts from a new folder
        // and a new copy, and no damage carries over to the next case.
        const cfgtest::TempFolder folder;
        folder.CopyShipped();
        c.breakIt(folder);
        const std::string message = LoadFailure(cfg::FolderLoader(folder.Path()));
        // The start of the message is compared, which leaves room for further detail after the
        // expected text. A message shorter than expected simply compares unequal, and the full
        // text is printed on a mismatch.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
}

TEST(Tables, AMissingFileIsLoggedByName) {
    const cfgtest::TempFolder folder;
    folder.CopyShipped();
    std::filesystem::remove(folder.Path() / "game_tbleveladreward.json");
    eng::LogCapture log;
    EXPECT_EQ(LoadFailure(cfg::FolderLoader(folder.Path())), "config table game_tbleveladreward: the file is missing");
    // Besides the error returned to the caller, the missing file must leave exactly one Info line.
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "game_tbleveladreward missing."), 1);
}
