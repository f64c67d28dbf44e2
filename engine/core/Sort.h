// Sorting as the game's rules need it: stable, with C#-style comparisons that return an int.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>
#include <vector>

namespace eng {

/// C# CompareTo for numbers: -1, 0 or 1. For floating values NaN equals NaN and sorts before every number.
template <class T>
requires std::is_arithmetic_v<T>
[[nodiscard]] constexpr int CompareTo(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) {
            return std::isnan(a) ? (std::isnan(b) ? 0 : -1) : 1;
        }
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

/// Sorts keeping equal elements in their order. C# List.Sort is unstable, so where its order of equal
/// elements could show we use this one, and every run gives the same order. compare is either a C#-style
/// comparison (int: negative, zero, positive) or a less-than (bool); it must be a consistent order.
template <class T, class Compare> void StableSort(std::vector<T>& items, Compare compare) {
    using R = std::invoke_result_t<Compare&, const T&, const T&>;
    if constexpr (std::is_same_v<R, bool>) {
        std::stable_sort(items.begin(), items.end(), compare);
    } else {
        std::stable_sort(items.begin(), items.end(), [&compare](const T& a, const T& b) { return compare(a, b) < 0; });
    }
}

/// Sorts by a key taken from each element, keeping equal keys in their order.
template <class T, class Key> void StableSortBy(std::vector<T>& items, Key key) {
    std::stable_sort(items.begin(), items.end(),
                     [&key](const T& a, const T& b) { return CompareTo(key(a), key(b)) < 0; });
}

} // namespace eng
