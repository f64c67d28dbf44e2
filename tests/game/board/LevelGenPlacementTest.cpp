// Placing the sets: strategy groups per layer, weighted rest placement, the old placement, effects and gold trees.
#include "game/board/LevelGenFunc.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileData.h"
#include "game/board/TileGameData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using board::TileEffectType;

using board::BoardTile;
using board::LevelGenFunc;
using board::TileData;
using board::TileEffectType;

namespace {

using boardtest::AllEffects;

/// One layout in a database of 34 kinds plus the event kind, placed with its own strategy text.
struct Placement {
    // The layout is moved into the database, so what a placement changes shows in db->GetLevel(0)
    // and not in the test's own variable. An empty effects list gives a database without effect
    // templates.
    explicit Placement(board::LevelData layout, board::LevelGenEnv envIn = {},
                       std::vector<board::TileEffectTemplate> effects = AllEffects())
        : db(board::LevelDatabase::Create({std::move(layout)}, boardtest::Kinds({9, 9, 9, 7}, true),
                                          std::move(effects))),
          gen(*db->GetLevel(0), nullptr, *db, std::move(envIn)) {
        board::LevelScaler scaler;
        scaler.Init(5.0f, 0.5f);
        scaler.Recalculate(*db->GetLevel(0), board::TileGameData{});
    }
    // The event kind goes first when asked for, and a count of 0 then leaves it as the only kind.
    std::vector<const TileData*> Kinds(int count, bool golden = false) const {
        std::vector<const TileData*> kinds;
        if (golden) {
            kinds.push_back(db->GetTile(TileData::GoldenActivityTileIdx));
        }
        for (int i = 0; i < count; ++i) {
            kinds.push_back(db->GetTile(i));
        }
        return kinds;
    }
    // A negative layer counts the whole board. Kinds are keyed by address, which works because the
    // tiles point to the kinds of one database.
    std::map<const TileData*, int> PerKind(int layer = -1) const {
        std::map<const TileData*, int> counts;
        for (const BoardTile* tile : gen.BoardTiles()) {
            if (layer < 0 || tile->LayerID() == layer) {
                ++counts[tile->GetTileData()];
            }
        }
        return counts;
    }

    std::unique_ptr<board::LevelDatabase> db;
    LevelGenFunc gen;
};

board::LevelData Pyramid(const std::string& strategy) {
    board::LevelData level = boardtest::MakeLevel(
        {boardtest::Block(3, 3), boardtest::Block(4, 4), boardtest::Block(3, 3), boardtest::Block(4, 4)});
    level.sameColorListStr = strategy; // 9 + 16 + 9 + 16 = 50 cells: one cell short of 17 sets
    // Fifty cells less these two make 48, which is 16 whole sets. Without the cut, two cells would
    // be left over after 16 sets.
    level.layers[3].rows[0].cells[0].IsFilled = false;
    level.layers[3].rows[0].cells[1].IsFilled = false;
    return level; // 48 cells
}

} // namespace

TEST(LevelGenPlacement, EveryFilledCellGetsOneTileAndEveryKindComesInThrees) {
    // An entry n_m asks for m groups of n tiles of one kind, with "|" between groups and ","
    // between layers. The list covers no strategy, more groups than a layer has cells (3_3|2_1 is
    // 11 tiles for 9 cells), empty parts, and more parts than the four layers.
    const char* strategies[] = {"", "3_3|2_1,3_2|2_1,3_2|2_1,2_1,2_1", "2_2,,2_2,,2_2", "5_9|9_9", ",,,,,,,,"};
    for (const char* strategy : strategies) {
        for (int easyHard = 0; easyHard <= 1; ++easyHard) {
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(std::string("'") + strategy + "' hard " + std::to_string(easyHard) + " seed " +
                             std::to_string(seed));
                eng::Random::Seed(seed);
                board::LevelData layout = Pyramid(strategy);
                layout.easyHardValue = easyHard;
                Placement p(layout);
                // The empty text counts as well-formed and leaves the layout's own values in
                // force, here the strategy and the hardness set above.
                ASSERT_TRUE(p.gen.ParseDynamicConfig(""));
                p.gen.SpawnObjects(p.Kinds(7));
                EXPECT_EQ(p.gen.BoardTiles().size(), 48u);
                EXPECT_TRUE(p.gen.EmptyTiles().empty());
                std::set<std::tuple<int, int, int>> cells;
                for (const BoardTile* tile : p.gen.BoardTiles()) {
                    // 48 tiles, each in a cell of its own and each cell filled in the layout,
                    // together mean that exactly the 48 filled cells are taken.
                    const auto& pos = tile->GetElementPosition();
                    EXPECT_TRUE(cells.insert({pos.layerId, pos.x, pos.y}).second) << "one tile per cell";
                    EXPECT_TRUE(p.db->GetLevel(0)->GetCell(pos)->IsFilled);
                    EXPECT_EQ(p.gen.Layers().TileAt(pos), tile);
                }
                // Groups of two split a set, so the total stays a multiple of three only when the
                // rest placement puts down the third tile too.
                for (const auto& [kind, n] : p.PerKind()) {
                    EXPECT_EQ(n % 3, 0) << "kind " << kind->index;
                }
            }
        }
    }
}

TEST(LevelGenPlacement, StrategyGrammarSkipsMalformedEntries) {
    // The first part gives two groups, as blanks are ignored. 2_x and 2_3_1 are skipped while 4_1
    // beside them stays, and 9 gives no group. A part without a group still counts, so the parts
    // after it keep their layer.
    const auto parsed = LevelGenFunc::ParseStrategyGenData("3_2| 2 _ 1 ,,2_x|2_3_1|4_1,9");
    ASSERT_EQ(parsed.Size(), 4);
    ASSERT_EQ(parsed.Find(0)->size(), 2u);
    EXPECT_EQ((*parsed.Find(0))[1].sameColorCnt, 2);
    EXPECT_EQ((*parsed.Find(0))[1].cnt, 1);
    EXPECT_TRUE(parsed.Find(1)->empty());
    ASSERT_EQ(parsed.Find(2)->size(), 1u);
    EXPECT_EQ((*parsed.Find(2))[0].sameColorCnt, 4);
    EXPECT_TRUE(parsed.Find(3)->empty());
    EXPECT_EQ(LevelGenFunc::ParseStrategyGenData("").Size(), 1) << "one empty part";
}

TEST(LevelGenPlacement, SecondLayerGroupsOfTwoWithAnEmptyTopPart) {
    // 6 + 6 cells, four kinds of one set each: the strategy puts pairs of three kinds on layer 1.
    board::LevelData layout = boardtest::MakeLevel({{"xxx", "xxx"}, {"xxx", "xxx"}});
    layout.sameColorListStr = ",2_3";
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        eng::Random::Seed(seed);
        Placement p(layout);
        ASSERT_TRUE(p.gen.ParseDynamicConfig(""));
        p.gen.SpawnObjects(p.Kinds(4));
        const auto second = p.PerKind(1);
        ASSERT_EQ(second.size(), 3u);
        for (const auto& [kind, n] : second) {
            EXPECT_EQ(n, 2);
        }
    }
}

TEST(LevelGenPlacement, KindUsedOnALayerIsNotChosenAgainThere) {
    board::LevelData layout = boardtest::MakeLevel({boardtest::Block(6, 1), boardtest::Block(6, 1)});
    // Two groups of three are asked for on layer 0, but there is only one kind, which the first
    // group uses up for that layer.
    layout.sameColorListStr = "3_2";
    eng::Random::Seed(3);
    Placement p(layout);
    ASSERT_TRUE(p.gen.ParseDynamicConfig(""));
    eng::LogCapture log;
    p.gen.SpawnObjects(p.Kinds(1)); // one kind with 12 tiles to place
    EXPECT_TRUE(log.Contains("总共数量:是  1"));
    EXPECT_EQ(p.gen.BoardTiles().size(), 12u) << "the rest placement puts what the groups left";
}

TEST(LevelGenPlacement, WeightsKeepKindsNearOrFarFromTheirFirstLayer) {
    struct Case {
        int base, layer, easyHard;
        float weight;
    };
    // With easyHard 0 the weight is 3 minus the distance to the base layer and not below 0: from 2
    // to 4 it is 1, from 2 to 8 it is 0. With 1 it is the distance plus 1, in both directions:
    // from 2 to 6 it is 5, from 2 to 0 it is 3. The value 7 gives the same as 1 would.
    const Case cases[] = {{2, 2, 0, 3}, {2, 3, 0, 2}, {2, 4, 0, 1}, {2, 5, 0, 0}, {2, 8, 0, 0},
                          {2, 2, 1, 1}, {2, 3, 1, 2}, {2, 6, 1, 5}, {2, 0, 1, 3}, {0, 0, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " -> " + std::to_string(c.layer));
        board::TileSpawnData cell;
        cell.LayerIndex = c.layer;
        cell.RecalculateWeight(c.base, c.easyHard);
        EXPECT_FLOAT_EQ(cell.RandomWeight, c.weight);
    }
}

TEST(LevelGenPlacement, EasyPlacementNeverSkipsPastZeroWeightCells) {
    // Nine cells over six layers, one set per kind: the kind whose first tile takes the top cell puts its
    // other two on layers 1 and 2 (weights 2 and 1); the deeper cells weigh 0.
    board::LevelData layout = boardtest::MakeLevel({{"x..."}, {"x..."}, {"xx.."}, {"x..."}, {"x..."}, {"xxx."}});
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::Seed(seed);
        Placement p(layout);
        ASSERT_TRUE(p.gen.ParseDynamicConfig(""));
        p.gen.SpawnObjects(p.Kinds(3)); // old placement: three sets
        const TileData* topKind = p.gen.Layers().TileAt({0, 0, 0})->GetTileData();
        std::set<int> layersOfTopKind;
        for (const BoardTile* tile : p.gen.BoardTiles()) {
            if (tile->GetTileData() == topKind) {
                layersOfTopKind.insert(tile->LayerID());
            }
        }
        // The set is ordered, so its last entry is the deepest layer. Layer 3 would be at distance
        // 3 from the top, where the weight is 3 - 3 = 0.
        EXPECT_LE(*layersOfTopKind.rbegin(), 2) << "seed " << seed;
    }
}

TEST(LevelGenPlacement, LayoutEffectsGoOntoTheirTilesWhenATemplateExists) {
    // In the layout text 1 is a hidden face, 2 a crate, 3 ice and 4 a link, while x is a plain
    // cell. The nine cells make three sets.
    board::LevelData layout = boardtest::MakeLevel({{"1x2"}, {"34x", "xxx"}});
    for (const char* strategy : {"", "3_1"}) {
        SCOPED_TRACE(strategy);
        layout.sameColorListStr = strategy;
        Placement withIce(layout);
        ASSERT_TRUE(withIce.gen.ParseDynamicConfig(""));
        withIce.gen.SpawnObjects(withIce.Kinds(3));
        EXPECT_EQ(withIce.gen.Layers().TileAt({0, 0, 0})->Effect(), TileEffectType::Unknown);
        EXPECT_EQ(withIce.gen.Layers().TileAt({2, 0, 0})->Effect(), TileEffectType::Crate);
        EXPECT_EQ(withIce.gen.Layers().TileAt({0, 0, 1})->Effect(), TileEffectType::Ice);
        EXPECT_EQ(withIce.gen.Layers().TileAt({1, 0, 1})->Effect(), TileEffectType::Link);
        EXPECT_EQ(withIce.gen.Layers().TileAt({1, 0, 0})->Effect(), TileEffectType::None);
        EXPECT_EQ(withIce.db->GetLevel(0)->GetCell({0, 0, 1})->Effect, TileEffectType::Ice) << "the layout keeps it";

        // The same layout over no templates: the tile on the ice cell is still placed, but without
        // the effect.
        Placement noTemplates(layout, {}, {});
        ASSERT_TRUE(noTemplates.gen.ParseDynamicConfig(""));
        noTemplates.gen.SpawnObjects(noTemplates.Kinds(3));
        EXPECT_EQ(noTemplates.gen.Layers().TileAt({0, 0, 1})->Effect(), TileEffectType::None);
    }
}

TEST(LevelGenPlacement, GoldTreesMarkAtMostSixEventTilesAndNeverOutlastThePlacement) {
    board::LevelData layout = Pyramid("3_2|2_1,3_1");
    layout.layers[1].rows[1].cells[1].Effect = TileEffectType::Ice;
    layout.layers[0].rows[0].cells[0].Effect = TileEffectType::GoldenTree; // authored marks are consumed
    for (const char* strategy : {"", "3_2|2_1,3_1"}) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(strategy) + " seed " + std::to_string(seed));
            eng::Random::Seed(seed);
            board::LevelData copy = layout;
            copy.sameColorListStr = strategy;
            board::LevelGenEnv env;
            env.inGoldenActivity = true;
            Placement p(copy, env);
            ASSERT_TRUE(p.gen.ParseDynamicConfig(""));
            p.gen.SpawnObjects(p.Kinds(6, true));
            int golden = 0;
            for (const BoardTile* tile : p.gen.BoardTiles()) {
                if (tile->Effect() == TileEffectType::GoldenTree) {
                    ++golden;
                    if (!tile->GetElementPosition().Equals(0, 0) || tile->LayerID() != 0) {
                        EXPECT_EQ(tile->GetTileData()->index, TileData::GoldenActivityTileIdx)
                            << "only the authored mark on (0, 0, 0) may be another kind";
                    }
                }
            }
            // Two sets of the event kind are six tiles, so there are at most six marks, and the
            // authored one on (0, 0, 0) can add a seventh. GoldenTileNumber has to be exactly six
            // in every round.
            EXPECT_LE(golden, 7);
            EXPECT_GE(p.gen.GoldenTileNumber(), 6);
            EXPECT_LE(p.gen.GoldenTileNumber(), 6);
            for (const board::Layer& l : p.db->GetLevel(0)->layers) {
                for (const board::LayerRow& row : l.rows) {
                    for (const board::CellData& cell : row.cells) {
                        EXPECT_NE(cell.Effect, TileEffectType::GoldenTree) << "no mark survives the placement";
                    }
                }
            }
            // The iced cell has two outcomes. If a gold tree was put there, the layout has lost
            // the ice; otherwise it must still hold it. Which one happens depends on the draw, so
            // the test accepts both but ties the layout to the tile.
            const BoardTile* iced = p.gen.Layers().TileAt({1, 1, 1});
            const bool marked = iced != nullptr && iced->Effect() == TileEffectType::GoldenTree;
            EXPECT_EQ(p.db->GetLevel(0)->GetCell({1, 1, 1})->Effect, marked ? TileEffectType::None : TileEffectType::Ice)
                << "an authored effect stays unless a mark replaced it";
        }
    }
}

TEST(LevelGenPlacement, AGoldTreeMarkOverAnAuthoredEffectKeepsItOffForTheRun) {
    // Only the event kind: its tile on the iced cell is marked, and the ice does not come back afterwards.
    board::LevelGenEnv env;
    env.inGoldenActivity = true;
    // One set for three cells, with the event kind as the only kind, puts an event tile on the
    // iced cell whatever the draw. The second layer has no filled cell.
    Placement p(boardtest::MakeLevel({{"3xx"}, {"...", "..."}}), env);
    ASSERT_TRUE(p.gen.ParseDynamicConfig(""));
    p.gen.SpawnObjects(p.Kinds(0, true));
    const BoardTile* tile = p.gen.Layers().TileAt({0, 0, 0});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Effect(), TileEffectType::GoldenTree);
    EXPECT_EQ(p.db->GetLevel(0)->GetCell({0, 0, 0})->Effect, TileEffectType::None) << "the ice is not restored";

    // A second generator over the same database, outside the event and with an ordinary kind,
    // shows that the loss lies in the shared layout and not in the first generator.
    LevelGenFunc again(*p.db->GetLevel(0), nullptr, *p.db, board::LevelGenEnv{});
    ASSERT_TRUE(again.ParseDynamicConfig(""));
    again.SpawnObjects(p.Kinds(1));
    ASSERT_NE(again.Layers().TileAt({0, 0, 0}), nullptr);
    EXPECT_EQ(again.Layers().TileAt({0, 0, 0})->Effect(), TileEffectType::None) << "off for the rest of the run";
}

TEST(LevelGenPlacement, OutsideTheEventNoTileKeepsAnAuthoredGoldTree) {
    // A 5 is an authored gold tree. The effect templates are present here, so the marks are
    // dropped for want of the event and not of a template.
    board::LevelData layout = boardtest::MakeLevel({{"5x5"}, {"x5x", "xxx"}});
    for (const char* strategy : {"", "2_1"}) {
        SCOPED_TRACE(strategy);
        layout.sameColorListStr = strategy;
        Placement p(layout);
        ASSERT_TRUE(p.gen.ParseDynamicConfig(""));
        p.gen.SpawnObjects(p.Kinds(3));
        for (const BoardTile* tile : p.gen.BoardTiles()) {
            EXPECT_EQ(tile->Effect(), TileEffectType::None);
        }
    }
}
