// Miscellaneous: timed routine steps, grid and list operations, integer helpers, colour texts, tag searches.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/task/Task.h"
#include "framework/core/Array2D.h"

namespace BrineFramework {

/// Main thread only. The shared generator is eng::Random.
class Miscellaneous {
public:
    using Coord = std::array<int, 2>;
    static constexpr std::array<Coord, 4> coord4 = {{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};
    static constexpr std::array<Coord, 8> coord8 = {
        {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}}};

    /// Calls action after seconds of real time.
    static eng::Task<void> InvokeRealtimeRoutine(std::function<void()> action, float seconds);
    /// Calls action after seconds of scaled time.
    static eng::Task<void> InvokeRoutine(std::function<void()> action, float seconds);

    template <typename T> static void Populate(std::vector<T>& arr, const T& value) {
        std::fill(arr.begin(), arr.end(), value);
    }
    template <typename T> static void Populate(Array2D<T>& arr, const T& value) {
        std::fill(arr.Cells().begin(), arr.Cells().end(), value);
    }
    /// Rows y to y + yLength - 1, columns x to x + xLength - 1. Cells outside the grid are skipped with
    /// an error line.
    template <typename T>
    static void PopulateArea(Array2D<T>& arr, const T& value, int x, int y, int xLength, int yLength) {
        if (xLength <= 0 || yLength <= 0) {
            return;
        }
        bool outside = false;
        for (long long row = y; row < static_cast<long long>(y) + yLength; ++row) {
            for (long long column = x; column < static_cast<long long>(x) + xLength; ++column) {
                if (arr.Contains(static_cast<int>(row), static_cast<int>(column))) {
                    arr(static_cast<int>(row), static_cast<int>(column)) = value;
                } else {
                    outside = true;
                }
            }
        }
        if (outside) {
            ReportOutside(arr.Rows(), arr.Columns(), x, y, xLength, yLength);
        }
    }

    /// n itself when even, else n + 1 (-3 gives -2).
    [[nodiscard]] static int ToEven(int n);
    /// n itself when odd, else n + 1.
    [[nodiscard]] static int ToOdd(int n);
    /// x modulo m in [0, m) for m > 0 (Mod(-1, 5) is 4); 0 (logged) for m = 0.
    [[nodiscard]] static int Mod(int x, int m);
    /// value mapped from one range to another, limited to the target range; toMin when the source is empty.
    [[nodiscard]] static float Map(float value, float fromMin, float fromMax, float toMin, float toMax);

    /// A new list of the items, each index swapped with a uniform draw over the whole list.
    template <typename T> [[nodiscard]] static std::vector<T> RandomizeOrder(const std::vector<T>& list) {
        std::vector<T> items = list;
        const int count = static_cast<int>(items.size());
        for (int i = 0; i < count; ++i) {
            const int j = eng::Random::Range(0, count);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
        return items;
    }
    /// Shuffles every cell in place (Fisher-Yates over the cells in row order) and answers the grid.
    template <typename T> static Array2D<T>& ShuffleMatrix(Array2D<T>& arr) {
        for (int k = arr.Length() - 1; k >= 1; --k) {
            const int j = eng::Random::Range(0, k + 1);
            std::swap(arr.Cell(k), arr.Cell(j));
        }
        return arr;
    }

    /// The T on go or on the nearest of its parents that has one.
    template <typename T> [[nodiscard]] static T* FindInParents(const eng::Node* go) {
        for (const eng::Node* n = go; n != nullptr; n = n->parent()) {
            if (T* found = n->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// The T of the first direct child with the tag (none when that child has none), or none.
    template <typename T> [[nodiscard]] static T* FindComponentInChildWithTag(const eng::Node* parent, int tag) {
        for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
            const eng::Node* child = parent->GetChild(i);
            if (child->tag() == tag) {
                return child->GetComponent<T>();
            }
        }
        return nullptr;
    }
    /// Every T on parent and below (inactive ones too when forceActive) whose node has the tag, in
    /// hierarchy order; none when there is no T at all, and none (logged) for a missing parent.
    template <typename T>
    [[nodiscard]] static std::optional<std::vector<T*>> FindComponentsInChildrenWithTag(const eng::Node* parent,
                                                                                        int tag, bool forceActive) {
        if (parent == nullptr) {
            ReportMissingParent();
            return std::nullopt;
        }
        std::vector<T*> all = parent->GetComponentsInChildren<T>(forceActive);
        if (all.empty()) {
            return std::nullopt;
        }
        std::erase_if(all, [tag](const T* t) { return t->node()->tag() != tag; });
        return all;
    }

    /// "RRGGBB" as an opaque colour; any other text is opaque black (logged when it has six characters).
    [[nodiscard]] static eng::Color ColorHEX(std::string_view hex);

private:
    static void ReportOutside(int rows, int columns, int x, int y, int xLength, int yLength);
    static void ReportMissingParent();
};

} // namespace BrineFramework
