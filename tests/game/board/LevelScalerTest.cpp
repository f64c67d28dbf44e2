// Fitting the board: field, slot size, tile size from the footprint, and cell positions per parity.
#include "game/board/LevelScaler.h"

#include "game/board/BoardTestUtil.h"
#include "game/board/LevelData.h"
#include "game/board/TileGameData.h"

#include <gtest/gtest.h>

using board::LevelScaler;

namespace {

// LevelScaler keeps its results in statics that outlive the object. Resetting before each test
// drops what other suites left behind, since some call Recalculate without cleaning up, and
// resetting after keeps these values from leaking onward.
class LevelScalerTest : public ::testing::Test {
protected:
    void SetUp() override { LevelScaler::ResetStatics(); }
    void TearDown() override { LevelScaler::ResetStatics(); }

    /// Fixed height, aspect 0.5, no margins: field (7.2, 15.6).
    static LevelScaler PhoneField() {
        // With the fixed height the 5.0 has no effect on the field: 15.6 * 0.5 gives a width of
        // 7.8, which is capped to 7.2. The slot size lives in the statics, so it stays readable
        // after the scaler is returned by value.
        LevelScaler scaler;
        scaler.Init(5.0f, 0.5f);
        return scaler;
    }
};

void ExpectVec(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST_F(LevelScalerTest, PhoneFieldIsCappedToSevenPointTwoAndLowered) {
    const LevelScaler scaler = PhoneField();
    EXPECT_FLOAT_EQ(scaler.LevelFieldSize.x, 7.2f);
    EXPECT_FLOAT_EQ(scaler.LevelFieldSize.y, 15.6f);
    EXPECT_FLOAT_EQ(scaler.LevelFieldCenter.x, 0.0f);
    EXPECT_FLOAT_EQ(scaler.LevelFieldCenter.y, -1.5f);
    // The slot is 0.1875 of the field width, here 7.2 * 0.1875 = 1.35. Init alone sets it; no
    // layout is needed.
    EXPECT_FLOAT_EQ(LevelScaler::SlotSize().x, 1.35f);
    EXPECT_FLOAT_EQ(scaler.fixedCameraHeight, 15.6f);
}

TEST_F(LevelScalerTest, MarginsAndCameraHeightShapeTheField) {
    LevelScaler scaler;
    // The first two values are the left and right margins as shares of the width. They leave 1 -
    // 0.1 - 0.3 = 0.6 of it, and the centre moves by (0.1 - 0.3) / 2 = -0.1 of it.
    scaler.levelFieldOffset = {0.1f, 0.3f, 0.0f, 0.0f};
    scaler.Init(5.0f, 0.4f); // W = 6.24
    EXPECT_NEAR(scaler.LevelFieldCenter.x, -0.1f * 6.24f, 1e-5f);
    EXPECT_NEAR(scaler.LevelFieldSize.x, 0.6f * 6.24f, 1e-5f);

    LevelScaler camera;
    // Without the fixed height the field takes twice the first argument of Init, held between 8
    // and 12. The width follows from the clamped height: 12 * 0.5 = 6.
    camera.useFixedVerticalSize = false;
    camera.Init(7.0f, 0.5f); // 14 clamped to 12
    EXPECT_FLOAT_EQ(camera.LevelFieldSize.y, 12.0f);
    EXPECT_FLOAT_EQ(camera.LevelFieldSize.x, 6.0f);
    EXPECT_FLOAT_EQ(LevelScaler::SlotSize().x, 1.125f);

    camera.Init(0.1f, 0.5f); // 0.2 raised to the lower height bound 8
    EXPECT_FLOAT_EQ(LevelScaler::SlotSize().x, 0.75f);
    LevelScaler narrow;
    // Margins of 0.45 on both sides leave a tenth of the width, less than 0.8. A slot of 0.1875 of
    // that would be under 0.15, so the lower bound of 0.4 applies.
    narrow.levelFieldOffset = {0.45f, 0.45f, 0.0f, 0.0f};
    narrow.Init(5.0f, 0.5f);
    EXPECT_FLOAT_EQ(LevelScaler::SlotSize().x, 0.4f);
}

TEST_F(LevelScalerTest, WorkedExamplePlacesTheTwoParitiesHalfATileApart) {
    LevelScaler scaler = PhoneField();
    const board::LevelData level = boardtest::MakeLevel({boardtest::Block(7, 8), boardtest::Block(8, 9)});
    scaler.Recalculate(level, board::TileGameData{});
    // The widest layer has 8 columns, so a tile gets 7.2 / 8 = 0.9 and is enlarged by 1.05 to
    // 0.945. The 9 rows would allow 15.6 / 9, about 1.73, so the width decides.
    EXPECT_NEAR(LevelScaler::TileSize().x, 0.945f, 1e-5f);
    // The even size belongs to the 8 by 9 block, which is layer index 1: 8 * 0.945 = 7.56.
    EXPECT_NEAR(LevelScaler::EvenLevelSize().x, 7.56f, 1e-4f);
    EXPECT_NEAR(LevelScaler::EvenLevelSize().y, 8.505f, 1e-4f);
    EXPECT_NEAR(LevelScaler::OddLevelSize().x, 6.615f, 1e-4f);
    EXPECT_NEAR(LevelScaler::OddLevelSize().y, 7.56f, 1e-4f);
    // Cell 0 lies half a tile inside the layer's edge: -7.56 / 2 + 0.4725 = -3.3075. For layer 0
    // it is -6.615 / 2 + 0.4725 = -2.835, which is 0.4725 further in. The layer index becomes z.
    ExpectVec(LevelScaler::GetPosition({0, 0, 1}), {-3.3075f, -3.78f, 1.0f});
    ExpectVec(LevelScaler::GetPosition({0, 0, 0}), {-2.835f, -3.3075f, 0.0f});
}

TEST_F(LevelScalerTest, TileSizeFollowsFootprintBoundAndProportions) {
    struct Case {
        const char* name;
        board::LevelData level;
        eng::Vec2 proportions;
        float scale;
        eng::Vec2 expected;
    };
    // Two columns would allow 7.2 / 2 = 3.6, so the bound of 1.5 holds and gives 1.575. With
    // uneven proportions the longer side takes the 0.9 and the other is divided by 1.3. A layout
    // without filled cells has no span to divide by and falls back to the bound.
    const Case cases[] = {
        {"a tiny layout stops at the bound",
         boardtest::MakeLevel({{"x"}, boardtest::Block(2, 2)}),
         {1, 1},
         1.0f,
         {1.5f * 1.05f, 1.5f * 1.05f}},
        {"the show scale multiplies",
         boardtest::MakeLevel({{"x"}, boardtest::Block(2, 2)}),
         {1, 1},
         0.5f,
         {1.5f * 1.05f * 0.5f, 1.5f * 1.05f * 0.5f}},
        {"a taller tile keeps its proportion",
         boardtest::MakeLevel({boardtest::Block(7, 8), boardtest::Block(8, 9)}),
         {1.0f, 1.3f},
         1.0f,
         {0.9f / 1.3f * 1.05f, 0.9f * 1.05f}},
        {"a wider tile keeps its proportion",
         boardtest::MakeLevel({boardtest::Block(7, 8), boardtest::Block(8, 9)}),
         {1.3f, 1.0f},
         1.0f,
         {0.9f * 1.05f, 0.9f / 1.3f * 1.05f}},
        {"an empty footprint takes the bound",
         boardtest::MakeLevel({{".."}, {"..", ".."}}),
         {1, 1},
         1.0f,
         {1.5f * 1.05f, 1.5f * 1.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScaler scaler = PhoneField();
        board::LevelData level = c.level;
        level.showLayerScale = c.scale;
        board::TileGameData data;
        data.tileSize = c.proportions;
        scaler.Recalculate(level, data);
        EXPECT_NEAR(LevelScaler::TileSize().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(LevelScaler::TileSize().y, c.expected.y, 1e-5f);
    }
}

TEST_F(LevelScalerTest, FootprintIsTheWidestFilledSpanAndTheMostRows) {
    const board::LevelData level = boardtest::MakeLevel({{"..x..x.", "......."}, {"x.......", "........", "...."}});
    // The span runs from the first to the last filled column, gaps included: columns 2 to 5 make
    // 4. Layers aren't merged, or column 0 of the second layer would stretch it to 6. Rows count
    // even when empty, so the second layer gives 3.
    const board::Vector2Int footprint = LevelScaler::GetMinShowSize(level);
    EXPECT_EQ(footprint.x, 4);
    EXPECT_EQ(footprint.y, 3);
}

TEST_F(LevelScalerTest, LayerAndBoardOffsetsMoveCellsInTileSizes) {
    LevelScaler scaler = PhoneField();
    board::LevelData level = boardtest::MakeLevel({boardtest::Block(7, 8), boardtest::Block(8, 9)});
    // The comma operator makes Recalculate finish before the position is read.
    const eng::Vec3 before = (scaler.Recalculate(level, {}), LevelScaler::GetPosition({2, 3, 0}));
    level.layers[0].deltaX = 0.5f;
    level.showLayerDeltaY = -1.0f;
    // The edited offsets reach GetPosition only through another Recalculate. They count in tiles:
    // 0.5 moves the cell by 0.4725, and -1 by one whole tile of 0.945.
    scaler.Recalculate(level, {});
    const eng::Vec3 after = LevelScaler::GetPosition({2, 3, 0});
    EXPECT_NEAR(after.x - before.x, 0.5f * 0.945f, 1e-5f);
    EXPECT_NEAR(after.y - before.y, -0.945f, 1e-5f);
    EXPECT_FLOAT_EQ(LevelScaler::gDeltaPos().y, -1.0f);
}
