// The level's static facade.
#include "game/board/LevelController.h"

#include "engine/core/Log.h"

void LevelController::LoadLevelFromSave(int levelIndex, OnLevelLoaded onLevelLoaded, const std::string& dynamicStr,
                                        int baLoadState, const RecoverLevelData& recoverLevelData) {
    LoadedLevelIndex = levelIndex;
    eng::Log::Warning("LoadLevelFromSave: the board cannot be rebuilt yet, level " + std::to_string(levelIndex));
}
