// The two random orderings the board rules use, both on the engine's global generator.
#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace board {

/// For n from the count down to 2: swap the elements at n - 1 and a position drawn in [0, n).
template <class T> void ShuffleList(std::vector<T>& items) {
    for (int n = static_cast<int>(items.size()); n > 1; --n) {
        const int k = eng::Random::Range(0, n);
        std::swap(items[static_cast<size_t>(n - 1)], items[static_cast<size_t>(k)]);
    }
}

/// Each element gets a key drawn in [0, 1], then the list is sorted by the keys, equal keys kept in order.
template <class T> void RandomOrder(std::vector<T>& items) {
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(items.size());
    for (T& item : items) {
        keyed.emplace_back(eng::Random::Value(), std::move(item));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < items.size(); ++i) {
        items[i] = std::move(keyed[i].second);
    }
}

} // namespace board
