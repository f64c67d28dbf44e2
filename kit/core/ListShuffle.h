// The kit's list shuffle over the engine's global random generator.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace kit {

/// For n from the count down to 2, swaps the element at n - 1 with the one at a draw in [0, n).
template <class T> void Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        const int k = eng::Random::Range(0, n);
        std::swap(list[static_cast<std::size_t>(n - 1)], list[static_cast<std::size_t>(k)]);
    }
}

} // namespace kit
