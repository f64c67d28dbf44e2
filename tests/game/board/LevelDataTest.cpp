// Layout records: counts, sets and difficulty, the debug text and the parity rule for grid sizes.
#include "game/board/LevelData.h"

#include "game/board/BoardTestUtil.h"

#include <gtest/gtest.h>

using board::Vector2Int;

// Checks the layout record by itself, without JSON or a database. Small layouts are built from
// rows of text, top layer first, and queried for counts, difficulty, single cells and grid sizes.
TEST(LevelData, CountsSetsAndDifficulty) {
    board::LevelData level = boardtest::MakeLevel({{"xxxxx"}, {"xxxxx"}, {"xxxx"}});
    EXPECT_EQ(level.GetAmountOfFilledCells(), 14);
    // 14 filled cells give 4 sets, as whole sets of three do: 12 cells used and 2 left over. The
    // difficulty below divides these 4 sets by elementsPerLevel, so 8 gives 0.5 before the lower
    // limit applies.
    EXPECT_EQ(level.SetsAmount(), 4);
    level.elementsPerLevel = 8;
    EXPECT_FLOAT_EQ(level.Difficulty(), 1.0f) << "a ratio below 1 is raised to 1";
    level.elementsPerLevel = 3;
    EXPECT_NEAR(level.Difficulty(), 1.3f, 1e-6f) << "4 / 3 to one decimal";
    EXPECT_EQ(level.GetLevelCurCntStr(), "l0_num:5\nl1_num:5\nl2_num:4\n");
}

TEST(LevelData, LookupsOutsideTheArraysAnswerNone) {
    board::LevelData level = boardtest::MakeLevel({{"x."}, {"xx", "xx"}});
    EXPECT_EQ(level.GetLayer(-1), nullptr);
    EXPECT_EQ(level.GetLayer(2), nullptr);
    EXPECT_EQ(level.layers[1].GetRow(2), nullptr);
    EXPECT_EQ(level.layers[0].rows[0].GetCell(2), nullptr);
    // The first coordinate is the column: 5 lies beyond the two cells of the top row, while 1
    // finds its second cell, which exists but is empty.
    EXPECT_EQ(level.GetCell({5, 0, 0}), nullptr);
    ASSERT_NE(level.GetCell({1, 0, 0}), nullptr);
    EXPECT_FALSE(level.GetCell({1, 0, 0})->IsFilled);
    EXPECT_EQ(level.layers[1].GetAmountOfFilledCells(), 4);
}

TEST(LevelData, CheckResetEffectClearsOnlyGoldenTree) {
    board::CellData golden{true, board::TileEffectType::GoldenTree};
    board::CellData ice{true, board::TileEffectType::Ice};
    golden.CheckResetEffect();
    ice.CheckResetEffect();
    EXPECT_EQ(golden.Effect, board::TileEffectType::None);
    EXPECT_EQ(ice.Effect, board::TileEffectType::Ice);
}

TEST(LevelData, FiveLayersTakeTheirGridSizeByParity) {
    // Bottom (layer 4) is 6 x 5, layer 3 is 5 x 4; the other layers' own sizes are never read.
    const board::LevelData level =
        boardtest::MakeLevel({{"x"}, {"xx"}, {"xxx"}, boardtest::Block(5, 4), boardtest::Block(6, 5)});
    const Vector2Int even{6, 5};
    const Vector2Int odd{5, 4};
    EXPECT_EQ(level.EvenLayerSize(), even);
    EXPECT_EQ(level.OddLayerSize(), odd);
    // Parity counts from the bottom layer, not from index 0: layers 4, 2 and 0 are even, 3 and 1
    // odd. In a two-layer layout, layer 1 is therefore the even one.
    const Vector2Int expected[] = {even, odd, even, odd, even};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level.LayerGridSize(i), expected[i]);
    }
    EXPECT_TRUE(level.IsEvenLayerBigger());
}
