// Walks every shipped layout: its shape, its free tiles at the start and its effect cells.
#include "game/board/BoardTestUtil.h"
#include "game/board/BoardTile.h"
#include "game/board/LayersMatrix.h"
#include "game/board/LevelDataJson.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileGameData.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

using board::TileEffectType;

using board::LevelData;
using board::TileEffectType;

namespace {

constexpr int FIRST_LINK_LEVEL = 10; // the first-play guide counts dock tiles; a link takes two at once
// Both ends count: levels 34 to 84 must carry useInRandomizer, while 33 and 85 must not.
constexpr int ENDLESS_FIRST = 34;
constexpr int ENDLESS_LAST = 84;

/// Free tiles of a layout at the start, by the real free rule over tiles placed as the generator places them.
int FreePlainTiles(const LevelData& level) {
    board::LevelScaler scaler;
    scaler.Init(5.0f, 0.5f);
    // GetPosition and TileSize below read static values, so they fit this layout only once
    // Recalculate has run for it.
    scaler.Recalculate(level, board::TileGameData{});
    board::LayersMatrix matrix(level, nullptr);
    // The matrix is given the address of each tile. A deque keeps its elements in place when it
    // grows at the end; a vector could move them and leave the matrix with dangling pointers.
    std::deque<board::BoardTile> tiles;
    for (int l = 0; l < level.AmountOfLayers(); ++l) {
        const board::Layer& layer = level.layers[static_cast<size_t>(l)];
        for (int y = 0; y < layer.AmountOfRows(); ++y) {
            for (int x = 0; x < layer[y].AmountOfCells(); ++x) {
                if (layer[y][x]) {
                    // The argument is evaluated before the tile is added, so ids count up from 0
                    // and match the position in the deque.
                    board::BoardTile& tile = tiles.emplace_back(static_cast<int>(tiles.size()));
                    tile.Init(nullptr, {x, y, l});
                    tile.SetEffect(layer[y].cells[static_cast<size_t>(x)].Effect);
                    tile.SetLocalPosition(board::LevelScaler::GetPosition({x, y, l}));
                    tile.SetScale(board::LevelScaler::TileSize());
                    matrix.Set({x, y, l}, &tile);
                }
            }
        }
    }
    // Counting waits until the matrix holds all tiles, so the result can't depend on the order
    // they were placed in.
    int free = 0;
    for (const board::BoardTile& tile : tiles) {
        // Tiles with an effect aren't counted even when unconcealed, but they are in the matrix
        // and take part in the rule for the others.
        free += tile.Effect() == TileEffectType::None && matrix.IsTileUnconcealed(tile) ? 1 : 0;
    }
    return free;
}

// The layer stays fixed while the offsets move x and y. An offset may lead off the grid, so a null
// cell counts as no neighbour. A neighbour needs only to be filled; its own effect doesn't matter.
bool HasFilledNeighbour(const LevelData& level, int l, int x, int y) {
    for (const board::Vector2Int offset : board::ElementPosition::DIRECTION_OFFSET) {
        const board::CellData* cell = level.GetCell({x + offset.x, y + offset.y, l});
        if (cell != nullptr && cell->IsFilled) {
            return true;
        }
    }
    return false;
}

/// The effects a layout holds, checking where each may stand.
std::set<TileEffectType> CheckEffects(const LevelData& level, int index) {
    std::set<TileEffectType> effects;
    for (int l = 0; l < level.AmountOfLayers(); ++l) {
        const board::Layer& layer = level.layers[static_cast<size_t>(l)];
        for (int y = 0; y < layer.AmountOfRows(); ++y) {
            for (int x = 0; x < layer[y].AmountOfCells(); ++x) {
                const board::CellData& cell = layer[y].cells[static_cast<size_t>(x)];
                // An effect written on an unfilled cell is ignored, and None never enters the set,
                // which the count of four effects at the end of the layout test relies on.
                if (!cell.IsFilled || cell.Effect == TileEffectType::None) {
                    continue;
                }
                SCOPED_TRACE(board::ElementPosition(x, y, l).ToString());
                effects.insert(cell.Effect);
                // The check leans on the order of the enum: whatever is numbered after Link is
                // refused. Moving or inserting values there changes what passes.
                EXPECT_LE(static_cast<int>(cell.Effect), static_cast<int>(TileEffectType::Link))
                    << "gold trees are the event's, and the MultiLevel values do nothing";
                if (cell.Effect == TileEffectType::Link) {
                    EXPECT_GE(index, FIRST_LINK_LEVEL);
                    EXPECT_TRUE(HasFilledNeighbour(level, l, x, y)) << "a link needs a tile beside it on its layer";
                }
            }
        }
    }
    return effects;
}

} // namespace

TEST(LevelLayouts, EveryLayoutKeepsTheLayoutRules) {
    const auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    std::set<std::string> shapes;
    // Levels are walked in rising order and an effect is entered only once, so the stored index is
    // the earliest level that holds it.
    std::map<TileEffectType, int> firstLevelOf;
    for (int i = 0; i < db->AmountOfLevels(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelData& level = *db->GetLevel(i);
        // With fewer than two layers one of the parities checked next would have no layer, so the
        // test ends here instead of going on.
        ASSERT_GE(level.AmountOfLayers(), 2);
        for (const board::Vector2Int size : {level.EvenLayerSize(), level.OddLayerSize()}) {
            EXPECT_LT(size.x + size.y, 100);
            EXPECT_GT(size.x, 0);
        }
        for (int l = 0; l < level.AmountOfLayers(); ++l) {
            const board::Layer& layer = level.layers[static_cast<size_t>(l)];
            // The stored rows are compared with the size the level states for this layer, so a
            // short or overlong row is caught even if its filled cells look right.
            const board::Vector2Int grid = level.LayerGridSize(l);
            EXPECT_EQ(layer.AmountOfRows(), grid.y) << "layer " << l;
            for (const board::LayerRow& row : layer.rows) {
                EXPECT_EQ(row.AmountOfCells(), grid.x) << "layer " << l;
            }
            EXPECT_GT(layer.GetAmountOfFilledCells(), 0) << "layer " << l << " is empty";
        }
        const int filled = level.GetAmountOfFilledCells();
        // Needed beside the remainder check, since 0 % 3 is 0 and an empty layout would pass that
        // one.
        EXPECT_GE(filled, 3);
        EXPECT_EQ(filled % 3, 0);
        // Three is the size of one set. The tiles have no kinds here, so this says nothing about
        // whether the three match.
        EXPECT_GE(FreePlainTiles(level), 3);
        EXPECT_GE(level.elementsPerLevel, 1);
        EXPECT_GT(level.coinsReward, 0);
        EXPECT_EQ(level.useInRandomizer, i >= ENDLESS_FIRST && i <= ENDLESS_LAST);

        const std::set<TileEffectType> effects = CheckEffects(level, i);
        for (const TileEffectType effect : effects) {
            if (!firstLevelOf.count(effect)) {
                firstLevelOf[effect] = i;
                // Checked only at an effect's first appearance. If Ice first came in a level that
                // also held Crate, the set would have 2 entries and fail, even with Crate already
                // known. Later levels may mix known effects freely.
                EXPECT_EQ(effects.size(), 1u) << "a new effect comes alone";
            }
        }
        // Only the layers part of the written level is compared, so two levels that differ just in
        // their reward still count as a repeat. The insert reports false when the same text is
        // already in the set.
        EXPECT_TRUE(shapes.insert(board::LevelDataJson::Write(level)["layers"].dump()).second)
            << "the layout repeats an earlier one";
    }
    std::set<int> introductions;
    for (const auto& [effect, level] : firstLevelOf) {
        introductions.insert(level);
    }
    // Effects sharing a first level collapse in the set: first levels 3, 3, 8 and 10 would give 3
    // entries against 4 effects.
    EXPECT_EQ(introductions.size(), firstLevelOf.size()) << "one new effect per level";
    EXPECT_EQ(firstLevelOf.size(), 4u) << "Unknown, Crate, Ice and Link all appear";
}
