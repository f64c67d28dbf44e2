// ArrayExtension: the cells of a grid as a list.
#pragma once

#include <vector>

#include "framework/core/Array2D.h"

namespace BrineFramework {

class ArrayExtension {
public:
    /// The cells row by row, leaving out null ones (pointers and other types that compare with nullptr).
    template <typename T> [[nodiscard]] static std::vector<T> GetList(const Array2D<T>& arr) {
        std::vector<T> list;
        for (const T& cell : arr.Cells()) {
            if constexpr (requires { cell == nullptr; }) {
                if (cell == nullptr) {
                    continue;
                }
            }
            list.push_back(cell);
        }
        return list;
    }
};

} // namespace BrineFramework
