// The endless-mode level sequence: a seeded order of the levels 34 to 84, repeated in blocks of 51.
#pragma once

#include <vector>

#include "game/board/LevelGenerator.h"

namespace board {

class InfinitLevelFunc {
public:
    static constexpr int FIRST_POOL_LEVEL = 34;
    static constexpr int LAST_POOL_LEVEL = 84;
    static constexpr int BASE_SEED = 999;

    /// Created on first use.
    [[nodiscard]] static InfinitLevelFunc& Instance();

    /// The level index of the 1-based endless position idx; throws std::invalid_argument below 1.
    [[nodiscard]] int GetRealLevelNumByIdx(int idx) const { return generator.GetValue(idx); }

private:
    InfinitLevelFunc();

    std::vector<int> m_pool; ///< 34..84 ascending
    LevelGenerator<int> generator;
};

} // namespace board
