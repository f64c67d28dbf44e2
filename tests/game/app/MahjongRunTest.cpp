// Runs the built game headless as a player's machine would, and checks what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/TestFolder.h"
#include "game/GameProcess.h"
#include "game/app/RecoverLevelData.h"

using app::RecoverLevelData;

namespace {

namespace fs = std::filesystem;

using gametest::FindGame;

/// Runs the game headless (or, without dummyVideo, with no video driver named) and returns its exit status.
int RunProgram(const fs::path& binary, std::vector<std::string> args, const fs::path& logFile,
               bool dummyVideo = true, std::chrono::milliseconds killAfter = std::chrono::milliseconds(0)) {
    return gametest::RunGame(binary, {.args = std::move(args), .dummyVideo = dummyVideo, .killAfter = killAfter},
                             logFile);
}

} // namespace

TEST(MahjongRun, FiveHeadlessSecondsExitCleanlyAndLeaveTheVersionsInThePreferences) {
    const std::optional<fs::path> binary = FindGame();
    if (!binary) {
        GTEST_SKIP() << "the mahjong binary is not built";
    }
    eng::test::TestFolder folder;
    const fs::path data = folder / "data";
    const int status =
        RunProgram(*binary, {"--headless", "--seconds", "5", "--data-dir", data.string()}, folder / "run.log");
    const std::string log = eng::files::ReadAll(folder / "run.log").value_or("");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("InitializeAsync4"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped after 300 frames"), std::string::npos) << log;

    const std::optional<std::string> prefs = eng::files::ReadAll(data / "prefs.json");
    ASSERT_TRUE(prefs) << log;
    const eng::Result<eng::json::Json> parsed = eng::json::Parse(*prefs);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_TRUE(parsed.value().contains("APP_VERSION")) << *prefs;
    ASSERT_TRUE(parsed.value().contains("RES_VERSION")) << *prefs;
    EXPECT_TRUE(parsed.value()["APP_VERSION"].is_number_integer());
    EXPECT_TRUE(parsed.value()["RES_VERSION"].is_string());

    // A second start finds the file and leaves it as it was.
    ASSERT_EQ(RunProgram(*binary, {"--headless", "--frames", "30", "--data-dir", data.string()}, folder / "again.log"),
              0);
    EXPECT_EQ(eng::files::ReadAll(data / "prefs.json"), prefs);
}

namespace {

/// The "level <index> <won|lost>" lines of a log, in order.
std::vector<std::string> LevelLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        const std::size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        if (line.rfind("level ", 0) == 0) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

/// The levels won by the save in the folder: 0 without a save yet, -1 for a save that does not parse.
int LevelNum(const fs::path& data) {
    if (!fs::exists(data / "Mahjong001.json")) {
        return 0;
    }
    const auto parsed = eng::json::Parse(eng::files::ReadAll(data / "Mahjong001.json").value_or("{}"));
    return parsed.ok() && parsed.value().contains("_levelNum") ? parsed.value()["_levelNum"].get<int>() : -1;
}

} // namespace

TEST(MahjongRun, AutoplayBootsIntoTheGameWinsLevelsInTurnAndASecondRunGoesOnFromThere) {
    const std::optional<fs::path> binary = FindGame();
    if (!binary) {
        GTEST_SKIP() << "the mahjong binary is not built";
    }
    eng::test::TestFolder folder;
    const fs::path data = folder / "data";
    ASSERT_EQ(RunProgram(*binary, {"--headless", "--autoplay", "--seconds", "60", "--data-dir", data.string()},
                         folder / "first.log"),
              0);
    const std::string first = eng::files::ReadAll(folder / "first.log").value_or("");
    const std::vector<std::string> lines = LevelLines(first);
    ASSERT_GE(lines.size(), 2u) << first;
    int won = 0;
    for (const std::string& line : lines) {
        const bool isWin = line.ends_with(" won");
        EXPECT_TRUE(isWin || line.ends_with(" lost")) << line;
        EXPECT_EQ(line.substr(0, line.rfind(' ')), "level " + std::to_string(won)) << "a win moves on, a loss replays";
        won += isWin ? 1 : 0;
    }
    EXPECT_EQ(LevelNum(data), won);
    EXPECT_EQ(first.find("[error]"), std::string::npos) << first;
    EXPECT_EQ(first.find("[warning]"), std::string::npos) << first;

    if (fs::exists(data / "RecoverLevelData.json")) { // none when the run stopped on the complete page
        const auto snapshot = eng::json::Parse(eng::files::ReadAll(data / "RecoverLevelData.json").value_or(""));
        ASSERT_TRUE(snapshot.ok());
        EXPECT_EQ(snapshot.value().value("LevelIndex", -1), won) << "the run stopped inside the next level";
    }

    ASSERT_EQ(RunProgram(*binary, {"--headless", "--autoplay", "--seconds", "300", "--data-dir", data.string()},
                         folder / "second.log"),
              0);
    const std::vector<std::string> again = LevelLines(eng::files::ReadAll(folder / "second.log").value_or(""));
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front().substr(0, again.front().rfind(' ')), "level " + std::to_string(won));
}

TEST(MahjongRun, TheWindowModeWithoutADisplayStopsAtOnceNamingHeadless) {
    const std::optional<fs::path> binary = FindGame();
    if (!binary) {
        GTEST_SKIP() << "the mahjong binary is not built";
    }
    eng::test::TestFolder folder;
    const int status = RunProgram(*binary, {"--seconds", "1", "--data-dir", (folder / "data").string()},
                                  folder / "window.log", false);
    EXPECT_NE(status, 0);
    EXPECT_NE(eng::files::ReadAll(folder / "window.log").value_or("").find("--headless"), std::string::npos);
}

namespace {

/// The line a resumed run logs for the snapshot in the folder, or none without a snapshot of the level to play
/// next (a kill between a win's save and the snapshot's clearing leaves one of the level won, which is not resumed).
std::optional<std::string> ResumeLine(const fs::path& data, int nextLevel) {
    const std::optional<std::string> text = eng::files::ReadAll(data / RecoverLevelData::saveFileName);
    if (!text) {
        return std::nullopt;
    }
    const eng::Result<RecoverLevelData> snapshot = RecoverLevelData::FromJson(*text);
    if (!snapshot.ok() || !snapshot.value().IsValid()) {
        ADD_FAILURE() << "the snapshot is whole after the kill: " << *text;
        return std::nullopt;
    }
    const RecoverLevelData& s = snapshot.value();
    if (s.LevelIndex != nextLevel) {
        return std::nullopt;
    }
    return "resumed level " + std::to_string(s.LevelIndex) + ": " + std::to_string(s.AllTileDataList.size()) +
           " board tiles, " + std::to_string(s.DockTileIndices.size()) + " dock tiles, digest " + s.BoardDigest();
}

} // namespace

TEST(MahjongRun, ARunKilledMidPlayLeavesWholeFilesAndTheNextRunResumesTheExactBoardItWasIn) {
    const std::optional<fs::path> binary = FindGame();
    if (!binary) {
        GTEST_SKIP() << "the mahjong binary is not built";
    }
    eng::test::TestFolder folder;
    const fs::path data = folder / "data";
    // The kill lands wherever the bot is: a later one when the first left no level in progress.
    std::optional<std::string> expected;
    for (const int killAfterMs : {400, 550, 700, 850, 1000, 1300, 1600}) {
        fs::remove_all(data);
        ASSERT_EQ(RunProgram(*binary, {"--headless", "--autoplay", "--seconds", "3600", "--data-dir", data.string()},
                             folder / "killed.log", true, std::chrono::milliseconds(killAfterMs)),
                  0);
        ASSERT_GE(LevelNum(data), 0) << "the save file is whole after the kill";
        if ((expected = ResumeLine(data, LevelNum(data)))) {
            break;
        }
    }
    ASSERT_TRUE(expected) << "no kill left a level in progress";
    // Stored when the game scene first starts, or the next run would clear the snapshot as from another version.
    EXPECT_NE(eng::files::ReadAll(data / "prefs.json").value_or("").find("\"gameVersionKey\""), std::string::npos);
    const int won = LevelNum(data);
    ASSERT_EQ(RunProgram(*binary, {"--headless", "--autoplay", "--seconds", "300", "--data-dir", data.string()},
                         folder / "after.log"),
              0);
    const std::string after = eng::files::ReadAll(folder / "after.log").value_or("");
    EXPECT_NE(after.find(*expected), std::string::npos) << "expected \"" << *expected << "\" in\n" << after;
    const std::vector<std::string> lines = LevelLines(after);
    ASSERT_FALSE(lines.empty()) << after;
    EXPECT_EQ(lines.front().substr(0, lines.front().rfind(' ')), "level " + std::to_string(won));
    EXPECT_EQ(after.find("[error]"), std::string::npos) << after;
}

TEST(MahjongRun, AHeadlessRunThatNeverRequestsOrPlaysMapsNeitherTheHttpNorTheMixerLibrary) {
    const std::optional<fs::path> binary = FindGame();
    if (!binary) {
        GTEST_SKIP() << "the mahjong binary is not built";
    }
    eng::test::TestFolder folder;
    // The dynamic loader names every library it maps, those opened at run time included.
    const int status = gametest::RunGame(
        *binary,
        {.args = {"--headless", "--seconds", "5", "--data-dir", (folder / "data").string()}, .env = {"LD_DEBUG=files"}},
        folder / "run.log");
    const std::string log = eng::files::ReadAll(folder / "run.log").value_or("");
    ASSERT_EQ(status, 0) << log;
    ASSERT_NE(log.find("libSDL2-2.0.so"), std::string::npos) << "the loader's list is in the log";
    for (const char* library : {"libcurl", "libSDL2_mixer"}) {
        SCOPED_TRACE(library);
        EXPECT_EQ(log.find(library), std::string::npos);
    }
}
