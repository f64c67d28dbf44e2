// The game scene's level-flow controller.
#include "game/flow/GameController.h"

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "game/app/MainBehaviour.h"
#include "game/app/RecoverLevelData.h"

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
