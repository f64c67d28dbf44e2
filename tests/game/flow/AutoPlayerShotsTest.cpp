// The bot's screenshots: the flag, the panel classes and one picture per view, taken once it has been drawn.
#include "game/flow/AutoPlayerShots.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using flow::AutoPlayerShots;

namespace {

class AutoPlayerShotsTest : public engtest::EngineFixture {};

} // namespace

TEST(AutoPlayerShots, TakesItsFlagInBothFormsAndLeavesTheRest) {
    struct Case {
        std::vector<std::string_view> args;
        std::string dir;
        std::string error;
        std::size_t rest;
    };
    const Case cases[] = {{{"--headless", "--screenshot-dir", "D", "--autoplay"}, "D", "", 2},
                          {{"--screenshot-dir=E"}, "E", "", 0},
                          {{"--screenshot-dir"}, "", "--screenshot-dir needs a folder", 0},
                          {{"--screenshot-dir", "--autoplay"}, "", "--screenshot-dir needs a folder", 0},
                          {{"--screenshot", "F.png"}, "", "", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : std::string(c.args.front()));
        std::string dir;
        std::string error;
        const std::vector<std::string_view> rest = AutoPlayerShots::TakeFlag(c.args, dir, error);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(rest.size(), c.rest);
        }
    }
}

TEST(AutoPlayerShots, APanelOpenedAgainIsNamedAfterItsClass) {
    EXPECT_EQ(AutoPlayerShots::PanelClass("AlertDlg3"), "AlertDlg");
    EXPECT_EQ(AutoPlayerShots::PanelClass("UIShopMain"), "UIShopMain");
    EXPECT_EQ(AutoPlayerShots::PanelClass("42"), "42");
}

TEST_F(AutoPlayerShotsTest, EachViewIsPicturedOnceAfterItHasBeenDrawn) {
    std::vector<std::string> files;
    AutoPlayerShots shots(std::filesystem::temp_directory_path() / "autoplayer_shots_test",
                          [&](const std::string& file, std::string&) {
                              files.push_back(std::filesystem::path(file).filename().string());
                              return true;
                          });
    shots.Notice("UIGame");
    EXPECT_TRUE(AutoPlayerShots::AnyPending()) << "the bot holds its taps";
    Step(AutoPlayerShots::SETTLE_FRAMES + 1);
    EXPECT_TRUE(files.empty()) << "not before its pop-in has landed";
    StepTime(AutoPlayerShots::SETTLE_SECONDS);
    EXPECT_EQ(files, (std::vector<std::string>{"UIGame.png"}));
    shots.Notice("UIGame");
    shots.Notice("UIComplete");
    StepTime(AutoPlayerShots::SETTLE_SECONDS + 0.1);
    EXPECT_FALSE(AutoPlayerShots::AnyPending());
    EXPECT_EQ(files, (std::vector<std::string>{"UIGame.png", "UIComplete.png"}));
    EXPECT_EQ(shots.Saved(), (std::vector<std::string>{"UIGame", "UIComplete"}));
}
