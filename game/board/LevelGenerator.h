// A repeatable level order: every block of pool-size positions plays each pool element once, shuffled per block.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/DotNetRandom.h"

namespace board {

template <typename T> class LevelGenerator {
public:
    /// Keeps a reference to the pool, which must outlive the generator; an empty pool is refused.
    LevelGenerator(const std::vector<T>& pool, int baseSeed) : m_pool(&pool), m_baseSeed(baseSeed) {
        if (pool.empty()) {
            throw std::invalid_argument("pool");
        }
    }

    /// The element at the 1-based position: block k / n is shuffled with seed baseSeed + k / n.
    /// Throws std::invalid_argument for a position below 1.
    [[nodiscard]] T GetValue(int level) const {
        if (level < 1) {
            throw std::invalid_argument("关卡号必须 >= 1");
        }
        const int n = static_cast<int>(m_pool->size());
        const int k = level - 1;
        eng::DotNetRandom random(m_baseSeed + k / n);
        std::vector<T> work = *m_pool;
        for (int i = n - 1; i >= 1; --i) {
            const int j = random.Next(i + 1);
            std::swap(work[static_cast<std::size_t>(i)], work[static_cast<std::size_t>(j)]);
        }
        return work[static_cast<std::size_t>(k % n)];
    }

private:
    const std::vector<T>* m_pool;
    int m_baseSeed;
};

} // namespace board
