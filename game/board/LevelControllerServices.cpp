// The level services: undo, revive, shuffle and hint, and the board queries.
#include "game/board/LevelController.h"

#include "game/board/LayersMatrix.h"

namespace {

PebblorBehavior* ViewAt(const ElementPosition& position) {
    if (!LevelController::LevelGenFunc) {
        return nullptr;
    }
    const board::BoardTile* model = LevelController::LevelGenFunc->Layers().TileAt(position);
    return model != nullptr ? LevelController::LevelGenFunc->ViewOf(*model) : nullptr;
}

template <class Pred> std::vector<PebblorBehavior*> LiveTiles(Pred pred) {
    std::vector<PebblorBehavior*> tiles;
    if (!LevelController::LevelGenFunc) {
        return tiles;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        PebblorBehavior* tile = ref.Get();
        if (tile != nullptr && !tile->IsSubmitted() && pred(*tile)) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

} // namespace

std::vector<PebblorBehavior*> LevelController::GetActiveTiles(bool ignoreEffects) {
    return LiveTiles([ignoreEffects](const PebblorBehavior& t) { return !ignoreEffects || t.effect.Get() == nullptr; });
}

std::vector<PebblorBehavior*> LevelController::GetClickableTiles() {
    return LiveTiles([](const PebblorBehavior& t) { return t.IsClickable(); });
}

std::vector<PebblorBehavior*> LevelController::GetTilesByType(const TileData* tileData, int amount) {
    std::vector<PebblorBehavior*> tiles;
    if (!LevelGenFunc) {
        return tiles;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelGenFunc->m_ActTiles) {
        PebblorBehavior* tile = ref.Get();
        if (tile != nullptr && !tile->IsSubmitted() && tile->tileData.get() == tileData) {
            tiles.push_back(tile);
            if (static_cast<int>(tiles.size()) >= amount) {
                break;
            }
        }
    }
    return tiles;
}

PebblorBehavior* LevelController::GetTile(const ElementPosition& position) {
    return ViewAt(position);
}

std::vector<PebblorBehavior*> LevelController::GetNeighbourTiles(const ElementPosition& position) {
    std::vector<PebblorBehavior*> tiles;
    for (const ElementPosition& p : {position.UpNeighbourPos(), position.RightNeighbourPos(), position.BottomNeighbourPos(),
                                  position.LeftNeighbourPos()}) {
        if (PebblorBehavior* tile = ViewAt(p)) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

bool LevelController::HasNeighbourTiles(const ElementPosition& position) {
    return !GetNeighbourTiles(position).empty();
}

bool LevelController::IsLevelCompletable() {
    if (!LevelGenFunc) {
        return false;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelGenFunc->m_ActTiles) {
        if (const PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->IsClickable()) {
            return true;
        }
    }
    return false;
}

// The services below are filled in with the undo, revive, shuffle and hint work.
bool LevelController::ReturnTiles(int /*count*/, Callback callback, Callback /*beforeUseFunc*/) {
    if (callback) {
        callback();
    }
    return false;
}

void LevelController::RevertElement(PebblorBehavior& tile) {
    RevertElements({&tile});
}

void LevelController::RevertElements(const std::vector<PebblorBehavior*>& /*tiles*/) {}

void LevelController::SubmitElements(const std::vector<PebblorBehavior*>& /*tiles*/, bool /*bFromHintItem*/) {}

void LevelController::Revive() {}

bool LevelController::ReviveShuffle(Callback /*beforeUseFunc*/, Callback /*afterUseFunc*/) {
    return false;
}

void LevelController::SetAllMahjongLight() {}

void LevelController::SetShuffleTileSuitDock(const std::vector<PebblorBehavior*>& /*movable*/) {}

std::vector<PebblorBehavior*> LevelController::GetHintTiles() {
    return {};
}
