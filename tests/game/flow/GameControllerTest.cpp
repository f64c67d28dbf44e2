// The game controller saves the level snapshot when the app is paused during a level, through the hub.
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Node.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/LevelController.h"

namespace {

class GameControllerTest : public apptest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        LevelController::LevelGenFunc = std::make_shared<LevelGenFunc>();
        auto kind = std::make_shared<TileData>();
        for (int i = 0; i < 3; ++i) {
            auto* tile = eng::Node::Create("Tile")->AddComponent<PebblorBehavior>();
            tile->tileData = kind;
            LevelController::LevelGenFunc->m_ActTiles.emplace_back(tile);
        }
    }
    void TearDown() override {
        LevelController::LevelGenFunc.reset();
        GameController::isGameActive = false;
        SaveFixture::TearDown();
    }
    [[nodiscard]] bool SnapshotExists() const { return std::filesystem::exists(DataFile("RecoverLevelData.json")); }
};

} // namespace

TEST_F(GameControllerTest, APauseDuringALevelSavesTheSnapshotAtOnce) {
    eng::Node::Create("Game")->AddComponent<GameController>();
    engine().SetPaused(true);
    EXPECT_FALSE(SnapshotExists()) << "no level is active";
    engine().SetPaused(false);

    GameController::isGameActive = true;
    engine().SetPaused(true);
    EXPECT_TRUE(SnapshotExists());
    EXPECT_TRUE(RecoverLevelData::GetCurrentLevelData().has_value());
}

TEST_F(GameControllerTest, ADestroyedControllerNoLongerListens) {
    auto* controller = eng::Node::Create("Game")->AddComponent<GameController>();
    eng::Destroy(controller->node());
    Step();
    GameController::isGameActive = true;
    engine().SetPaused(true);
    EXPECT_FALSE(SnapshotExists());
}
