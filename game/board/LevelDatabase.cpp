/*
 * Holds the layouts, tile kinds, effect templates and backgrounds, and chooses the layout and the
 * kinds a level is played with. Create moves the parts in and then numbers the kinds by position.
 * Kinds are chosen by taking the configured ones first and filling up from shuffled collections.
 * They are handed out as pointers into m_tiles, so they are valid only while the database lives
 * and that vector stays unchanged. The difficulty functions work out how many kinds a layout
 * should have.
 */
#include "game/board/LevelDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "game/app/config/Tables.h"
#include "game/board/LevelDataJson.h"
#include "game/board/LevelGenEnv.h"
#include "game/board/ListRandom.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace board {

std::unique_ptr<LevelDatabase> LevelDatabase::Create(std::vector<LevelData> levels, std::vector<TileData> tiles,
                                                     std::vector<TileEffectTemplate> tileEffects,
                                                     std::vector<BackgroundData> backgrounds) {
    auto database = std::make_unique<LevelDatabase>();
    database->m_levels = std::move(levels);
    database->m_tiles = std::move(tiles);
    database->m_tileEffects = std::move(tileEffects);
    database->m_backgroundData = std::move(backgrounds);
    // Init must come after the moves, since it writes the indices into the stored kinds.
    database->Init();
    return database;
}

void LevelDatabase::Init() {
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i].Init(static_cast<int>(i));
    }
}

void LevelDatabase::Unload() {
    for (TileData& tile : m_tiles) {
        tile.Unload();
    }
}

LevelData* LevelDatabase::GetLevel(int i) {
    return i < 0 || i >= AmountOfLevels() ? nullptr : &m_levels[static_cast<size_t>(i)];
}

const LevelData* LevelDatabase::GetLevel(int i) const {
    return i < 0 || i >= AmountOfLevels() ? nullptr : &m_levels[static_cast<size_t>(i)];
}

const TileData* LevelDatabase::GetTile(int i) const {
    return i < 0 || i >= static_cast<int>(m_tiles.size()) ? nullptr : &m_tiles[static_cast<size_t>(i)];
}

const TileEffectTemplate* LevelDatabase::GetTileEffect(TileEffectType type) const {
    for (const TileEffectTemplate& effect : m_tileEffects) {
        // If a type occurs twice, the first template wins.
        if (effect.effectType == type) {
            return &effect;
        }
    }
    return nullptr;
}

int LevelDatabase::IndexOf(const LevelData* level) const {
    for (size_t i = 0; i < m_levels.size(); ++i) {
        // Addresses are compared, not contents, so a copy of a stored layout gives -1.
        if (&m_levels[i] == level) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int LevelDatabase::GetRandomLevelIndex(int displayLevelNumber, int lastPlayedLevelNumber, bool replayingLevel) const {
    if (GetLevel(displayLevelNumber) != nullptr) {
        return displayLevelNumber;
    }
    if (replayingLevel) {
        return lastPlayedLevelNumber;
    }
    const bool anyMarked =
        std::any_of(m_levels.begin(), m_levels.end(), [](const LevelData& l) { return l.useInRandomizer; });
    // The loop below ends only on a marked layout or on the last played one, so at least one of
    // them must exist.
    if (!anyMarked && GetLevel(lastPlayedLevelNumber) == nullptr) {
        // No draw could ever end: take the first layout instead of spinning.
        eng::Log::Warning("level database: no layout is marked for the randomizer; level 0 is used");
        return 0;
    }
    for (;;) {
        // The draw indexes the array unchecked, so the upper bound has to be exclusive. Drawing
        // again after a miss gives each acceptable layout the same chance.
        const int i = eng::Random::Range(0, AmountOfLevels());
        if (i == lastPlayedLevelNumber || m_levels[static_cast<size_t>(i)].useInRandomizer) {
            return i;
        }
    }
}

std::vector<const TileData*> LevelDatabase::AvailableForLevel(const LevelData* level, int dynamicPieceNumber,
                                                              bool bInGoldenActivity, const LevelGenEnv& env) const {
    // An unknown layout gives -1, which is raised to 0, so the first layout's settings apply.
    const int index = std::max(IndexOf(level), 0);
    return AvailableForLevelFromeCfg(index, dynamicPieceNumber, bInGoldenActivity, TileData::GoldenActivityTileIdx,
                                     env);
}

std::vector<const TileData*> LevelDatabase::IncludedKinds(int levelIdx, const LevelGenEnv& env) const {
    std::vector<const TileData*> included;
    // The tables are consulted only when fromStartScene is set; otherwise the list stays empty and
    // the collections supply the kinds.
    const cfg::Tables* tables = env.fromStartScene ? env.Tables() : nullptr;
    const cfg::Game::GameLevelConfig* row =
        tables != nullptr ? tables->TbGameLeveConfig().GetOrDefault(levelIdx + 1) : nullptr;
    if (row == nullptr) {
        return included;
    }
    std::unordered_set<int> taken;
    for (const int kind : row->TileIndexInclude()) {
        // Negative, unknown and repeated indices are skipped, and the configured order is kept.
        if (kind >= 0 && GetTile(kind) != nullptr && taken.insert(kind).second) {
            included.push_back(GetTile(kind));
        }
    }
    return included;
}

std::vector<const TileData*> LevelDatabase::AvailableForLevelFromeCfg(int levelIdx, int dynamicPieceNumber,
                                                                      bool bInGoldenActivity, int /*goldenIdx*/,
                                                                      const LevelGenEnv& env) const {
    // 0 asks for the layout's own number of kinds.
    if (dynamicPieceNumber == 0 && GetLevel(levelIdx) != nullptr) {
        dynamicPieceNumber = GetLevel(levelIdx)->elementsPerLevel;
    }
    // At least one kind is wanted, and no more than exist.
    const int wanted = dynamicPieceNumber < 1 ? 1 : std::min(dynamicPieceNumber, static_cast<int>(m_tiles.size()));
    const std::vector<const TileData*> included = IncludedKinds(levelIdx, env);

    eng::OrderedMap<int, std::vector<const TileData*>> collections;
    for (const TileData& tile : m_tiles) {
        // Kinds of the golden collection are never drawn at random; they get in through the
        // include list or the golden activity below.
        if (tile.collectionID != TileData::GoldenCollectionID) {
            collections[tile.collectionID].push_back(&tile);
        }
    }
    for (auto& [id, kinds] : collections) {
        // Kinds are later taken from the front of each list, so this shuffle decides which ones.
        ShuffleList(kinds);
    }

    std::vector<const TileData*> result = included;
    const int missing = wanted - static_cast<int>(included.size());
    // The include list is not cut down: 10 included kinds stay 10 even when 8 are wanted.
    if (missing <= 0) {
        ShuffleList(result);
        return result;
    }
    if (collections.Empty()) {
        return result;
    }
    std::vector<int> keys;
    for (const auto& [id, kinds] : collections) {
        keys.push_back(id);
    }
    // The first keys get the remainder below, so shuffling them lets chance decide which
    // collections give one more.
    ShuffleList(keys);
    const int count = static_cast<int>(keys.size());
    eng::OrderedMap<int, int> quota;
    for (int p = 0; p < count; ++p) {
        // 8 missing kinds over 3 collections give quotas of 3, 3 and 2.
        quota[keys[static_cast<size_t>(p)]] = missing / count + (p < missing % count ? 1 : 0);
    }
    for (const auto& [id, kinds] : collections) {
        const int given = static_cast<int>(std::count_if(
            included.begin(), included.end(), [id = id](const TileData* t) { return t->collectionID == id; }));
        int take = std::max(0, quota.GetOr(id, 0) - given);
        for (const TileData* kind : kinds) {
            if (take <= 0) {
                break;
            }
            // Included kinds are already in the result. Both lists point into m_tiles, so
            // comparing pointers is enough to find them.
            if (std::find(included.begin(), included.end(), kind) == included.end()) {
                result.push_back(kind);
                --take;
            }
        }
    }
    // Shuffling before the golden kind is set makes a random kind give way to it and leaves it in
    // first place; the number of kinds stays the same.
    ShuffleList(result);
    if (bInGoldenActivity && !result.empty()) {
        if (const TileData* golden = GetTile(TileData::GoldenActivityTileIdx)) {
            result[0] = golden;
        } else {
            eng::Log::Error("level database: no gold-tree kind at index 34");
        }
    }
    return result;
}

const BackgroundData* LevelDatabase::GetLastAvailableBackgroundData() const {
    return m_backgroundData.size() < 3 ? nullptr : &m_backgroundData[2];
}

namespace {

/// A layout with at least minSets sets over minLayers layers draws its difficulty from [min, max].
struct DifficultyBand {
    int minSets;
    int minLayers;
    float min;
    float max;
};

/// Hardest first; the last band takes every layout.
constexpr DifficultyBand DIFFICULTY_BANDS[] = {
    {40, 5, 3.0f, 4.0f},
    {30, 4, 2.4f, 3.2f},
    {20, 3, 2.0f, 2.4f},
    {0, 0, 1.0f, 1.7f},
};

} // namespace

float LevelDatabase::GetDifficulty(int sets, int layers) {
    const DifficultyBand* band = &DIFFICULTY_BANDS[std::size(DIFFICULTY_BANDS) - 1];
    for (const DifficultyBand& candidate : DIFFICULTY_BANDS) {
        // Both limits must hold: 45 sets on 3 layers miss the first two bands for want of layers
        // and draw from 2.0 to 2.4.
        if (sets >= candidate.minSets && layers >= candidate.minLayers) {
            band = &candidate;
            // Without the break, easier bands further down would replace the match.
            break;
        }
    }
    const float draw = eng::Random::Range(band->min, band->max);
    // Rounds to one decimal: a draw of 2.26 becomes 22.6, then 23, then 2.3.
    return static_cast<float>(eng::RoundHalfEven(static_cast<double>(draw * 10.0f)) / 10.0);
}

void LevelDatabase::AdjustLevelsDifficulty() {
    for (LevelData& level : m_levels) {
        const int sets = level.SetsAmount();
        const float d = GetDifficulty(sets, level.AmountOfLayers());
        // 24 sets on 3 layers give 12 kinds at difficulty 2.0 and 10 at 2.4. No band goes below
        // 1.0, so the divisor is never zero. Each run draws again, but starts from the filled
        // cells and not from the previous result, so repeated runs do not add up.
        level.elementsPerLevel = eng::RoundToInt(static_cast<float>(sets) / d);
    }
}

} // namespace board
