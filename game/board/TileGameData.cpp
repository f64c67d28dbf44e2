/*
 * Turns the authored tile proportions into a size whose shorter side is 1.
 */
#include "game/board/TileGameData.h"

#include <algorithm>

namespace board {

eng::Vec2 TileGameData::TileSize() const {
    const float smaller = std::min(tileSize.x, tileSize.y);
    // {2, 3} gives {1, 1.5}; a zero or negative side gives a square.
    return smaller > 0.0f ? tileSize / smaller : eng::Vec2::One();
}

} // namespace board
