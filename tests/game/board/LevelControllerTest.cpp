// The level controller's layout queries over the loaded layout.
#include "game/board/LevelController.h"

#include "game/board/BoardTestUtil.h"

#include <gtest/gtest.h>

using board::LevelController;

// The test points the controller's static level at a local two-layer layout and reads sizes,
// offset and scale through it. It then clears the pointer and expects a zero size and a scale of
// 1.
TEST(LevelController, LayoutQueriesReadTheLoadedLayoutAndAnswerNothingWithout) {
    board::LevelData level = boardtest::MakeLevel({boardtest::Block(2, 1), boardtest::Block(4, 3)});
    level.showLayerDeltaX = 0.5f;
    level.showLayerScale = 0.8f;
    LevelController::level = &level;
    EXPECT_EQ(LevelController::EvenLayerSize(), (board::Vector2Int{4, 3}));
    EXPECT_EQ(LevelController::OddLayerSize(), (board::Vector2Int{2, 1}));
    EXPECT_EQ(LevelController::GetMinShowSize(), (board::Vector2Int{4, 3}));
    EXPECT_FLOAT_EQ(LevelController::GetShowDelta().x, 0.5f);
    EXPECT_FLOAT_EQ(LevelController::GetShowScale(), 0.8f);
    // The pointer refers to a local of this test, so it must be cleared before that local is
    // destroyed.
    LevelController::level = nullptr;
    EXPECT_EQ(LevelController::EvenLayerSize(), (board::Vector2Int{0, 0}));
    EXPECT_FLOAT_EQ(LevelController::GetShowScale(), 1.0f);
}
