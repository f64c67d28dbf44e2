// The tile settings asset: fitted tile size bound and tile proportions.
#pragma once

#include "engine/core/Vector.h"

namespace board {

struct TileGameData {
    bool showTutorial = true;    ///< not read at run time
    float maxTileSize = 1.5f;    ///< upper bound of the fitted tile size
    eng::Vec2 tileSize{1, 1};    ///< proportions of a tile
    bool infiniteLevels = false; ///< not read at run time

    /// tileSize divided by its smaller component, so the shorter side is 1.
    [[nodiscard]] eng::Vec2 TileSize() const;
};

} // namespace board
