// The shipped game scene in a development run: the level loads and a tap on a free tile sends it to the dock.
#include "game/board/LevelSceneStarter.h"

#include "engine/input/Input.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameFlowFixture.h"

#include <gtest/gtest.h>

#include <memory>

using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;

namespace {

/// The shipped game scene in a development run, as the flow's fixture loads it.
class LevelSceneStarterTest : public flowtest::GameFlowFixture {};

TEST_F(LevelSceneStarterTest, TheGameSceneLoadsALevelThatTakesTaps) {
    ASSERT_NO_FATAL_FAILURE(Boot(false));
    for (int i = 0; i < 600 && !(LevelController::IsLevelLoaded() && RaycastController::isActive); ++i) {
        Step();
    }
    ASSERT_TRUE(LevelController::IsLevelLoaded());
    ASSERT_TRUE(RaycastController::isActive);
    EXPECT_EQ(LevelController::LoadedLevelIndex, 0) << "a new player starts at the first level";

    const std::vector<PebblorBehavior*> free = LevelController::GetClickableTiles();
    ASSERT_FALSE(free.empty());
    const eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    const eng::Vec3 s = camera->WorldToScreenPoint(free.front()->node()->transform().position());
    eng::Input::InjectPointerDown({s.x, s.y});
    Step();
    eng::Input::InjectPointerUp({s.x, s.y});
    StepTime(1.0);
    EXPECT_TRUE(free.front()->IsSubmitted()) << "the tapped tile left the board";
    EXPECT_EQ(LevelController::Dock.Get()->GetOccupiedTileIndices().size(), 1u);
}

} // namespace

TEST_F(LevelSceneStarterTest, TheLevelDatabaseLivesUntilItsLastUserIsGone) {
    LevelController::isLevelLoaded = false; // an earlier scene may have been freed without its hooks
    LevelController::instance = nullptr;
    ASSERT_NO_FATAL_FAILURE(Boot(false));
    for (int i = 0; i < 600 && !LevelController::IsLevelLoaded(); ++i) {
        Step();
    }
    ASSERT_NE(LevelController::instance, nullptr);
    const std::weak_ptr<board::LevelDatabase> database = LevelController::instance->database;
    ASSERT_FALSE(database.expired());
    // The starter and the controller sit on different roots: whichever goes first, the other still finds
    // the database whole (the address sanitizer build reports a read of freed memory otherwise).
    eng::SceneManager::UnloadAll();
    EXPECT_EQ(LevelController::instance, nullptr);
    EXPECT_TRUE(database.expired()) << "freed once both are gone";
}
