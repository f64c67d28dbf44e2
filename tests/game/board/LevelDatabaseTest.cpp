// The level database: lookups, the kinds a level uses, the development run's layout draw and authoring.
#include "game/board/LevelDatabase.h"

#include "engine/core/Random.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelGenEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using board::LevelDatabase;
using board::TileData;

namespace {

// Every layout has two layers of three cells, which is six cells or two sets, and the same
// elementsPerLevel. A test that needs layouts to differ changes them through Levels() afterwards.
std::unique_ptr<LevelDatabase> Database(std::vector<TileData> tiles, int levels = 3, int elementsPerLevel = 8) {
    std::vector<board::LevelData> layouts;
    for (int i = 0; i < levels; ++i) {
        board::LevelData level = boardtest::MakeLevel({{"xxx"}, {"xxx"}});
        level.elementsPerLevel = elementsPerLevel;
        layouts.push_back(level);
    }
    return LevelDatabase::Create(std::move(layouts), std::move(tiles));
}

/// The full game with one level row (level index 0) holding an include list.
board::LevelGenEnv FullGame(std::vector<int> include) {
    board::LevelGenEnv env;
    env.fromStartScene = true;
    env.tables = boardtest::Tables(cfg::Json::array({boardtest::LevelRow(1, "6,0,1", std::move(include))}));
    return env;
}

// A collection that gave no kind has no entry, so the size of the map is the number of collections
// drawn from.
std::map<int, int> PerCollection(const std::vector<const TileData*>& kinds) {
    std::map<int, int> counts;
    for (const TileData* kind : kinds) {
        ++counts[kind->collectionID];
    }
    return counts;
}

std::set<int> Indices(const std::vector<const TileData*>& kinds) {
    std::set<int> indices;
    for (const TileData* kind : kinds) {
        indices.insert(kind->index);
    }
    return indices;
}

} // namespace

TEST(LevelDatabase, LookupsAnswerNoneOutsideTheirArrays) {
    auto db = Database(boardtest::Kinds({3}));
    EXPECT_EQ(db->GetLevel(-1), nullptr);
    EXPECT_EQ(db->GetLevel(3), nullptr);
    EXPECT_EQ(db->GetTile(3), nullptr);
    ASSERT_NE(db->GetTile(2), nullptr);
    EXPECT_EQ(db->GetTile(2)->index, 2) << "Init stores each kind's position";
    EXPECT_EQ(db->GetTileEffect(board::TileEffectType::Ice), nullptr);
    EXPECT_EQ(db->GetLastAvailableBackgroundData(), nullptr);
}

TEST(LevelDatabase, WantedKindsAreAtLeastOneAndAtMostTheKindsThereAre) {
    struct Case {
        int dynamic;
        size_t expected;
    };
    // Zero falls back to the layout's elementsPerLevel of 8, -3 is raised to 1, 5 is taken as it
    // is, and 99 is cut to the 27 kinds of three collections of nine.
    const Case cases[] = {{0, 8}, {-3, 1}, {5, 5}, {99, 27}};
    auto db = Database(boardtest::Kinds({9, 9, 9}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dynamic);
        EXPECT_EQ(db->AvailableForLevelFromeCfg(0, c.dynamic, false, 34, {}).size(), c.expected);
    }
}

TEST(LevelDatabase, QuotasSpreadTheMissingKindsOverShuffledCollections) {
    auto db = Database(boardtest::Kinds({4, 4, 4}));
    std::multiset<int> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        eng::Random::Seed(seed);
        const auto kinds = db->AvailableForLevelFromeCfg(0, 5, false, 34, {});
        ASSERT_EQ(kinds.size(), 5u);
        EXPECT_EQ(Indices(kinds).size(), 5u) << "no kind twice";
        std::multiset<int> quota;
        for (const auto& [collection, count] : PerCollection(kinds)) {
            quota.insert(count);
        }
        // Five kinds over three collections give one each with two left over, so the quotas are 2,
        // 2 and 1. Which collection gets the 1 depends on the shuffle.
        EXPECT_EQ(quota, (std::multiset<int>{1, 2, 2}));
        for (const auto& [collection, count] : PerCollection(kinds)) {
            if (count == 1) {
                seen.insert(collection);
            }
        }
    }
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 3u) << "the short quota moves between collections";
}

TEST(LevelDatabase, IncludedKindsComeFirstAndReduceTheirCollectionsQuota) {
    auto db = Database(boardtest::Kinds({4, 4, 4}));
    // Of the twelve kinds only 0 and 1 are taken from this list: -1 and 99 name no kind and the
    // second 0 is a repeat. Both belong to collection 0.
    const board::LevelGenEnv env = FullGame({0, 1, -1, 99, 0});
    // 4 kinds are missing: quotas 2, 1, 1 in a shuffled order. Collection 0 already gave 2 to the include
    // list, so it adds none, and its own quota is lost when it was below 2.
    std::set<size_t> sizes;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::Seed(seed);
        const auto kinds = db->AvailableForLevelFromeCfg(0, 6, false, 34, env);
        SCOPED_TRACE(seed);
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_TRUE(Indices(kinds).count(0) && Indices(kinds).count(1));
        EXPECT_EQ(PerCollection(kinds)[0], 2);
        EXPECT_EQ(Indices(kinds).size(), kinds.size()) << "the repeated include entry is skipped";
        sizes.insert(kinds.size());
    }
    // With quota 2 on collection 0 the others add 1 + 1 to the two included kinds, which makes 4;
    // with quota 1 they add 2 + 1, which makes 5. Six are wanted but not reached, and twenty seeds
    // have to show both sizes.
    EXPECT_EQ(sizes, (std::set<size_t>{4, 5}));
    // Outside the full game the include list is not read.
    board::LevelGenEnv dev = env;
    dev.fromStartScene = false;
    eng::Random::Seed(3);
    // Two kinds drawn by quota come from two collections, while the include list would have given
    // kinds 0 and 1, both from collection 0.
    EXPECT_EQ(PerCollection(db->AvailableForLevelFromeCfg(0, 2, false, 34, dev)).size(), 2u);
}

TEST(LevelDatabase, IncludeListLongerThanWantedIsReturnedWholeWithoutTheEventKind) {
    auto db = Database(boardtest::Kinds({9, 9}, true));
    const board::LevelGenEnv env = FullGame({3, 4, 5, 6});
    eng::Random::Seed(7);
    const auto kinds = db->AvailableForLevelFromeCfg(0, 2, true, 34, env);
    EXPECT_EQ(Indices(kinds), (std::set<int>{3, 4, 5, 6}));
}

TEST(LevelDatabase, EventKindTakesThePlaceOfTheFirstDrawnKind) {
    auto db = Database(boardtest::Kinds({9, 9, 9, 7}, true));
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        eng::Random::Seed(seed);
        const auto kinds = db->AvailableForLevelFromeCfg(0, 8, true, 34, {});
        SCOPED_TRACE(seed);
        ASSERT_EQ(kinds.size(), 8u);
        EXPECT_EQ(kinds[0]->index, TileData::GoldenActivityTileIdx);
        // A size of 8 together with a single occurrence means that the event kind replaced a kind
        // instead of being added or repeated.
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kinds[0]), 1);
    }
}

TEST(LevelDatabase, AvailableForLevelFindsTheLayoutByIdentity) {
    auto db = Database(boardtest::Kinds({9, 9}), 3, 8);
    // Only layout 1 asks for 3 kinds, so the size of the result tells which layout was found. The
    // copy below also carries 3 but gets 8, because the address is compared and not the contents.
    db->Levels()[1].elementsPerLevel = 3;
    EXPECT_EQ(db->AvailableForLevel(db->GetLevel(1), 0, false, {}).size(), 3u);
    const board::LevelData stranger = db->Levels()[1];
    EXPECT_EQ(db->AvailableForLevel(&stranger, 0, false, {}).size(), 8u) << "a copy is not in the array: level 0";
}

TEST(LevelDatabase, RandomLayoutOfADevelopmentRun) {
    auto db = Database(boardtest::Kinds({3}), 6);
    EXPECT_EQ(db->GetRandomLevelIndex(4, 1, false), 4);
    EXPECT_EQ(db->GetRandomLevelIndex(9, 1, true), 1) << "replaying: the last played";
    // The draw from -1 can end on a marked layout or on the last played one, here 5 or 2. Clearing
    // the mark again leaves only 2, and a last played index of 99 leaves nothing among the six
    // layouts.
    db->Levels()[5].useInRandomizer = true;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::Seed(seed);
        const int drawn = db->GetRandomLevelIndex(-1, 2, false);
        EXPECT_TRUE(drawn == 5 || drawn == 2) << drawn;
    }
    db->Levels()[5].useInRandomizer = false;
    EXPECT_EQ(db->GetRandomLevelIndex(-1, 2, false), 2) << "the last played ends the draw though unmarked";
    EXPECT_EQ(db->GetRandomLevelIndex(-1, 99, false), 0) << "no draw could end: level 0, not a hang";
}

TEST(LevelDatabase, BackgroundIsTheThirdEntry) {
    // Four entries keep the third and the last apart: the lookup has to answer c and not d.
    std::vector<board::BackgroundData> backgrounds = {{"a", 0, 1}, {"b", 0, 2}, {"c", 0, 3}, {"d", 0, 4}};
    auto db = LevelDatabase::Create({}, {}, {}, backgrounds);
    ASSERT_NE(db->GetLastAvailableBackgroundData(), nullptr);
    EXPECT_EQ(db->GetLastAvailableBackgroundData()->BackgroundTemplate(), "c");
}

TEST(LevelDatabase, AuthoringToolSetsKindsFromSetsAndTheDifficultyBand) {
    struct Case {
        int sets, layers;
        float min, max;
    };
    // At 40 sets one layer fewer already lowers the band. Nineteen sets stay in the lowest band
    // even with nine layers, so depth does not make up for too few sets.
    const Case cases[] = {{40, 5, 3.0f, 4.0f}, {40, 4, 2.4f, 3.2f}, {20, 3, 2.0f, 2.4f}, {19, 9, 1.0f, 1.7f}};
    eng::Random::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sets);
        for (int i = 0; i < 20; ++i) {
            const float d = LevelDatabase::GetDifficulty(c.sets, c.layers);
            EXPECT_GE(d, c.min);
            EXPECT_LE(d, c.max);
            EXPECT_FLOAT_EQ(d * 10.0f, std::round(d * 10.0f)) << "one decimal";
        }
    }
    auto db = Database(boardtest::Kinds({3}), 1);
    // elementsPerLevel was 8 before the call, so a value of 1 or 2 can only come from the
    // adjustment.
    db->AdjustLevelsDifficulty(); // 2 sets: d in [1, 1.7] gives 1 or 2 kinds
    EXPECT_GE(db->GetLevel(0)->elementsPerLevel, 1);
    EXPECT_LE(db->GetLevel(0)->elementsPerLevel, 2);
}
