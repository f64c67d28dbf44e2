/*
 * Judges a saved board against the level database and rebuilds its tiles on the layout. Check
 * looks at the snapshot as a whole and fails at the first unknown tile kind or malformed
 * configuration text. SpawnObjectsFromSave works entry by entry: IsOnLayout decides whether the
 * tile has a cell, RestoresEffect whether its saved effect comes back, and SpawnTile, shared with
 * fresh placement, puts it down.
 */
#include "game/board/LevelRestore.h"

#include "engine/core/Log.h"
#include "kit/save/LogExcerpt.h"
#include "game/board/LevelData.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/TileData.h"
#include "game/app/TileEffectType.h"

using app::RecoverLevelData;

namespace board {

namespace {

eng::Status Reject(const std::string& reason) {
    const std::string line = "level snapshot rejected, the level loads fresh: " + reason;
    eng::Log::Error(line);
    return eng::Status::Fail(line);
}

} // namespace

// Positions are not judged here; an entry off the layout costs only that tile during the rebuild,
// while a failure here rejects the whole snapshot.
eng::Status LevelRestore::Check(const RecoverLevelData& rlData, const LevelDatabase& database) {
    for (size_t i = 0; i < rlData.AllTileDataList.size(); ++i) {
        const int kind = rlData.AllTileDataList[i].tileIndex;
        if (database.GetTile(kind) == nullptr) {
            return Reject("board tile " + std::to_string(i) + " names tile kind " + std::to_string(kind) +
                          ", which the level database does not have");
        }
    }
    for (size_t i = 0; i < rlData.DockTileIndices.size(); ++i) {
        const int kind = rlData.DockTileIndices[i].tileIndex;
        if (database.GetTile(kind) == nullptr) {
            return Reject("dock tile " + std::to_string(i) + " names tile kind " + std::to_string(kind) +
                          ", which the level database does not have");
        }
    }
    if (!LevelGenFunc::IsWellFormedConfig(rlData.dynamicStr)) {
        return Reject("malformed configuration text " + kit::LogExcerpt(rlData.dynamicStr));
    }
    return eng::Status::Ok();
}

bool LevelRestore::IsOnLayout(const RecoverLevelData::RLATileData& entry, const LevelData& level) {
    // The layer is tested first because the grid size and cell lookups below depend on it.
    if (entry.layer < 0 || entry.layer >= level.AmountOfLayers()) {
        return false;
    }
    const Vector2Int size = level.LayerGridSize(entry.layer);
    if (entry.x < 0 || entry.y < 0 || entry.x >= size.x || entry.y >= size.y) {
        return false;
    }
    const CellData* cell = level.GetCell({entry.x, entry.y, entry.layer});
    return cell != nullptr && cell->IsFilled;
}

// An effect needs a known type and non-empty saved data; None and Link are never restored from an
// entry.
bool LevelRestore::RestoresEffect(const RecoverLevelData::RLATileData& entry, bool inGoldenActivity) {
    const TileEffectType type = entry.effectType;
    if (!IsTileEffectType(static_cast<int>(type)) || entry.effectData.empty()) {
        return false;
    }
    if (type == TileEffectType::None || type == TileEffectType::Link) {
        return false;
    }
    // A golden-tree effect returns only while the activity is running; the tile itself is restored
    // either way.
    return type != TileEffectType::GoldenTree || inGoldenActivity;
}

void LevelGenFunc::SpawnObjectsFromSave(const RecoverLevelData& rlData) {
    ClearPlacementMaps();
    if (level == nullptr || m_database == nullptr) {
        eng::Log::Error("level snapshot: no level to restore into");
        return;
    }
    for (const RecoverLevelData::RLATileData& entry : rlData.AllTileDataList) {
        if (!LevelRestore::IsOnLayout(entry, *level)) {
            // A skipped entry creates no tile, so it uses up no tile id.
            continue;
        }
        const TileData* kind = m_database->GetTile(entry.tileIndex);
        if (kind == nullptr) {
            eng::Log::Error("level snapshot: tile kind " + std::to_string(entry.tileIndex) +
                            " does not exist; skipped");
            continue;
        }
        BoardTile& tile = SpawnTile(kind, {entry.x, entry.y, entry.layer});
        // The effect comes from the saved entry, not from the layout cell as in fresh placement.
        if (LevelRestore::RestoresEffect(entry, m_env.inGoldenActivity)) {
            const TileEffectType type = entry.effectType;
            if (const TileEffectTemplate* effect = m_database->GetTileEffect(type)) {
                m_effectApplier(tile, *effect);
                // Set after the applier has run, so the saved type and data are what the tile is
                // given last.
                tile.SetEffect(type, entry.effectData);
            }
        }
    }
    // The text is only stored, not parsed into the dynamic data here.
    m_dynamicCfgStr = rlData.dynamicStr;
}

} // namespace board
