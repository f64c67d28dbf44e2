// The live grid: sizes and nodes per layer, and the free rule over collider bounds.
#include "game/board/LayersMatrix.h"

#include "engine/scene/Node.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/BoardTile.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileGameData.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

using board::BoardTile;
using board::ElementPosition;

namespace {

/// A layout, its grid and tiles placed the way the generator places them.
class Board {
public:
    // The matrix is built from the member m_level because the parameter has already been moved
    // from, which works only while m_level is declared before m_matrix. The scaler is a local, yet
    // Place reads positions and sizes through static calls, so Recalculate has to run here before
    // the first tile is placed.
    explicit Board(board::LevelData level) : m_level(std::move(level)), m_matrix(m_level, nullptr) {
        board::LevelScaler scaler;
        scaler.Init(5.0f, 0.5f);
        scaler.Recalculate(m_level, board::TileGameData{});
    }
    // The tile's number is the count before it is added, so the first tile gets 0. A position
    // outside the layout makes Set return false and fails the test at once.
    BoardTile& Place(const ElementPosition& p) {
        BoardTile& tile = m_tiles.emplace_back(static_cast<int>(m_tiles.size()));
        tile.Init(nullptr, p);
        tile.SetLocalPosition(board::LevelScaler::GetPosition(p));
        tile.SetScale(board::LevelScaler::TileSize());
        EXPECT_TRUE(m_matrix.Set(p, &tile));
        return tile;
    }
    [[nodiscard]] bool IsFree(const BoardTile& tile) const { return m_matrix.IsTileUnconcealed(tile); }
    board::LayersMatrix& Matrix() { return m_matrix; }

private:
    board::LevelData m_level;
    board::LayersMatrix m_matrix;
    // The matrix keeps the tiles' addresses and the tests hold references to them. A deque leaves
    // its elements in place when it grows at the end, while a vector could move them.
    std::deque<BoardTile> m_tiles;
};

} // namespace

TEST(LayersMatrix, EveryTopLayerTileIsFree) {
    // Layer 0 is the top one, so the two tiles placed on layer 1 lie under the tested tile and
    // must not count.
    Board b(boardtest::MakeLevel({boardtest::Block(3, 3), boardtest::Block(4, 4), boardtest::Block(3, 3)}));
    BoardTile& top = b.Place({1, 1, 0});
    b.Place({1, 1, 1});
    b.Place({2, 2, 1});
    EXPECT_TRUE(b.IsFree(top));
}

TEST(LayersMatrix, TileIsBlockedByAnyHigherLayerEvenAcrossAnEmptyOne) {
    // Layers 0 and 2 have the same grid, so a tile of layer 0 lies straight over the one of layer 2.
    Board b(boardtest::MakeLevel({boardtest::Block(3, 3), boardtest::Block(4, 4), boardtest::Block(3, 3)}));
    BoardTile& low = b.Place({1, 1, 2});
    // Checked before the cover exists, so the later change to blocked can come only from the tile
    // on layer 0.
    EXPECT_TRUE(b.IsFree(low));
    BoardTile& cover = b.Place({1, 1, 0});
    EXPECT_FALSE(b.IsFree(low));
    // Submitting the cover empties its cell; the next refresh sees the tile free.
    b.Matrix().Set(cover.GetElementPosition(), nullptr);
    EXPECT_TRUE(b.IsFree(low));
}

TEST(LayersMatrix, HalfShiftedLayerCoversFourCellsBelow) {
    // A grid one cell wider and taller has its cells half a cell off. The cover at (0,0) therefore
    // lies over the corner shared by cells 0 and 1 on both axes, and column 2 and row 2 stay
    // clear.
    Board b(boardtest::MakeLevel({boardtest::Block(2, 2), boardtest::Block(3, 3)}));
    b.Place({0, 0, 0});
    struct Case {
        int x, y;
        bool free;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, false},
                          {2, 0, true},  {0, 2, true},  {2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ElementPosition(c.x, c.y, 1).ToString());
        // Tiles from earlier cases stay on layer 1. They don't disturb later ones, because a tile
        // is not blocked by its own layer.
        EXPECT_EQ(b.IsFree(b.Place({c.x, c.y, 1})), c.free);
    }
}

TEST(LayersMatrix, SameOrLowerLayersNeverBlock) {
    Board b(boardtest::MakeLevel({boardtest::Block(3, 3), boardtest::Block(3, 3), boardtest::Block(3, 3)}));
    BoardTile& tile = b.Place({1, 1, 1});
    BoardTile& sameLayer = b.Place({2, 1, 1});
    sameLayer.SetLocalPosition(tile.LocalPosition()); // overlapping on its own layer
    b.Place({1, 1, 2});
    EXPECT_TRUE(b.IsFree(tile));
}

TEST(LayersMatrix, CollisionCountsTouchingEdgesAndNeverNonNumbers) {
    Board b(boardtest::MakeLevel({boardtest::Block(3, 1), boardtest::Block(3, 1)}));
    BoardTile& cover = b.Place({0, 0, 0});
    BoardTile& low = b.Place({0, 0, 1});
    // Unit scale replaces the layout's tile size, so the distances in the table don't depend on
    // how the scaler sized this board.
    cover.SetScale({1.0f, 1.0f});
    low.SetScale({1.0f, 1.0f});
    struct Case {
        const char* name;
        float dx, dy;
        bool blocked;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At unit scale the two colliders meet when their centres are 0.95 apart: 0.95 still blocks
    // and 0.96 does not. Overlap is needed on both axes, so 0.5 on x with 2.0 on y is free. A
    // comparison with a non-number is false, and the rule must turn that into no collision.
    const Case cases[] = {
        {"edges touch on x", 0.95f, 0.0f, true},     {"edges touch on y", 0.0f, -0.95f, true},
        {"a gap on x", 0.96f, 0.0f, false},          {"overlap on x only", 0.5f, 2.0f, false},
        {"a non-number position", nan, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the cover at the origin, dx and dy are the distances between the centres.
        cover.SetLocalPosition({0.0f, 0.0f, 0.0f});
        low.SetLocalPosition({c.dx, c.dy, 1.0f});
        EXPECT_EQ(!b.IsFree(low), c.blocked);
        EXPECT_EQ(cover.IsCollideWithTile(low), c.blocked) << "the test is symmetric";
    }
}

class LayersMatrixNodes : public engtest::EngineFixture {};

TEST_F(LayersMatrixNodes, EachLayerGetsANamedNodeThatClearDestroys) {
    eng::Node* parent = eng::Node::Create("Layers");
    board::LevelData level = boardtest::MakeLevel({boardtest::Block(4, 3), boardtest::Block(5, 4)});
    board::LayersMatrix matrix(level, parent);
    ASSERT_EQ(matrix.Count(), 2);
    EXPECT_EQ(matrix[0].Width(), 4);
    // Width is checked on one layer and height on the other, with unequal sides, so swapped axes
    // would show.
    EXPECT_EQ(matrix[1].Height(), 4);
    ASSERT_EQ(parent->childCount(), 2);
    EXPECT_EQ(matrix[0].LayerObject()->name(), "Layer0 size_4x3");
    EXPECT_EQ(matrix[1].LayerObject()->name(), "Layer1 size_5x4");
    EXPECT_EQ(matrix.TileAt({9, 9, 0}), nullptr) << "outside the grid";
    EXPECT_FALSE(matrix.Set({9, 9, 0}, nullptr));
    matrix.Clear();
    // The children are counted after a frame has run, which leaves room for nodes that go away at
    // the end of a frame rather than inside Clear.
    Step();
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(matrix.Count(), 0);
}
