// The level snapshot as the board reads it, and the checks that decide whether it can be restored.
#pragma once

#include "engine/core/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace board {

class LevelData;
class LevelDatabase;

/// One board tile of the snapshot.
struct SavedTile {
    int layer = 0;
    int x = 0;
    int y = 0;
    int tileIndex = 0; ///< index of the kind in the database's tile array
    int dockIndex = -1;
    int effectType = 0; ///< TileEffectType as its integer
    std::string effectData;
};

/// What a resume needs of the snapshot: the board tiles, the dock tiles' kinds and the configuration text.
struct SavedLevel {
    int LevelIndex = 0;
    std::optional<std::string> dynamicStr;
    std::vector<SavedTile> AllTileDataList;
    std::vector<int> DockTileIndices; ///< kinds of the dock tiles, left to right
};

class LevelRestore {
public:
    /// Ok when every kind the snapshot names exists and its configuration text reads; else the reason,
    /// logged. A rejected snapshot is not restored: the level loads fresh.
    [[nodiscard]] static eng::Status Check(const SavedLevel& rlData, const LevelDatabase& database);
    /// Whether a board entry lies on a filled cell of the layout's grids.
    [[nodiscard]] static bool IsOnLayout(const SavedTile& entry, const LevelData& level);
    /// An effect comes back when it is a known type other than None and Link, it wrote data, and a golden
    /// tree only during the gold-tree event.
    [[nodiscard]] static bool RestoresEffect(const SavedTile& entry, bool inGoldenActivity);
};

} // namespace board
