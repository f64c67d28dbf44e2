// The app shortcut waits for the game scene's controller and then toggles between the level and the menu.
#include "game/sdk/ShortcutHandler.h"

#include <gtest/gtest.h>

#include "SdkGameFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"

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
    // No level controller in this scene: the level start is refused with a line, not a crash.
    EXPECT_EQ(log.Count("GameController.LoadLevel: no level controller"), 1);
    // While a level is played the toggle returns to the menu.
    GameController::isGameActive = true;
    mgr.OnRecieveAndroidMsg(R"({"key":"ShortcutToggleGame"})");
    EXPECT_FALSE(GameController::isGameActive);
    EXPECT_EQ(log.Count("GameController.LoadLevel"), 1);
    GameController::isGameActive = false;
}
