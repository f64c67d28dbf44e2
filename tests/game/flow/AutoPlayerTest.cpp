// The autoplay bot in the shipped game scene: it plays through taps, saves the in-level page once, and presses
// a power-up button when stuck.
#include "game/flow/AutoPlayer.h"

#include <functional>

#include "game/board/DockBehavior.h"
#include "game/flow/AutoPlayerShots.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/PUController.h"
#include "game/meta/UIApplyNotificationDlg.h"
#include "game/meta/UIRatesDlg.h"
#include "framework/ui/UIModule.h"
#include "engine/data/TestFolder.h"

using flow::AutoPlayer;
using flow::AutoPlayerShots;
using flow::GameController;
using flow::PUController;
using flow::PUType;

using board::LevelController;
using board::PebblorBehavior;
using board::TileData;

namespace {

// Runs the autoplay bot against the booted game and judges it by its traces: the lines it logs,
// the views pictured, the power-ups left and the panels still open. No test call drives the bot;
// it is constructed and then acts while StepTime lets the game run. Where it is constructed
// therefore matters: before Boot when it should play from the start, after the board or prompt is
// prepared when it should meet that situation.
class AutoPlayerTest : public flowtest::GameFlowFixture {};

} // namespace

TEST_F(AutoPlayerTest, PlaysTheFirstLevelsThroughTapsAndPicturesTheInLevelPage) {
    std::vector<std::string> lines;
    std::vector<std::string> pictured;
    AutoPlayer bot([&](const std::string& line) { lines.push_back(line); });
    const eng::test::TestFolder folder;
    AutoPlayerShots shots(folder.Path(),
                          [&](const std::string& file, std::string&) {
                              // The stem drops the ".png", which leaves the view name to compare.
                              pictured.push_back(std::filesystem::path(file).stem().string());
                              return true;
                          });
    Boot(true, 0);
    StepTime(90.0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "level 0 won");
    EXPECT_GE(bot.LevelsWon(), 1);
    EXPECT_NE(std::find(pictured.begin(), pictured.end(), "UIGame"), pictured.end());
    EXPECT_NE(std::find(pictured.begin(), pictured.end(), "UIComplete"), pictured.end());
    EXPECT_EQ(std::count(pictured.begin(), pictured.end(), "UIGame"), 1) << "each page once";
}

TEST_F(AutoPlayerTest, AStuckBoardGetsAPowerUpPress) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    // The level is chosen by the test and not by the player's progress, as the board needs enough
    // different free kinds.
    GameController::LoadLevel(30, nullptr, "", 0, true);
    StepTime(0.1);
    ASSERT_TRUE(WaitPlayable());
    // Five tiles of different kinds in the dock: two free slots and nothing to complete.
    GameController::SetHasShowGuide(true);
    // Kinds are told apart by the address of their tile data. A tile is submitted only when its
    // kind is new to the set, so no two tiles in the dock match.
    std::set<const TileData*> kinds;
    for (int round = 0; round < 20 && kinds.size() < 5; ++round) {
        for (PebblorBehavior* tile : LevelController::GetClickableTiles()) {
            if (kinds.insert(tile->tileData.get()).second) {
                ASSERT_TRUE(LevelController::SubmitElement(*tile));
                // One tile per round: submitting changes the board, so the list of clickable tiles
                // is fetched afresh after the wait.
                break;
            }
        }
        StepTime(0.6);
    }
    StepTime(1.0);
    // With only four kinds docked three slots stay free, and the board would not count as stuck;
    // the test is then skipped, not failed.
    if (LevelController::Dock.Get()->GetSlotsAvailable() > 2) {
        GTEST_SKIP() << "the level offers too few free kinds to get stuck: " << kinds.size();
    }
    // Read before the bot exists, so its first press is already measured against this amount.
    const int shuffles = PUController::GetPowerUpBehavior(PUType::Shuffle)->Settings()->Amount();
    AutoPlayer bot([](const std::string&) {});
    // The wait is short because exactly one press is expected; a second one would break the
    // comparison below.
    StepTime(0.5);
    EXPECT_EQ(PUController::GetPowerUpBehavior(PUType::Shuffle)->Settings()->Amount(), shuffles - 1)
        << "the shuffle button comes first";
}

TEST_F(AutoPlayerTest, APromptOverTheMenuIsClosedBeforeTheBotPlaysOn) {
    struct Case {
        const char* name;
        std::function<bool()> open; ///< opens the prompt; false when it did not open
        std::function<bool()> exists;
    };
    const auto ui = [] { return BrineFramework::GameModule::UI(); };
    const Case cases[] = {
        {"rating", [&] { return ui()->OpenPanel<meta::UIRatesDlg>() != nullptr; },
         [&] { return ui()->ExistPanel<meta::UIRatesDlg>(); }},
        {"notifications", [&] { return ui()->OpenPanel<meta::UIApplyNotificationDlg>() != nullptr; },
         [&] { return ui()->ExistPanel<meta::UIApplyNotificationDlg>(); }},
    };
    Boot(true, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bot of the row before has left the menu to play, so the next row has to go back to
        // it first.
        if (!Shown<flow::UIMainMenu>()) {
            GameController::ReturnToMenu();
            StepTime(2.0);
        }
        ASSERT_TRUE(Shown<flow::UIMainMenu>());
        ASSERT_TRUE(c.open());
        // Each row has its own bot, made once the prompt is open. It is gone at the end of the
        // row, before the next one returns to the menu.
        AutoPlayer bot([](const std::string&) {});
        StepTime(3.0);
        EXPECT_FALSE(c.exists()) << "the bot closed the prompt that covers the menu";
        EXPECT_FALSE(Shown<flow::UIMainMenu>()) << "and went on to play";
    }
}
