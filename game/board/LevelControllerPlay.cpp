// The level facade's play: submitting a tile, and winning and losing from the dock's reports.
#include "game/board/LevelController.h"

#include <algorithm>

#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"
#include "kit/save/LevelSave.h"
#include "kit/save/SaveStore.h"

using flow::GameController;

using Marrowlight::GameSDK::GameBAData;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace board {

namespace {

// Answers 0 both for a cleared board and when there is no generator, which is why the win test in
// OnMatchCompleted also looks at the dock.
int BoardTileCount() {
    return LevelController::LevelGenFunc ? static_cast<int>(LevelController::LevelGenFunc->BoardTiles().size()) : 0;
}

} // namespace

// A new dock replaces both held connections and null empties them. Matches are forwarded with bGM
// false, so they win only on an empty board. The tile count is given as a function, so the dock
// reads the current number at each call.
void LevelController::AttachDock(DockBehavior* dock) {
    Dock = dock;
    if (dock == nullptr) {
        s_dockLinks = {};
        return;
    }
    s_dockLinks = {dock->SlotsFilled.Connect([] { OnSlotsFilled(); }),
                   dock->MatchCompleted.Connect([] { OnMatchCompleted(false); })};
    dock->boardTileCount = [] { return BoardTileCount(); };
}

// Asks only whether the dock is full, whatever the tile; SubmitElement goes further and asks
// CanTake for the particular tile.
bool LevelController::SubmitIsAllowed() {
    const DockBehavior* dock = Dock.Get();
    return dock != nullptr && !dock->Rules().IsFilled();
}

// True means the dock took the tile. Each refusal answers false before the board is touched, so
// model, live list and clickable states change only after acceptance.
bool LevelController::SubmitElement(PebblorBehavior& tile) {
    DockBehavior* dock = Dock.Get();
    if (dock == nullptr || tile.IsSubmitted()) {
        return false;
    }
    if (!dock->CanTake(tile)) {
        (void)dock->SubmitToSlot(tile, false); // refused before the tile's effects hear of it: reports no room
        return false;
    }
    tile.MarkAsSubmitted(false);
    if (!dock->SubmitToSlot(tile, false)) {
        tile.CancelSubmit(); // refused: the tile stays on the board
        return false;
    }
    if (dock->Rules().GetOccupiedSlotsCount() == 5 && !GameController::GetHasShowGuide() &&
        !dock->GetHasThreeSameTypeOccupiedSlot()) {
        RaycastController::Disable(); // the first-play guide shows when the move ends
    }
    if (LevelGenFunc && tile.boardTile != nullptr) {
        const eng::Vec3 at = tile.node() != nullptr ? tile.node()->transform().position() : eng::Vec3{};
        // Both counts are taken with the tile already in the dock, so a rise comes from what its
        // removal uncovered: 1 before and 2 after shows the finger, 2 and 2 does not.
        const int before = LevelGenFunc->GetCalucuteFitTileCnt(tile.boardTile, &dock->Rules());
        tile.boardTile->MarkAsSubmitted();
        LevelGenFunc->RemoveObject(*tile.boardTile);
        std::erase_if(LevelGenFunc->m_ActTiles, [&](const eng::Ref<PebblorBehavior>& t) { return t.Get() == &tile; });
        LevelGenFunc->UpdateClickableStatesAfterRemoval(*tile.boardTile, true);
        const int after = LevelGenFunc->GetCalucuteFitTileCnt(tile.boardTile, &dock->Rules());
        if (after > before) {
            dock->ShowFingerAnim(at);
        }
    }
    if (GameData::BFromStartScene()) {
        GameBAData::IncreateOperCnt();
    }
    return true;
}

void LevelController::OnTileSubmitted(PebblorBehavior& tile, bool bFromHintItem) {
    if (!GameController::isGameActive) {
        return;
    }
    // The tile's own effect is told first, then the effects of the live tiles; a submitted tile
    // still in m_ActTiles gets both calls.
    if (TileEffect* own = tile.effect.Get()) {
        own->OnTileSubmitted();
    }
    if (!LevelGenFunc) {
        return;
    }
    const std::vector<eng::Ref<PebblorBehavior>> live = LevelGenFunc->m_ActTiles; // effects may change the list
    for (const eng::Ref<PebblorBehavior>& ref : live) {
        // Each reference is resolved at its turn, so a tile or effect that an earlier effect
        // removed is skipped.
        PebblorBehavior* t = ref.Get();
        if (t != nullptr && t->effect.Get() != nullptr) {
            t->effect.Get()->OnAnyTileSubmitted(bFromHintItem);
        }
    }
}

void LevelController::OnMatchCompleted(bool bGM) {
    // Sent for every completed match, also when the level goes on.
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::SubmitOver));
    const DockBehavior* dock = Dock.Get();
    // Winning needs board and dock both empty; a missing dock counts as empty, and bGM skips the
    // test.
    const bool empty = BoardTileCount() == 0 && (dock == nullptr || dock->Rules().IsEmpty());
    if (!bGM && !empty) {
        return;
    }
    RaycastController::Disable();
    if (GameData::BFromStartScene()) {
        if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
            manager->InceaseLevelNum();
        }
    } else if (levelSave != nullptr) {
        levelSave->IsPlayingRandomLevel = false;
        levelSave->DisplayLevelIndex += 1;
        kit::SaveStore::MarkAsSaveIsRequired();
        // The highest level never drops on a replay: moving from 3 to 4 with 9 reached keeps 9,
        // while moving from 9 to 10 raises it to 10.
        levelSave->MaxReachedLevelIndex = std::max(levelSave->MaxReachedLevelIndex, levelSave->DisplayLevelIndex);
    }
    GameController::OnLevelCompleted();
}

void LevelController::OnSlotsFilled() {
    // A full dock reported while no game is active causes neither a loss nor the sound.
    if (GameController::isGameActive) {
        GameController::OnLevelFailed();
        kit::AudioController::PlaySound("levelFailed", 1.0f, 1.0f);
    }
}

} // namespace board
