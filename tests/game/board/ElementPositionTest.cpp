// Grid positions: equality without the layer, neighbours, arithmetic, the hash and the text form.
#include "game/board/ElementPosition.h"

#include <gtest/gtest.h>

using board::ElementPosition;

// Positions on layers 2 and 0 are equal when x and y match. The swapped pair (4, 3) guards against
// a test that mixes up the axes.
TEST(ElementPosition, EqualsComparesXAndYOnly) {
    EXPECT_TRUE(ElementPosition(3, 4, 2).Equals(ElementPosition(3, 4, 0)));
    EXPECT_FALSE(ElementPosition(3, 4, 2).Equals(ElementPosition(4, 3, 2)));
    EXPECT_TRUE(ElementPosition(3, 4, 2).Equals(3, 4));
}

// The y axis grows downwards, so the upper neighbour of y 4 is y 3 and the lower one is y 5.
TEST(ElementPosition, NeighboursStayOnTheLayer) {
    const ElementPosition p(3, 4, 2);
    EXPECT_EQ(p.RightNeighbourPos().ToString(), "(x:4, y:4, layerId:2)");
    EXPECT_EQ(p.UpNeighbourPos().ToString(), "(x:3, y:3, layerId:2)");
    EXPECT_EQ(p.BottomNeighbourPos().ToString(), "(x:3, y:5, layerId:2)");
    EXPECT_EQ(p.LeftNeighbourPos().ToString(), "(x:2, y:4, layerId:2)");
}

// Adding a vector does not keep the layer: 3 becomes 0. Callers that need the layer must set it
// again, for which the constructor taking a position and a layer serves.
TEST(ElementPosition, ArithmeticKeepsTheLeftLayerOrLayerZeroForVectors) {
    const ElementPosition sum = ElementPosition(1, 2, 3) + ElementPosition(10, 20, 5);
    EXPECT_EQ(sum.ToString(), "(x:11, y:22, layerId:3)");
    EXPECT_EQ((ElementPosition(1, 2, 3) + board::Vector2Int{1, 1}).ToString(), "(x:2, y:3, layerId:0)");
    EXPECT_EQ((ElementPosition(1, 2, 3) - board::Vector2Int{1, 1}).ToString(), "(x:0, y:1, layerId:0)");
    EXPECT_EQ(ElementPosition(ElementPosition(5, 6, 1), 4).ToString(), "(x:5, y:6, layerId:4)");
}

TEST(ElementPosition, EmptyIsAnyMinusOne) {
    EXPECT_TRUE(ElementPosition::Empty.IsEmpty());
    EXPECT_TRUE(ElementPosition(0, -1, 0).IsEmpty());
    EXPECT_FALSE(ElementPosition(0, 0, 0).IsEmpty());
}

TEST(ElementPosition, HashWrapsLikeThirtyTwoBitIntegers) {
    struct Case {
        int x, y, expected;
    };
    // The values follow (x + y) * (x + y + 1) / 2 + y, so (3, 4) gives 28 + 4 = 32. The product is
    // wrapped to 32 bits before it is halved: for (46341, 0) it is 2147534622, which wraps to
    // -2147432674 and halves to -1073716337.
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 1},
        {0, 1, 2},
        {3, 4, 32},
        {-1, -1, 0},
        {50000, 50000, 705132704}, // the product wraps but stays positive
        {46341, 0, -1073716337},   // the product wraps to a negative value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ElementPosition(c.x, c.y, 7).ToString());
        EXPECT_EQ(ElementPosition(c.x, c.y, 7).GetHashCode(), c.expected);
        EXPECT_EQ(ElementPosition(c.x, c.y, 0).GetHashCode(), c.expected) << "the layer is not hashed";
    }
}
