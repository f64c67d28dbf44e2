/*
 * Checks that flattening a two-dimensional array goes row by row and drops null pointers, raw or
 * shared, while zero values are kept.
 */
#include "framework/core/ArrayExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using BrineFramework::Array2D;
using BrineFramework::ArrayExtension;

TEST(ArrayExtension, GetListWalksRowsOuterAndLeavesOutNullCells) {
    Array2D<int> numbers(2, 3);
    for (int k = 0; k < numbers.Length(); ++k) {
        numbers.Cell(k) = k * 10;
    }
    EXPECT_EQ(ArrayExtension::GetList(numbers), (std::vector<int>{0, 10, 20, 30, 40, 50})) << "value cells all count";

    int a = 1;
    int b = 2;
    Array2D<int*> pointers(2, 2);
    pointers(0, 1) = &a;
    pointers(1, 0) = &b;
    // Walking columns first would meet (1, 0) before (0, 1) and return b ahead of a.
    EXPECT_EQ(ArrayExtension::GetList(pointers), (std::vector<int*>{&a, &b}));

    Array2D<std::shared_ptr<int>> shared(1, 3);
    shared(0, 2) = std::make_shared<int>(5);
    ASSERT_EQ(ArrayExtension::GetList(shared).size(), 1U);
}
