// The level's static facade.
#include "game/board/LevelController.h"

#include "engine/core/Log.h"
#include "game/board/LevelScaler.h"

namespace {

bool HasGrids() {
    return LevelController::level != nullptr && LevelController::level->AmountOfLayers() >= 2;
}

} // namespace

board::Vector2Int LevelController::EvenLayerSize() {
    return HasGrids() ? level->EvenLayerSize() : board::Vector2Int{};
}

board::Vector2Int LevelController::OddLayerSize() {
    return HasGrids() ? level->OddLayerSize() : board::Vector2Int{};
}

eng::Vec3 LevelController::GetShowDelta() {
    return level != nullptr ? eng::Vec3{level->showLayerDeltaX, level->showLayerDeltaY, 0.0f} : eng::Vec3{};
}

float LevelController::GetShowScale() {
    return level != nullptr ? level->showLayerScale : 1.0f;
}

board::Vector2Int LevelController::GetMinShowSize() {
    return level != nullptr ? board::LevelScaler::GetMinShowSize(*level) : board::Vector2Int{};
}

void LevelController::LoadLevelFromSave(int levelIndex, OnLevelLoaded onLevelLoaded, const std::string& dynamicStr,
                                        int baLoadState, const RecoverLevelData& recoverLevelData) {
    LoadedLevelIndex = levelIndex;
    eng::Log::Warning("LoadLevelFromSave: the board cannot be rebuilt yet, level " + std::to_string(levelIndex));
}
