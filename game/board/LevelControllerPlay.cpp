// The level facade's play: submitting a tile, and winning and losing from the dock's reports.
#include "game/board/LevelController.h"

#include <algorithm>

#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/flow/GameController.h"

namespace {

int BoardTileCount() {
    return LevelController::LevelGenFunc ? static_cast<int>(LevelController::LevelGenFunc->BoardTiles().size()) : 0;
}

} // namespace

void LevelController::AttachDock(DockBehavior* dock) {
    Dock = dock;
    if (dock == nullptr) {
        return;
    }
    dock->onSlotsFilled = [] { OnSlotsFilled(); };
    dock->onMatchCompleted = [] { OnMatchCompleted(false); };
    dock->boardTileCount = [] { return BoardTileCount(); };
}

bool LevelController::SubmitIsAllowed() {
    const DockBehavior* dock = Dock.Get();
    return dock != nullptr && !dock->Rules().IsFilled();
}

bool LevelController::SubmitElement(PebblorBehavior& tile) {
    DockBehavior* dock = Dock.Get();
    if (dock == nullptr || tile.IsSubmitted()) {
        return false;
    }
    tile.MarkAsSubmitted(false);
    if (!dock->SubmitToSlot(tile, false)) {
        tile.CancelSubmit(); // refused: the tile stays on the board
        return false;
    }
    if (LevelGenFunc && tile.boardTile != nullptr) {
        tile.boardTile->MarkAsSubmitted();
        LevelGenFunc->RemoveObject(*tile.boardTile);
        std::erase_if(LevelGenFunc->m_ActTiles, [&](const eng::Ref<PebblorBehavior>& t) { return t.Get() == &tile; });
        LevelGenFunc->UpdateClickableStates(true);
    }
    return true;
}

void LevelController::OnTileSubmitted(PebblorBehavior& tile, bool bFromHintItem) {
    if (!GameController::isGameActive) {
        return;
    }
    if (TileEffect* own = tile.effect.Get()) {
        own->OnTileSubmitted();
    }
    if (!LevelGenFunc) {
        return;
    }
    const std::vector<eng::Ref<PebblorBehavior>> live = LevelGenFunc->m_ActTiles; // effects may change the list
    for (const eng::Ref<PebblorBehavior>& ref : live) {
        PebblorBehavior* t = ref.Get();
        if (t != nullptr && t->effect.Get() != nullptr) {
            t->effect.Get()->OnAnyTileSubmitted(bFromHintItem);
        }
    }
}

void LevelController::OnMatchCompleted(bool bGM) {
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::SubmitOver));
    const DockBehavior* dock = Dock.Get();
    const bool empty = BoardTileCount() == 0 && (dock == nullptr || dock->Rules().IsEmpty());
    if (!bGM && !empty) {
        return;
    }
    if (!GameController::isGameActive) {
        return; // already ended: one outcome per level
    }
    GameController::OnLevelCompleted();
}

void LevelController::OnSlotsFilled() {
    if (GameController::isGameActive) {
        GameController::OnLevelFailed();
    }
}
