// The tile effect kinds, stored as their integers in layouts and in the level snapshot.
#pragma once

namespace board {

enum class TileEffectType : int {
    None = 0,
    Unknown = 1,
    Crate = 2,
    Ice = 3,
    Link = 4,
    GoldenTree = 5,
    MultiLevel5 = 6,
    MultiLevel6 = 7,
    MultiLevel7 = 8,
    MultiLevel8 = 9,
    MultiLevel9 = 10,
    MultiLevel10 = 11,
    MultiLevel11 = 12,
    MultiLevel12 = 13,
};

inline constexpr int TILE_EFFECT_TYPE_COUNT = 14;

/// True for the integers that name a member (0 to 13).
[[nodiscard]] constexpr bool IsTileEffectType(int value) {
    return value >= 0 && value < TILE_EFFECT_TYPE_COUNT;
}

} // namespace board

namespace app {

using TileEffectType = board::TileEffectType;

} // namespace app
