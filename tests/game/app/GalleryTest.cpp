// The gallery run: its flag, and a run of the built game that leaves one PNG per registered view.
#include "game/app/Gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/TestFolder.h"
#include "game/GameProcess.h"

using app::Gallery;

namespace fs = std::filesystem;

// Checks the gallery flag at two levels. The first test hands argument lists straight to TakeFlag
// and compares the folder, the error and the number of arguments left. The second starts the built
// game as a separate process with the same flag, waits for its exit code, and then compares the
// pictures on disk with the view registry filled in the test process.
TEST(Gallery, TheFlagIsTakenOutOfTheArgumentsInBothForms) {
    struct Case {
        std::vector<const char*> argv;
        std::string dir;
        bool error;
        // The program name is not counted: "mahjong --headless --gallery out" leaves --headless
        // plus the added limit, so 2, while the row without the flag gets no limit and leaves 1.
        std::size_t rest; ///< arguments left, the added frame limit included
    };
    const Case cases[] = {
        {{"mahjong", "--headless", "--gallery", "out"}, "out", false, 2},
        {{"mahjong", "--gallery=shots", "--data-dir", "d"}, "shots", false, 3},
        {{"mahjong", "--headless"}, "", false, 1},
        {{"mahjong", "--gallery"}, "", true, 0},
        {{"mahjong", "--gallery", "--headless"}, "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "");
        std::string dir;
        std::string error;
        const auto rest = Gallery::TakeFlag(static_cast<int>(c.argv.size()), c.argv.data(), dir, error);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(!error.empty(), c.error);
        // After an error the returned list is not compared, so the 0 in those two rows has no
        // effect.
        if (!c.error) {
            EXPECT_EQ(rest.size(), c.rest);
        }
    }
}

TEST(Gallery, ARunLeavesOnePictureOfEveryRegisteredView) {
    const std::optional<fs::path> binary = gametest::FindGame();
    ASSERT_TRUE(binary) << "the mahjong binary is not built";
    eng::test::TestFolder folder;
    const fs::path shots = folder.Path() / "gallery";
    // The data folder is passed as well, so the run keeps its data inside the temporary folder.
    ASSERT_EQ(gametest::RunGame(*binary,
                                {.args = {"--headless", "--gallery", shots.string(), "--data-dir",
                                          (folder.Path() / "data").string()}},
                                folder.Path() / "log.txt"),
              0);
    // The child process filled its own registry, which is not visible here, so this process has to
    // register the views too.
    Gallery::RegisterAll();
    // Without a lower bound, an empty registry would let the loop below pass without checking a
    // picture.
    ASSERT_GE(Gallery::Entries().size(), 20U);
    for (const Gallery::Entry& entry : Gallery::Entries()) {
        SCOPED_TRACE(entry.className);
        const fs::path png = shots / (entry.className + ".png");
        ASSERT_TRUE(fs::exists(png));
        EXPECT_GT(fs::file_size(png), 20000U) << "a drawn screen, not an empty one";
    }
}
