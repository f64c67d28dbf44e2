// The live board after placement: removing and returning tiles, free states, queries, and the snapshot restore.
#include "game/board/LevelGenFunc.h"

#include "game/board/DockRules.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelRestore.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileData.h"
#include "game/board/TileGameData.h"

#include <gtest/gtest.h>

using app::RecoverLevelData;
using board::TileEffectType;

using board::BoardTile;
using board::ElementPosition;
using board::LevelGenFunc;
using SavedLevel = RecoverLevelData;
using SavedTile = RecoverLevelData::RLATileData;
using board::TileEffectType;

namespace {

using boardtest::AllEffects;

/// A 2 x 2 top layer over a 3 x 3 bottom layer: 13 cells.
struct Board {
    // The database holds 34 ordinary kinds, indices 0 to 33, and the event kind at 34. The grid
    // starts empty: a test puts down its tiles with Put or restores them from a snapshot.
    explicit Board(board::LevelGenEnv env = {})
        : db(board::LevelDatabase::Create({boardtest::MakeLevel({{"xx", "xx"}, {"xxx", "xxx", "xxx"}})},
                                          boardtest::Kinds({9, 9, 9, 7}, true), AllEffects())),
          gen(*db->GetLevel(0), nullptr, *db, std::move(env)) {
        board::LevelScaler scaler;
        scaler.Init(5.0f, 0.5f);
        scaler.Recalculate(*db->GetLevel(0), board::TileGameData{});
    }
    // Layer 0 is the top. The tests go on using the returned reference after RemoveObject, so a
    // tile taken off the grid has to stay alive for AddObject to bring it back.
    BoardTile& Put(int x, int y, int layer, int kind = 0) { return gen.SpawnTile(db->GetTile(kind), {x, y, layer}); }

    // db is declared before gen because members are initialised in that order and gen's
    // initialiser reads the layout out of db. It also means that gen is destroyed first.
    std::unique_ptr<board::LevelDatabase> db;
    LevelGenFunc gen;
};

} // namespace

TEST(LevelGenBoard, SubmittedTilesLeaveTheGridAndComeBackOnUndo) {
    Board b;
    BoardTile& top = b.Put(0, 0, 0);
    BoardTile& under = b.Put(0, 0, 1);
    b.Put(2, 2, 1);
    b.gen.UpdateClickableStates(false);
    EXPECT_TRUE(top.IsClickable());
    EXPECT_FALSE(under.IsClickable());
    EXPECT_EQ(b.gen.GetRestTileCount(), 3);
    EXPECT_EQ(b.gen.GetRestLayerCount(), 2);

    // Submitting takes two steps. The mark alone takes the tile out of the count while it is still
    // in the list; RemoveObject then empties its cell.
    top.MarkAsSubmitted();
    EXPECT_EQ(b.gen.GetRestTileCount(), 2) << "a submitted tile still in the list is not counted";
    b.gen.RemoveObject(top);
    EXPECT_FALSE(b.gen.IsTileExists({0, 0, 0}));
    EXPECT_FALSE(b.gen.IsThereAnyTilesOnLayer(0));
    b.gen.UpdateClickableStates(true);
    EXPECT_TRUE(under.IsClickable());
    EXPECT_EQ(b.gen.GetRestLayerCount(), 1);

    // The mark has to go before the tile returns, since GetRestTileCount leaves out a marked tile
    // even when it is in the list.
    top.ResetSubmitState();
    b.gen.AddObject(top);
    EXPECT_TRUE(b.gen.IsTileExists({0, 0, 0}));
    // The tile was spawned first but comes back at the end, so after an undo the list is no longer
    // in spawn order.
    EXPECT_EQ(b.gen.BoardTiles().back(), &top);
    b.gen.UpdateClickableStates(false);
    EXPECT_FALSE(under.IsClickable());
}

TEST(LevelGenBoard, TheRefreshAfterARemovalAgreesWithAFullRefresh) {
    // Every cell filled, then the tiles taken top first in a scrambled order.
    Board b;
    // Positions 0 to 3 are the top layer and 4 to 12 the bottom one, with y running fastest, so
    // the bottom tile at (x, y) has position 4 + 3x + y.
    std::vector<BoardTile*> tiles;
    for (int layer = 0; layer < 2; ++layer) {
        const int size = layer == 0 ? 2 : 3;
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                tiles.push_back(&b.Put(x, y, layer));
            }
        }
    }
    b.gen.UpdateClickableStates(false);
    // Each position appears once. Position 8 is the middle of the bottom layer, 4 + 3 + 1, and is
    // taken while 0, 1 and 3 are still on the top layer, so the two layers are mixed.
    const int order[] = {2, 8, 0, 3, 12, 1, 4, 6, 5, 10, 7, 11, 9};
    for (const int i : order) {
        SCOPED_TRACE(tiles[static_cast<std::size_t>(i)]->GetElementPosition().ToString());
        BoardTile& taken = *tiles[static_cast<std::size_t>(i)];
        taken.MarkAsSubmitted();
        b.gen.RemoveObject(taken);
        b.gen.UpdateClickableStatesAfterRemoval(taken, true);
        std::vector<bool> local;
        for (const BoardTile* t : b.gen.BoardTiles()) {
            local.push_back(t->IsClickable());
        }
        // The full refresh overwrites the states, so the local ones are copied first. It also
        // gives the next removal a correct start, so that one difference does not spread into
        // later rounds.
        b.gen.UpdateClickableStates(false);
        std::vector<bool> full;
        for (const BoardTile* t : b.gen.BoardTiles()) {
            full.push_back(t->IsClickable());
        }
        EXPECT_EQ(local, full);
    }
}

TEST(LevelGenBoard, ExistenceOutsideTheGridIsFalse) {
    Board b;
    b.Put(1, 1, 0);
    for (const ElementPosition& p : {ElementPosition{2, 0, 0}, ElementPosition{-1, 0, 1}, ElementPosition{0, 3, 1},
                                     ElementPosition{0, 0, 2}, ElementPosition{0, 0, -1}}) {
        SCOPED_TRACE(p.ToString());
        EXPECT_FALSE(b.gen.IsTileExists(p));
    }
    EXPECT_TRUE(b.gen.IsTileExists({1, 1, 0}));
}

TEST(LevelGenBoard, RelinkPutsEveryTileInTheCellOfItsNewPosition) {
    Board b;
    BoardTile& a = b.Put(0, 0, 1, 0);
    BoardTile& c = b.Put(2, 2, 1, 1);
    // The tiles trade places, so each new cell is the other's old one. A relink that cleared the
    // old cell and set the new one tile by tile would wipe the entry of a when it came to c.
    a.SetPosition({2, 2, 1});
    c.SetPosition({0, 0, 1});
    b.gen.RelinkTiles();
    EXPECT_EQ(b.gen.Layers().TileAt({2, 2, 1}), &a);
    EXPECT_EQ(b.gen.Layers().TileAt({0, 0, 1}), &c);
}

TEST(LevelGenBoard, SortedTilesGoFromTheBottomLayerUpAndFromTheLastRow) {
    Board b;
    BoardTile& t00 = b.Put(0, 0, 0);
    BoardTile& b02 = b.Put(0, 2, 1);
    BoardTile& b12 = b.Put(1, 2, 1);
    BoardTile& b00 = b.Put(0, 0, 1);
    // Layer 1 comes first, with row 2 before row 0 and, within row 2, column 0 before column 1;
    // the top layer ends the list. The tiles are put down in another order, so spawn order would
    // not pass.
    const std::vector<BoardTile*> expected = {&b02, &b12, &b00, &t00};
    EXPECT_EQ(b.gen.GetSortedTiles(), expected);
}

TEST(LevelGenBoard, RestoreSkipsEntriesOffTheLayoutAndDropsLinksAndEmptyEffects) {
    struct Case {
        const char* name;
        SavedTile entry;
        bool placed;
        TileEffectType effect;
    };
    // An entry begins with layer, x, y and kind. The crate has an empty data text and loses its
    // effect, the hidden face has one and keeps it, and the link and the gold tree lose theirs in
    // spite of their text. A dropped effect still leaves a plain tile; in these cases only a
    // position off the layout drops the tile itself.
    const Case cases[] = {
        {"a plain tile", {0, 1, 1, 3, 0, TileEffectType::None, ""}, true, TileEffectType::None},
        {"ice with its stage", {1, 2, 2, 3, 0, TileEffectType::Ice, R"({"stage":1})"}, true, TileEffectType::Ice},
        {"a hidden face", {1, 0, 0, 3, 0, TileEffectType::Unknown, "unknow"}, true, TileEffectType::Unknown},
        {"a crate writes no data", {1, 1, 0, 3, 0, TileEffectType::Crate, ""}, true, TileEffectType::None},
        {"a link is never restored",
         {1, 2, 0, 3, 0, TileEffectType::Link, R"({"secondLinkedTileLayer":1})"},
         true,
         TileEffectType::None},
        {"a gold tree outside the event",
         {1, 0, 2, 3, 0, TileEffectType::GoldenTree, R"({"stage":0})"},
         true,
         TileEffectType::None},
        {"an effect number past the last type",
         {1, 1, 2, 3, 0, static_cast<TileEffectType>(77), "x"},
         true,
         TileEffectType::None},
        {"a row beyond the grid", {0, 0, 2, 3, 0, TileEffectType::None, ""}, false, TileEffectType::None},
        {"a layer beyond the layout", {2, 0, 0, 3, 0, TileEffectType::None, ""}, false, TileEffectType::None},
        {"a negative column", {1, -1, 0, 3, 0, TileEffectType::None, ""}, false, TileEffectType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        SavedLevel saved;
        saved.AllTileDataList = {c.entry};
        saved.dynamicStr = "6,0,1";
        b.gen.SpawnObjectsFromSave(saved);
        ASSERT_EQ(b.gen.BoardTiles().size(), c.placed ? 1u : 0u);
        EXPECT_EQ(b.gen.GetDynamicCfgStr(), saved.dynamicStr);
        if (c.placed) {
            const BoardTile& tile = *b.gen.BoardTiles()[0];
            EXPECT_EQ(tile.GetTileData()->index, 3);
            EXPECT_EQ(tile.Effect(), c.effect);
            EXPECT_EQ(b.gen.Layers().TileAt({c.entry.x, c.entry.y, c.entry.layer}), &tile);
            if (c.effect != TileEffectType::None) {
                EXPECT_EQ(tile.EffectData(), c.entry.effectData);
            }
        }
    }
}

TEST(LevelGenBoard, RestoreOnAnUnfilledCellIsSkippedAndGoldTreesNeedTheEvent) {
    board::LevelGenEnv event;
    event.inGoldenActivity = true;
    Board b(event);
    // The generator already exists here, so the restore has to read the database's layout as it is
    // at the time of the call. The cell is (1, 0, 0), the one that the first saved entry names.
    b.db->GetLevel(0)->layers[0].rows[0].cells[1].IsFilled = false;
    SavedLevel saved;
    saved.AllTileDataList = {{0, 1, 0, 2, 0, TileEffectType::None, ""},
                             {1, 0, 2, 34, 0, TileEffectType::GoldenTree, R"({"stage":1})"}};
    b.gen.SpawnObjectsFromSave(saved);
    ASSERT_EQ(b.gen.BoardTiles().size(), 1u);
    EXPECT_EQ(b.gen.BoardTiles()[0]->Effect(), TileEffectType::GoldenTree);
    EXPECT_TRUE(b.gen.GetDynamicCfgStr().empty());
}

TEST(LevelGenBoard, SnapshotNamingAnUnknownKindOrAMalformedTextIsRejected) {
    Board b;
    struct Case {
        const char* name;
        SavedLevel saved;
        const char* reason;
    };
    // Kinds run from 0 to 34, so 34 is still good and 35 is the first that is not. Each bad
    // snapshot below is a copy with one change, which ties the reason to that change.
    SavedLevel good;
    good.AllTileDataList = {{0, 0, 0, 3, 0, TileEffectType::None, ""}, {0, 1, 0, 34, 0, TileEffectType::None, ""}};
    good.DockTileIndices = {{0, 0, 0, 3, 0, TileEffectType::None, ""}};
    good.dynamicStr = R"({"number":8})";
    SavedLevel badBoard = good;
    badBoard.AllTileDataList[1].tileIndex = 35;
    SavedLevel badDock = good;
    badDock.DockTileIndices = {{0, 0, 0, 3, 0, TileEffectType::None, ""}, {0, 0, 0, -1, 0, TileEffectType::None, ""}};
    SavedLevel badText = good;
    badText.dynamicStr = "8,x";
    const Case cases[] = {
        {"a board tile of no kind", badBoard, "board tile 1 names tile kind 35"},
        {"a dock tile of no kind", badDock, "dock tile 1 names tile kind -1"},
        {"a configuration text that does not read", badText, "malformed configuration text \"8,x\""},
    };
    EXPECT_TRUE(board::LevelRestore::Check(good, *b.db).ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        const eng::Status status = board::LevelRestore::Check(c.saved, *b.db);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().find(c.reason), std::string::npos) << status.error();
        EXPECT_TRUE(log.Contains("level snapshot rejected, the level loads fresh"));
    }
    // The restore itself never trusts the kind either.
    eng::LogCapture log;
    b.gen.SpawnObjectsFromSave(badBoard);
    EXPECT_EQ(b.gen.BoardTiles().size(), 1u);
    EXPECT_TRUE(log.Contains("tile kind 35 does not exist"));
}

TEST(LevelGenBoard, FitCountIsTheFreeTilesThatCompleteTheDocksLeadingPair) {
    Board b;
    BoardTile& freeA = b.Put(0, 0, 0, 0);
    b.Put(1, 0, 0, 0);
    b.Put(0, 0, 1, 0); // covered: not counted
    b.Put(1, 1, 0, 1);
    b.gen.UpdateClickableStates(false);
    const board::TileData* a = b.db->GetTile(0);
    const board::TileData* k = b.db->GetTile(1);
    struct Case {
        const char* name;
        std::vector<const board::TileData*> dock;
        const BoardTile* except;
        int expected;
    };
    // Two free tiles are A; the third A is covered, and the free B does not match the pair. Naming
    // freeA as the submitted tile gives 0 and not 1, although another free A remains. Neither
    // three alike nor two different kinds count as a pair.
    const Case cases[] = {
        {"two A and a B", {a, a, k}, nullptr, 2}, {"the submitted tile is an A", {a, a, k}, &freeA, 0},
        {"three A", {a, a, a}, nullptr, 0},       {"one of each", {a, k}, nullptr, 0},
        {"an empty dock", {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board::DockRules rules;
        int id = 100;
        for (const board::TileData* kind : c.dock) {
            rules.SubmitToSlot({id++, kind}, true);
        }
        EXPECT_EQ(b.gen.GetCalucuteFitTileCnt(c.except, &rules), c.expected);
    }
    EXPECT_EQ(b.gen.GetCalucuteFitTileCnt(nullptr, nullptr), 0) << "no dock";
}
