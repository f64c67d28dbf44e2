// The built game on the fake device: its journal holds the service start-up in order and no secret.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/TestFolder.h"
#include "game/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Starts the built game as a separate process with the fake device switched on through the
// environment, then reads back the journal that the device wrote. Each journal line is parsed as
// JSON, and the classes of the start-up calls are collected in the order they were made. The raw
// text is kept as well, so that this marker value can be searched for in both the journal and the
// run log.
constexpr const char* SECRET = "00000000-1111-2222-3333-444444444444";

} // namespace

TEST(FakeDeviceRun, TheJournalHoldsTheServiceStartUpInOrderAndNoSecret) {
    const std::optional<fs::path> binary = gametest::FindGame();
    // A tests-only build has no game to run, which counts as skipped, not failed.
    if (!binary) {
        GTEST_SKIP() << "the mahjong binary is not built";
    }
    // The journal, the log and the game's data all go into a temporary folder, so a run neither
    // reads nor changes real saves.
    eng::test::TestFolder folder;
    const fs::path journal = folder / "journal.jsonl";
    const int status = gametest::RunGame(
        *binary,
        {.args = {"--headless", "--seconds", "2", "--data-dir", (folder / "data").string()},
         .env = {"MAHJONG_DEVICE=fake", "MAHJONG_DEVICE_JOURNAL=" + journal.string(),
                 std::string("MAHJONG_REMOTE_APP_SECRET=") + SECRET}},
        folder / "run.log");
    const std::string log = eng::files::ReadAll(folder / "run.log").value_or("");
    ASSERT_EQ(status, 0) << log;
    std::ifstream in(journal);
    std::vector<std::string> starts;
    std::string line;
    std::string all;
    while (std::getline(in, line)) {
        all += line + "\n";
        const auto parsed = eng::json::Parse(line);
        ASSERT_TRUE(parsed.ok()) << line;
        const auto& j = parsed.value();
        // Only native calls with these two method names count as a service start. Messages in the
        // other direction and ordinary calls are passed over.
        if (j["dir"] == "call" && (j["method"] == "init" || j["method"] == "scheduleDailyAlarm")) {
            starts.push_back(j["class"].get<std::string>());
        }
    }
    const std::vector<std::string> expected{
        "com.korvid.gamesdk.core.base.BaseSdk",          "com.korvid.gamesdk.core.ad.AdSdk",
        "com.korvid.gamesdk.core.data.remote.RemoteDataSdk", "com.korvid.gamesdk.core.thinkingdata.ThinkingDataSdk",
        "com.korvid.gamesdk.core.cmp.CMPSdk",            "DailyRemindReceiver"};
    // This must stop the test when there are too few starts, because the range built next would
    // otherwise run past the end of the vector.
    ASSERT_GE(starts.size(), expected.size()) << all;
    // Only the beginning is compared, so further services may start after these without breaking
    // the test.
    EXPECT_EQ(std::vector<std::string>(starts.begin(), starts.begin() + expected.size()), expected) << all;
    EXPECT_EQ(all.find(SECRET), std::string::npos);
    EXPECT_EQ(log.find(SECRET), std::string::npos);
}
