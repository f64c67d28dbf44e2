// A game scene of the level tests: camera, level node, dock and the level controller over a small database.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelScaler.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace boardtest {

/// Build() makes the scene; Lay() puts tiles of chosen kinds on a hand-built board and makes it playable.
/// Kinds are letters: 'A' is kind 0 of the database, 'B' kind 1, and so on.
class LevelSceneFixture : public apptest::SaveFixture {
protected:
    /// The engine on the virtual clock with the tweens on the frame loop (subclasses add no second hook).
    void SetUp() override {
        apptest::SaveFixture::SetUp();
        engtest::RunTweensEachFrame();
    }

    /// The database's layouts and kinds (default: ten plain kinds in one collection).
    void Build(std::vector<board::LevelData> levels, std::vector<board::TileData> kinds = Kinds({10}),
               std::vector<board::TileEffectTemplate> effects = {}) {
        m_db = board::LevelDatabase::Create(std::move(levels), std::move(kinds), std::move(effects));
        eng::Node* cameraNode = eng::Node::Create("Main Camera");
        cameraNode->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraNode->AddComponent<eng::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(7.8f);
        levelNode = eng::Node::Create("Level");
        layersNode = eng::Node::Create("Layers", levelNode);
        dock = eng::Node::Create("Dock")->AddComponent<board::DockBehavior>();
        eng::Node* root = eng::Node::Create("LevelController");
        scaler = root->AddComponent<board::LevelScaler>();
        scaler->Init(7.8f, 0.5625f);
        controller = root->AddComponent<board::LevelController>();
        controller->database = m_db;
        controller->levelScaler = scaler;
        controller->levelObject = levelNode;
        controller->layersParentObject = layersNode;
        controller->dock = dock;
        controller->Init();
        flow::GameController::isGameActive = true;
        flow::GameController::lastOutcome = flow::GameController::LevelOutcome::None;
    }

    /// A board of one layout with the kinds given per cell: rows of letters per layer, top layer first,
    /// '.' for no tile. The layout's own cells must cover every letter.
    void Lay(int levelIndex, const std::vector<std::vector<std::string>>& kindsTopFirst) {
        ASSERT_NE(controller->BuildBoard(levelIndex), nullptr);
        for (std::size_t l = 0; l < kindsTopFirst.size(); ++l) {
            for (std::size_t y = 0; y < kindsTopFirst[l].size(); ++y) {
                const std::string& row = kindsTopFirst[l][y];
                for (std::size_t x = 0; x < row.size(); ++x) {
                    if (row[x] == '.') {
                        continue;
                    }
                    const board::ElementPosition p{static_cast<int>(x), static_cast<int>(y), static_cast<int>(l)};
                    ASSERT_NE(controller->SpawnBoardTile(m_db->GetTile(row[x] - 'A'), p), nullptr) << p.ToString();
                }
            }
        }
        controller->FinishBoard();
    }

    void TearDown() override {
        (void)app::RecoverLevelData::DrainWriter(); // the dock's snapshots go to this fixture's data folder
        board::LevelController::UnloadLevel();
        flow::GameController::isGameActive = false;
        flow::GameController::lastOutcome = flow::GameController::LevelOutcome::None;
        apptest::SaveFixture::TearDown();
        eng::Tweens::Main().Reset();
        board::LevelController::LevelGenFunc.reset();
        board::LevelController::isBusy = false;
        board::LevelController::isLevelLoaded = false;
        board::LevelController::IsRaycastEnabled = true;
        board::RaycastController::isActive = true;
        board::LevelScaler::ResetStatics();
    }

    [[nodiscard]] static int BoardCount() {
        return board::LevelController::LevelGenFunc ? static_cast<int>(board::LevelController::LevelGenFunc->m_ActTiles.size()) : 0;
    }
    [[nodiscard]] int DockCount() const { return dock->Rules().GetOccupiedSlotsCount(); }
    [[nodiscard]] static board::PebblorBehavior* TileAt(int x, int y, int layer = 0) {
        return board::LevelController::GetTile({x, y, layer});
    }
    [[nodiscard]] const board::TileData* Kind(char letter) const { return m_db->GetTile(letter - 'A'); }
    [[nodiscard]] board::LevelDatabase& Database() { return *m_db; }

    eng::Camera* camera = nullptr;
    eng::Node* levelNode = nullptr;
    eng::Node* layersNode = nullptr;
    board::DockBehavior* dock = nullptr;
    board::LevelScaler* scaler = nullptr;
    board::LevelController* controller = nullptr;

private:
    std::shared_ptr<board::LevelDatabase> m_db;
};

} // namespace boardtest
