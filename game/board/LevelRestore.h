// The checks that decide whether a level snapshot can be restored, and which of its effects come back.
#pragma once

#include "engine/core/Result.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/Fwd.h"

namespace board {

class LevelRestore {
public:
    /// Ok when every kind the snapshot names (board and dock) exists and its configuration text reads;
    /// else the reason, logged. A rejected snapshot is not restored: the level loads fresh.
    [[nodiscard]] static eng::Status Check(const app::RecoverLevelData& rlData, const LevelDatabase& database);
    /// Whether a board entry lies on a filled cell of the layout's grids.
    [[nodiscard]] static bool IsOnLayout(const app::RecoverLevelData::RLATileData& entry, const LevelData& level);
    /// An effect comes back when it is a known type other than None and Link, it wrote data, and a golden
    /// tree only during the gold-tree event.
    [[nodiscard]] static bool RestoresEffect(const app::RecoverLevelData::RLATileData& entry, bool inGoldenActivity);
};

} // namespace board
