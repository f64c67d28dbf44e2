// The game scene's level-flow controller.
#include "game/flow/GameController.h"

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "game/app/MainBehaviour.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/LevelController.h"
#include "game/sdk/GameBAData.h"

namespace {

MainBehaviour::PauseCallback PauseHook(GameController* controller) {
    MainBehaviour::PauseCallback hook(controller, &GameController::OnAppPause);
    hook.SetGuard(controller->LivenessGuard());
    return hook;
}

} // namespace

void GameController::Awake() {
    if (MainBehaviour* hub = MainBehaviour::Instance()) {
        hub->AddOnAppPauseListener(PauseHook(this));
    }
}

void GameController::OnDestroy() {
    if (eng::Engine::IsQuitting()) {
        return; // the hub may already be gone
    }
    if (MainBehaviour* hub = MainBehaviour::Instance()) {
        hub->RemoveOnAppPauseListener(PauseHook(this));
    }
}

void GameController::OnAppPause(bool isPause) {
    if (isPause && isGameActive) {
        RecoverLevelData::SaveCurrentLevelDataSync();
    }
}

void GameController::OnLevelCompleted() {
    isGameActive = false;
    lastOutcome = LevelOutcome::Completed;
}

void GameController::OnLevelFailed() {
    isGameActive = false;
    lastOutcome = LevelOutcome::Failed;
}

void GameController::RecordLastPlayTime(bool /*bPress*/) {
    s_lastPlayTime = eng::Time::realtimeSinceStartup();
}

GameController* GameController::Instance() {
    return eng::SceneManager::FindObjectOfType<GameController>();
}

LevelController* GameController::levelController() {
    return LevelController::instance;
}

void GameController::Revive() {
    isGameActive = false;
    LevelController::Revive();
}

void GameController::ReturnToMenu() {
    if (isGameActive && LevelController::isLevelLoaded) {
        RecoverLevelData::SaveCurrentLevelDataSync();
    }
    isGameActive = false;
    LevelController::UnloadLevel();
}

void GameController::LoadLevel(int index, std::function<void()> onLoaded, const std::string& dynamicStr,
                               int baLoadState, bool /*forceOpen*/) {
    RecordLastPlayTime(false);
    GameBAData::ClearBeforeNewGame();
    LevelController* controller = LevelController::instance;
    if (controller == nullptr) {
        eng::Log::Warning("GameController.LoadLevel: no level controller; level " + std::to_string(index) +
                          " is not loaded");
        return;
    }
    controller->LoadLevel(index, std::move(onLoaded), dynamicStr, baLoadState);
}
