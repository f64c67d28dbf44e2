// The development run of the game scene.
#include "game/board/LevelSceneStarter.h"

#include "engine/core/Log.h"
#include "engine/camera/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/flow/GameController.h"
#include "kit/save/LevelSave.h"
#include "kit/save/SaveStore.h"

using flow::GameController;

namespace board {

bool LevelSceneStarter::Register() {
    return eng::RegisterComponent<LevelSceneStarter>(TYPE_NAME);
}

void LevelSceneStarter::Start() {
    // A save that is already loaded is kept as it is.
    if (!kit::SaveStore::IsLoaded()) {
        kit::SaveStore::Init();
    }
    auto loaded = LevelDatabase::Load();
    // On failure m_scene stays empty, and the null controller check in LoadCurrent then turns
    // later loads into no-ops.
    if (!loaded.ok()) {
        eng::Log::Error("LevelSceneStarter: " + loaded.error());
        return;
    }
    m_database = std::move(loaded).value();
    // Cast before dividing: 1080 / 1920 in integers would be 0 instead of 0.5625.
    const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
    m_scene = LevelScene::Build(m_database, aspect);
    LoadCurrent();
}

void LevelSceneStarter::LoadCurrent() {
    if (m_scene.controller == nullptr) {
        return;
    }
    const int index = LevelController::levelSave != nullptr ? LevelController::levelSave->DisplayLevelIndex : 0;
    // The saved index is clamped to the database: with 10 levels, 12 loads level 9 and -3 loads
    // level 0.
    const int last = m_database->AmountOfLevels() - 1;
    GameController::isGameActive = true;
    // Clearing the outcome stops Update's countdown, which would otherwise load again after
    // another delay.
    GameController::lastOutcome = GameController::LevelOutcome::None;
    m_scene.controller->LoadLevel(index < 0 ? 0 : (index > last ? last : index), nullptr, "", 0);
}

// Counts time while an outcome stands. With frames of 0.4 seconds the sum reaches 1.2 on the third
// frame, and that frame loads.
void LevelSceneStarter::Update() {
    if (GameController::lastOutcome == GameController::LevelOutcome::None) {
        m_outcomeFor = 0.0f;
        return;
    }
    m_outcomeFor += eng::Time::deltaTime();
    if (m_outcomeFor >= NEXT_LEVEL_DELAY) {
        m_outcomeFor = 0.0f;
        LoadCurrent(); // a win moved the displayed level on; a loss plays the same one again
    }
}

void LevelSceneStarter::OnDestroy() {
    LevelController::UnloadLevel();
}

} // namespace board
