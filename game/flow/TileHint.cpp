// The tile hint.
#include "game/flow/TileHint.h"

#include "engine/core/StaticResets.h"
#include "game/board/LevelController.h"

namespace {
const eng::StaticResetEntry s_reset("TileHint", &TileHint::ResetStatics);
}

bool TileHint::ShowEff() {
    if (!LevelController::IsLevelLoaded() || LevelController::GetHintTiles().empty()) {
        return false;
    }
    s_shown = true;
    return true;
}
