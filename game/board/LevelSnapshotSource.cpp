// The level snapshot's source: the running level's board, dock and counters, read on the board's side.
#include "game/board/LevelSnapshotSource.h"

#include <memory>
#include <string>
#include <utility>

#include "game/app/RecoverLevelData.h"
#include "game/board/DockBehavior.h"
#include "game/board/InGameGoldenTreeData.h"
#include "game/board/LevelController.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileEffect.h"
#include "game/flow/GameController.h"
#include "game/sdk/GameBAData.h"

using flow::GameController;

using Marrowlight::GameSDK::GameBAData;
using app::RecoverLevelData;

namespace board {

namespace {

// The tile must have a tileData; TakeLevelSnapshot checks this before calling. A tile without an
// effect leaves the entry's effect fields at their defaults.
RecoverLevelData::RLATileData BoardEntry(const PebblorBehavior& tile) {
    RecoverLevelData::RLATileData entry;
    entry.layer = tile.elementPosition.layerId;
    entry.x = tile.elementPosition.x;
    entry.y = tile.elementPosition.y;
    entry.tileIndex = tile.tileData->index;
    if (const TileEffect* effect = tile.effect.Get()) {
        entry.effectType = effect->effectType;
        entry.effectData = effect->GetEffectData();
    }
    return entry;
}

// Collects the running level into one value, or fails with a reason. The board is required, while
// a missing dock or missing gold tree data leaves the matching fields at their defaults and still
// gives Ok.
eng::Result<RecoverLevelData> TakeLevelSnapshot() {
    // The local shared pointer keeps the generator alive while its tiles are read, even if the
    // controller lets go of its own.
    const std::shared_ptr<board::LevelGenFunc> generator = LevelController::LevelGenFunc;
    if (generator == nullptr) {
        return eng::Result<RecoverLevelData>::Fail("no level generator");
    }
    RecoverLevelData data;
    data.LevelIndex = LevelController::LoadedLevelIndex;
    data.dynamicStr = generator->m_dynamicCfgStr;
    for (std::size_t i = 0; i < generator->m_ActTiles.size(); ++i) {
        const PebblorBehavior* tile = generator->m_ActTiles[i].Get();
        // One missing tile fails the whole snapshot, so a board with a hole in it is never
        // returned as complete. The index in the message is the position in m_ActTiles.
        if (tile == nullptr || tile->tileData == nullptr) {
            return eng::Result<RecoverLevelData>::Fail("board tile " + std::to_string(i) + " is gone or has no kind");
        }
        data.AllTileDataList.push_back(BoardEntry(*tile));
    }
    if (const DockBehavior* dock = LevelController::Dock.Get()) {
        // Dock entries keep the order in which the dock returns its tiles. They carry position and
        // kind but no effect data, unlike the entries from BoardEntry.
        for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
            RecoverLevelData::RLATileData entry;
            entry.layer = tile->elementPosition.layerId;
            entry.x = tile->elementPosition.x;
            entry.y = tile->elementPosition.y;
            entry.tileIndex = tile->tileData->index;
            data.DockTileIndices.push_back(entry);
        }
    }
    data.costTime = GameBAData::GetCurrentCostTime();
    if (const std::shared_ptr<InGameGoldenTreeData> trees = LevelController::GoldenTreeData) {
        data.goldTreeCol = trees->CurrentGoldenTreeCnt();
        data.goldTreeMaxCol = trees->MaxGoldenTreeCnt();
    }
    return eng::Result<RecoverLevelData>::Ok(std::move(data));
}

} // namespace

} // namespace board

namespace board {

// Hands over two functions: the first tells whether there is a level to save, the second builds
// the snapshot. Neither captures anything, so both read the controllers' state when called, not
// when installed.
void InstallLevelSnapshotSource() {
    // A won level waiting for its win step has nothing left to resume: its empty board is never written.
    RecoverLevelData::SetSnapshotSource(
        {[] { return GameController::isGameActive && !GameController::IsWinPending(); }, &TakeLevelSnapshot});
}

} // namespace board
