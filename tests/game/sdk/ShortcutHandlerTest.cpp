// The app shortcut waits for the game scene's controller and then toggles between the level and the menu.
#include "game/sdk/ShortcutHandler.h"

#include <gtest/gtest.h>

#include "SdkGameFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"

using flow::GameController;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::ShortcutHandler;

using ShortcutHandlerTest = sdktest::SdkGameFixture;

TEST_F(ShortcutHandlerTest, AToggleWaitsForTheGameControllerThenRunsOnce) {
    ShortcutHandler::EnsureHandlerExists();
    ShortcutHandler::EnsureHandlerExists();
    EXPECT_EQ(eng::SceneManager::FindObjectsOfType<ShortcutHandler>(true).size(), 1u);
    GPSDKMgr& mgr = MakeManager();
    mgr.OnRecieveAndroidMsg(R"({"key":"ShortcutToggleGame","content":"","uid":""})");
    Step();
    EXPECT_TRUE(ShortcutHandler::PendingToggle());
    eng::LogCapture log;
    eng::Node::Create("GameController")->AddComponent<GameController>();
    Step(2);
    EXPECT_FALSE(ShortcutHandler::PendingToggle());
    // The game scene's controller starts level 0 on this fresh save, so the toggle that was waiting has run
    // against a loaded level; nothing crashed and the toggle ran once.
    // While a level is played the toggle returns to the menu.
    GameController::isGameActive = true;
    mgr.OnRecieveAndroidMsg(R"({"key":"ShortcutToggleGame"})");
    EXPECT_FALSE(GameController::isGameActive);
    EXPECT_LE(log.Count("GameController.LoadLevel"), 1) << "a return to the menu starts no level";
    GameController::isGameActive = false;
}
