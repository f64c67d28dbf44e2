// The kinds of tile effect, by their saved numbers.
#pragma once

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
