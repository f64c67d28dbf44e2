// Generates every shipped layout with the real generator over several seeds and checks what it placed.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileData.h"
#include "game/board/TileGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using board::TileEffectType;

using board::LevelGenFunc;
using board::TileEffectType;

namespace {

// One way of running the generator over the whole set of layouts. The two bools go into the
// generator's environment, and goldenActivity also goes into the choice of kinds and decides
// whether the gold-tree count is checked exactly.
struct GenRun {
    const char* name;
    bool fullGame;
    bool goldenActivity;
    bool oldPlacement; ///< the layout's strategy text cleared, so the old placement runs
    uint32_t seed;
};

/// Builds the level as the level controller does and checks one tile per filled cell, whole sets per
/// kind and the gold-tree limit. Returns false after the first fault, which it reports.
bool GenerateAndCheck(board::LevelDatabase& db, int index, const GenRun& run,
                      const std::shared_ptr<const cfg::Tables>& tables) {
    // The reference points into the shared database, so clearing the strategy text for the old
    // placement changes the layout itself. The copy below is written back right after
    // SpawnObjects; without that, later runs over the same database would use the old placement
    // too.
    board::LevelData& level = *db.GetLevel(index);
    const std::string strategy = level.sameColorListStr;
    if (run.oldPlacement) {
        level.sameColorListStr.clear();
    }
    board::LevelGenEnv env;
    env.fromStartScene = run.fullGame;
    env.inGoldenActivity = run.goldenActivity;
    env.loadedLevelIndex = index;
    env.tables = tables;
    // Each pair of run and level gets a fixed seed, so a reported fault can be repeated alone:
    // seed 2 at level 5 gives 2 * 7919 + 5 = 15843.
    eng::Random::Seed(run.seed * 7919u + static_cast<uint32_t>(index));
    // The generator isn't handed this scaler. LevelScaler gives out tile size and cell positions
    // through static calls, so Recalculate must have run for this layout before tiles are placed.
    board::LevelScaler scaler;
    scaler.Init(5.0f, 0.5f);
    scaler.Recalculate(level, board::TileGameData{});

    LevelGenFunc gen(level, nullptr, db, env);
    // The old placement is run with an empty text, which ParseDynamicConfig must accept as well.
    const std::string text = run.oldPlacement ? "" : gen.GetWinFailLevelCfg();
    EXPECT_TRUE(gen.ParseDynamicConfig(text)) << text;
    const auto kinds = db.AvailableForLevel(&level, gen.GetMaxPieceNumber(), run.goldenActivity, env);
    gen.SpawnObjects(kinds);
    level.sameColorListStr = strategy;

    const int filled = level.GetAmountOfFilledCells();
    std::map<const board::TileData*, int> perKind;
    // Two tiles in one cell collapse to one entry here. With 9 filled cells, 9 tiles of which two
    // share a cell pass the tile count but leave only 8 entries.
    std::set<std::tuple<int, int, int>> cells;
    int golden = 0;
    for (const board::BoardTile* tile : gen.BoardTiles()) {
        const board::ElementPosition& p = tile->GetElementPosition();
        cells.insert({p.layerId, p.x, p.y});
        ++perKind[tile->GetTileData()];
        golden += tile->Effect() == TileEffectType::GoldenTree ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(gen.BoardTiles().size()), filled);
    EXPECT_EQ(static_cast<int>(cells.size()), filled) << "one tile per filled cell";
    EXPECT_TRUE(gen.EmptyTiles().empty());
    for (const auto& [kind, count] : perKind) {
        // A set is three tiles, so 6 of a kind pass and 7 leave a remainder of 1.
        EXPECT_EQ(count % 3, 0) << "kind " << kind->index << " has " << count << " tiles";
    }
    EXPECT_LE(golden, 6);
    // Looks in the kinds offered to the generator rather than the tiles placed, so an event kind
    // that was offered but never placed still fails the exact count below.
    const bool eventKind = std::any_of(kinds.begin(), kinds.end(), [](const board::TileData* k) {
        return k->index == board::TileData::GoldenActivityTileIdx;
    });
    if (run.goldenActivity && eventKind) {
        EXPECT_EQ(golden, 6) << "the event kind makes two sets"; // an include list may leave it out
    }
    // HasFailure covers the whole running test, not just this call. That works because the caller
    // stops at the first level that returns false. The EXPECT checks above don't return early, so
    // one bad level reports all its faults together.
    return !::testing::Test::HasFailure();
}

} // namespace

TEST(LevelGeneration, EveryLayoutGeneratesOneTilePerCellInWholeSets) {
    auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    const auto tables = boardtest::Tables();
    const GenRun runs[] = {
        {"full game", true, false, false, 1},
        {"full game, gold-tree event", true, true, false, 2},
        {"development run", false, false, false, 3},
        {"old placement", false, false, true, 4},
    };
    // Console logging is off while the levels generate, and both ways out of the loops turn it
    // back on. A new early return has to do the same.
    eng::Log::SetConsole(false);
    for (const GenRun& run : runs) {
        for (int i = 0; i < db->AmountOfLevels(); ++i) {
            SCOPED_TRACE(std::string(run.name) + ", level " + std::to_string(i));
            if (!GenerateAndCheck(*db, i, run, tables)) {
                eng::Log::SetConsole(true);
                return;
            }
        }
    }
    eng::Log::SetConsole(true);
}

TEST(LevelGeneration, EveryConfiguredTextReads) {
    const auto tables = boardtest::Tables();
    for (const auto& row : tables->TbGameLeveConfig().DataList()) {
        SCOPED_TRACE("level number " + std::to_string(row->Id()));
        // The list holds pointers so that the ten texts of a row aren't copied. A malformed text
        // doesn't end the loop, so one run names all of them.
        for (const std::string* text :
             {&row->DefaultCfg(), &row->Win1(), &row->Win2(), &row->Win3(), &row->Win4(), &row->Fail1(), &row->Fail2(),
              &row->Fail3(), &row->Fail4(), &row->Nonetwork()}) {
            EXPECT_TRUE(LevelGenFunc::IsWellFormedConfig(*text)) << *text;
        }
    }
}
