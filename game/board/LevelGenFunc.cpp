/*
 * Holds the state of a level being built and played: its configuration values, its tiles, their
 * views and the layer grids. Configuration comes first: GetWinFailLevelCfg picks a text by streak,
 * and ParseDynamicConfig turns it into m_dynamicData, falling back on the layout. CreateTile makes
 * a tile off the board, and AddObject and RemoveObject then keep m_boardTiles, m_ActTiles and the
 * grids in step. Clickable flags are worked out from the grids, so these must be current before
 * either update method runs.
 */
#include "game/board/LevelGenFunc.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/Json.h"
#include "framework/core/MethodExtensions.h"
#include "game/app/config/Tables.h"
#include "game/board/DockRules.h"
#include "game/board/LevelDatabase.h"
#include "game/board/ListRandom.h"
#include "game/board/TileData.h"

#include <algorithm>
#include <set>

namespace board {

namespace {

/// The JSON form of a configuration text; none when it is not an object of the right kinds.
std::optional<LevelDynamicData> ReadJsonConfig(std::string_view str) {
    // Keys that are absent keep the defaults of LevelDynamicData and unknown keys are ignored, but
    // a known key of the wrong kind rejects the whole text.
    const eng::Result<eng::json::Json> parsed = eng::json::Parse(str);
    if (!parsed.ok() || !parsed.value().is_object()) {
        return std::nullopt;
    }
    const eng::json::Json& json = parsed.value();
    LevelDynamicData data;
    for (const auto& [key, value] : json.items()) {
        if (key == "sameColorStr") {
            if (!value.is_string()) {
                return std::nullopt;
            }
            data.sameColorStr = value.get<std::string>();
        } else if (key == "number" || key == "easyHardValue") {
            // The range is tested on the wide value, because get<int> would narrow a larger one
            // without an error.
            if (!value.is_number_integer() || value.get<long long>() < INT32_MIN ||
                value.get<long long>() > INT32_MAX) {
                return std::nullopt;
            }
            (key == "number" ? data.number : data.easyHardValue) = value.get<int>();
        }
    }
    return data;
}

} // namespace

// With easyHardValue 0 the weight falls as LayerIndex rises and reaches 0 three layers past the
// base: for base 2, layer 0 gives 5 and layer 5 gives 0. Otherwise it grows with the distance from
// the base in either direction and is at least 1: for base 2, layer 5 gives 4.
void TileSpawnData::RecalculateWeight(int baseLayerIndex, int easyHardValue) {
    const int weight = easyHardValue == 0 ? std::max(0, baseLayerIndex + 3 - LayerIndex)
                                          : std::max(1, std::abs(LayerIndex - baseLayerIndex) + 1);
    RandomWeight = static_cast<float>(weight);
}

LevelGenFunc::LevelGenFunc() {
    m_effectApplier = [](BoardTile& tile, const TileEffectTemplate& effect) { tile.SetEffect(effect.effectType); };
}

// The layout and the database are kept by pointer, so both must outlive this object; the
// environment is held by value.
LevelGenFunc::LevelGenFunc(LevelData& levelIn, eng::Node* layersParent, const LevelDatabase& database, LevelGenEnv env)
    : layers(levelIn, layersParent), level(&levelIn), m_database(&database), m_env(std::move(env)) {
    m_effectApplier = [](BoardTile& tile, const TileEffectTemplate& effect) { tile.SetEffect(effect.effectType); };
}

// Returns an empty text when the run is not the full game or there are no tables or no row for the
// level.
std::string LevelGenFunc::GetWinFailLevelCfg() {
    const cfg::Tables* tables = m_env.Tables();
    if (!m_env.fromStartScene || tables == nullptr) {
        return "";
    }
    // Rows are keyed from 1 while the level index starts at 0, so index 0 reads row 1.
    const cfg::Game::GameLevelConfig* row = tables->TbGameLeveConfig().GetOrDefault(m_env.loadedLevelIndex + 1);
    if (row == nullptr) {
        return "";
    }
    // This group gets the default text whatever the streaks, and returns before the no-network
    // replacement.
    if (m_env.abState == 1) {
        return row->DefaultCfg();
    }
    const int w = m_env.winStreak;
    const int f = m_env.failStreak;
    std::string t;
    // A win streak takes precedence over a fail streak. A streak of 1 is still the default, 2
    // gives Win1, 3 and 4 Win2, 5 and 6 Win3, and 7 or more Win4.
    if (w > 0) {
        t = w == 1   ? row->DefaultCfg()
            : w == 2 ? row->Win1()
            : w <= 4 ? row->Win2()
            : w <= 6 ? row->Win3()
                     : row->Win4();
    } else if (w == 0 && f == 0) {
        t = row->DefaultCfg();
    } else if (f >= 1) {
        // Fail streaks of 1 and 2 give Fail1, 3 and 4 Fail2, 5 to 8 Fail3, and 9 or more Fail4.
        t = f <= 2 ? row->Fail1() : f <= 4 ? row->Fail2() : f <= 8 ? row->Fail3() : row->Fail4();
    }
    // Runs after the streak choice because it may overwrite it; the fallback below then covers an
    // empty column from either source.
    CheckUseNoNetWorkCfg(*row, m_env.loadedLevelIndex, t);
    return t.empty() ? row->DefaultCfg() : t;
}

void LevelGenFunc::CheckUseNoNetWorkCfg(const cfg::Game::GameLevelConfig& levelConfig, int levelIndex,
                                        std::string& retCfg) {
    mBNoNetCfg = false;
    // Indexes 0 to 3, the first four levels, keep their streak text even when loseNet is set.
    if (m_env.fromStartScene && levelIndex > 3 && !m_env.noAd && m_env.loseNet) {
        retCfg = levelConfig.Nonetwork();
        mBNoNetCfg = true;
    }
}

std::vector<std::string> LevelGenFunc::ParseStringToList(std::string_view str) {
    return eng::text::Split(str, ',', eng::text::SplitOptions::RemoveEmptyTrimmed);
}

bool LevelGenFunc::IsWellFormedConfig(std::string_view str) {
    // The word "number" anywhere in the text selects the JSON form. A JSON text without it, such
    // as {"easyHardValue":3}, is taken as a comma list and refused, as its first field is no
    // integer.
    if (str.find("number") != std::string_view::npos) {
        return ReadJsonConfig(str).has_value();
    }
    const std::vector<std::string> fields = ParseStringToList(str);
    // Only the first two fields have to be integers; an empty text has no fields and is well
    // formed.
    for (size_t i = 0; i < fields.size() && i < 2; ++i) {
        if (!eng::text::ParseInt(fields[i])) {
            return false;
        }
    }
    return true;
}

void LevelGenFunc::SetDefaultsFromLayout() {
    m_dynamicData = LevelDynamicData{};
    if (level == nullptr) {
        return;
    }
    m_dynamicData.easyHardValue = level->easyHardValue;
    m_dynamicData.sameColorStr = level->sameColorListStr;
    m_dynamicData.number = level->elementsPerLevel;
}

// Accepts JSON or a list "number,easyHardValue,tilesId". In the list form the layout's values are
// set first and the given fields replace them, so "12,3" changes the number to 12 and
// easyHardValue to 3 but keeps the layout's colours.
bool LevelGenFunc::ParseDynamicConfig(const std::string& str) {
    if (!IsWellFormedConfig(str)) {
        // The text would not read: the level is built from the layout's own values instead.
        eng::Log::Error("level " + std::to_string(m_env.loadedLevelIndex) + ": malformed configuration text \"" + str +
                        "\"; the layout's values are used");
        SetDefaultsFromLayout();
        return false;
    }
    if (str.find("number") != std::string::npos) {
        // Can be dereferenced without a test because IsWellFormedConfig has already read the same
        // text successfully. The layout's values are not mixed in here.
        m_dynamicData = *ReadJsonConfig(str);
        return true;
    }
    m_dynamicCfgStr = str;
    SetDefaultsFromLayout();
    const std::vector<std::string> fields = ParseStringToList(str);
    if (!fields.empty()) {
        m_dynamicData.number = *eng::text::ParseInt(fields[0]);
    }
    if (fields.size() > 1) {
        m_dynamicData.easyHardValue = *eng::text::ParseInt(fields[1]);
    }
    if (fields.size() > 2) {
        const int id = Core::Tools::MethodExtension::MethodExtensions::ToInt(fields[2]);
        const cfg::Tables* tables = m_env.Tables();
        const cfg::Game::GameLevelTilesCfg* row =
            tables != nullptr ? tables->TbGameLevelTilesCfg().GetOrDefault(id) : nullptr;
        // An id without a row, or missing tables, leaves the layout's colour list in place.
        if (row != nullptr) {
            m_dynamicData.sameColorStr = row->SameColorList();
        }
    }
    return true;
}

// Returns a shuffled list of kinds in which each entry stands for three tiles. With 30 cells and 4
// kinds, each kind gets one entry, which leaves 18 cells, and 6 further draws bring the list to 10
// entries.
std::vector<const TileData*> LevelGenFunc::PrepareInitialTiles(std::vector<const TileData*> kinds) {
    if (level == nullptr) {
        return {};
    }
    int cells = level->GetAmountOfFilledCells();
    std::vector<const TileData*> sets;
    eng::OrderedMap<const TileData*, int> counts;
    if (m_env.inGoldenActivity) {
        const auto golden = std::find_if(kinds.begin(), kinds.end(), [](const TileData* k) {
            return k != nullptr && k->index == TileData::GoldenActivityTileIdx;
        });
        if (golden != kinds.end()) {
            // Two entries cover six cells. The kind is then removed from the local list so that
            // later draws cannot add more of it.
            sets.push_back(*golden);
            sets.push_back(*golden);
            kinds.erase(golden);
            cells -= 6;
        }
    }
    const int e = cells / 3;
    const int d = static_cast<int>(kinds.size());
    int rest = 0;
    // With fewer triples than kinds, only the first e kinds are used: 9 cells and 5 kinds give 3
    // entries. At least one entry is made when there is any kind.
    const int first = e < d ? std::max(e, 1) : d;
    for (int i = 0; i < first && i < d; ++i) {
        sets.push_back(kinds[static_cast<size_t>(i)]);
        counts[kinds[static_cast<size_t>(i)]] = 1;
    }
    rest = cells - 3 * first;
    // Without this stop the loop below would draw from an empty list.
    if (d == 0 && rest > 0) {
        eng::Log::Error("level generator: no tile kinds for " + std::to_string(rest) + " cells");
        rest = 0;
    }
    int most = 1;
    while (rest > 0) {
        const TileData* drawn = kinds[static_cast<size_t>(eng::Random::Range(0, d))];
        const TileData* kind = drawn;
        if (counts.Contains(drawn)) {
            // Evens out the counts by moving the draw to a kind that has fewer than the highest
            // count. With A at 2 and B and C at 1, drawing A passes the entry to C, the last kind
            // found below 2.
            for (const TileData* other : kinds) {
                if (other == kind) {
                    continue;
                }
                if (!counts.Contains(other)) {
                    counts[other] = 1;
                    kind = other;
                } else if (counts[other] < most) {
                    kind = other;
                }
            }
            most = std::max(most, ++counts[kind]);
        } else {
            counts[drawn] = 1;
        }
        sets.push_back(kind);
        // A remainder of one or two cells still takes a whole entry, so the total is rounded up to
        // a multiple of three.
        rest -= 3;
    }
    RandomOrder(sets);
    return sets;
}

int LevelGenFunc::GetRestTileCount() const {
    return static_cast<int>(
        std::count_if(m_boardTiles.begin(), m_boardTiles.end(), [](const BoardTile* t) { return !t->IsSubmitted(); }));
}

int LevelGenFunc::GetRestLayerCount() const {
    // A set, so a layer counts once however many tiles it holds. Submitted tiles still in
    // m_boardTiles count too, unlike in GetRestTileCount.
    std::set<int> layerIds;
    for (const BoardTile* tile : m_boardTiles) {
        layerIds.insert(tile->LayerID());
    }
    return static_cast<int>(layerIds.size());
}

// The tile's entry in m_views stays, so a later AddObject finds its view again.
void LevelGenFunc::RemoveObject(BoardTile& tile) {
    m_boardTiles.erase(std::remove(m_boardTiles.begin(), m_boardTiles.end(), &tile), m_boardTiles.end());
    if (PebblorBehavior* view = ViewOf(tile)) {
        std::erase_if(m_ActTiles, [view](const eng::Ref<PebblorBehavior>& t) { return t.Get() == view; });
    }
    // The cell is emptied only if it still holds this tile; another one may have been placed there
    // since.
    if (layers.TileAt(tile.GetElementPosition()) == &tile) {
        layers.Set(tile.GetElementPosition(), nullptr);
    }
}

// Adding a tile twice creates no duplicate entries. The position must be set beforehand, as it
// decides which grid cell is filled.
void LevelGenFunc::AddObject(BoardTile& tile) {
    if (std::find(m_boardTiles.begin(), m_boardTiles.end(), &tile) == m_boardTiles.end()) {
        m_boardTiles.push_back(&tile);
    }
    layers.Set(tile.GetElementPosition(), &tile);
    PebblorBehavior* view = ViewOf(tile);
    if (view != nullptr && std::none_of(m_ActTiles.begin(), m_ActTiles.end(),
                                        [view](const eng::Ref<PebblorBehavior>& t) { return t.Get() == view; })) {
        m_ActTiles.emplace_back(view);
    }
}

// Views are indexed by tile id and the list grows on demand. A replaced view leaves m_ActTiles,
// and the new one enters it only if the tile is on the board; otherwise AddObject does that later.
void LevelGenFunc::SetView(const BoardTile& tile, PebblorBehavior* view) {
    const auto id = static_cast<std::size_t>(tile.Id());
    if (m_views.size() <= id) {
        m_views.resize(id + 1);
    }
    if (PebblorBehavior* old = m_views[id].Get(); old != nullptr && old != view) {
        std::erase_if(m_ActTiles, [old](const eng::Ref<PebblorBehavior>& t) { return t.Get() == old; });
    }
    m_views[id] = view;
    const bool onBoard = std::find(m_boardTiles.begin(), m_boardTiles.end(), &tile) != m_boardTiles.end();
    if (view != nullptr && onBoard &&
        std::none_of(m_ActTiles.begin(), m_ActTiles.end(),
                     [view](const eng::Ref<PebblorBehavior>& t) { return t.Get() == view; })) {
        m_ActTiles.emplace_back(view);
    }
}

PebblorBehavior* LevelGenFunc::ViewOf(const BoardTile& tile) const {
    const auto id = static_cast<std::size_t>(tile.Id());
    // Null for an id beyond the list, for a tile that was given no view and for a reference that
    // no longer resolves.
    return id < m_views.size() ? m_views[id].Get() : nullptr;
}

bool LevelGenFunc::IsTileExists(const ElementPosition& elementPosition) const {
    return layers.TileAt(elementPosition) != nullptr;
}

bool LevelGenFunc::IsTileUnconcealed(const BoardTile& tileBehaviour) const {
    return layers.IsTileUnconcealed(tileBehaviour);
}

void LevelGenFunc::UpdateClickableStates(bool withAnimation) {
    for (BoardTile* tile : m_boardTiles) {
        tile->SetIsClickable(IsTileUnconcealed(*tile));
        if (PebblorBehavior* view = ViewOf(*tile)) {
            view->SetIsClickable(tile->IsClickable(), withAnimation);
        }
    }
}

// Recalculates only tiles on layers with a higher id that overlap the removed one; the others keep
// their flag. The removed tile should already be out of the grid, because IsTileUnconcealed asks
// the layers. Views are refreshed for every board tile.
void LevelGenFunc::UpdateClickableStatesAfterRemoval(const BoardTile& removed, bool withAnimation) {
    for (BoardTile* tile : m_boardTiles) {
        if (tile->LayerID() > removed.LayerID() && tile->IsCollideWithTile(removed)) {
            tile->SetIsClickable(IsTileUnconcealed(*tile));
        }
        if (PebblorBehavior* view = ViewOf(*tile)) {
            view->SetIsClickable(tile->IsClickable(), withAnimation);
        }
    }
}

void LevelGenFunc::RelinkTiles() {
    // All cells are emptied before any tile is placed; clearing and placing tile by tile could
    // wipe a tile just put into another's old cell.
    for (int i = 0; i < layers.Count(); ++i) {
        layers[i].EmptyCells();
    }
    for (BoardTile* tile : m_boardTiles) {
        layers.Set(tile->GetElementPosition(), tile);
    }
}

// Goes from the last layer to the first, from the last row to the first and by rising x within a
// row. Cells the layout fills but whose tile is gone are skipped.
std::vector<BoardTile*> LevelGenFunc::GetSortedTiles() const {
    std::vector<BoardTile*> sorted;
    if (level == nullptr) {
        return sorted;
    }
    for (int l = level->AmountOfLayers() - 1; l >= 0; --l) {
        const Layer& layer = level->layers[static_cast<size_t>(l)];
        for (int y = layer.AmountOfRows() - 1; y >= 0; --y) {
            for (int x = 0; x < layer[y].AmountOfCells(); ++x) {
                if (layer[y][x]) {
                    if (BoardTile* tile = layers.TileAt({x, y, l})) {
                        sorted.push_back(tile);
                    }
                }
            }
        }
    }
    return sorted;
}

bool LevelGenFunc::IsThereAnyTilesOnLayer(int layerId) const {
    const LayerGrid* grid = layers.GetLayerGrid(layerId);
    if (grid == nullptr) {
        return false;
    }
    for (int x = 0; x < grid->Width(); ++x) {
        for (int y = 0; y < grid->Height(); ++y) {
            if ((*grid)(x, y) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

void LevelGenFunc::CalculateFitTileCnt(const BoardTile* excptBBehaviour, const DockRules* dock) {
    // Reset first, so each early return below leaves a count of 0.
    m_fitToClearTileCnt = 0;
    // A null dock counts as empty and returns here, which is why dock can be used freely
    // afterwards.
    const int occupied = dock != nullptr ? dock->GetOccupiedSlotsCount() : 0;
    if (occupied == 0 || occupied > 6) {
        return;
    }
    const std::vector<DockTile> group = dock->GetHintSlots().value_or(std::vector<DockTile>{});
    if (group.size() < 2) {
        return;
    }
    std::vector<std::pair<int, std::vector<DockTile>>> byElementId;
    for (const DockTile& tile : group) {
        auto it = std::find_if(byElementId.begin(), byElementId.end(),
                               [&](const auto& g) { return g.first == tile.UniqueElementID(); });
        if (it == byElementId.end()) {
            byElementId.push_back({tile.UniqueElementID(), {tile}});
        } else {
            it->second.push_back(tile);
        }
    }
    // Adds up the clickable board tiles that match a hinted kind. With two A and one B in the hint
    // slots, three clickable A and one clickable B give 4. Groups of three or more and the kind of
    // the excepted tile are left out.
    for (const auto& [id, tiles] : byElementId) {
        const TileData* kind = tiles.front().kind;
        if ((excptBBehaviour != nullptr && excptBBehaviour->GetTileData() == kind) || tiles.size() >= 3) {
            continue;
        }
        m_fitToClearTileCnt +=
            static_cast<int>(std::count_if(m_boardTiles.begin(), m_boardTiles.end(), [&](const BoardTile* t) {
                return t->IsClickable() && t->GetTileData() == kind;
            }));
    }
}

int LevelGenFunc::GetCalucuteFitTileCnt(const BoardTile* excptBBehaviour, const DockRules* dock) {
    CalculateFitTileCnt(excptBBehaviour, dock);
    return m_fitToClearTileCnt;
}

// The id is the tile's index in m_tiles, which SetView and ViewOf use as their index. The tile has
// no position and is not on the board until AddObject is called.
BoardTile& LevelGenFunc::CreateTile(const TileData* tileData) {
    BoardTile& tile = m_tiles.emplace_back(static_cast<int>(m_tiles.size()));
    tile.Init(tileData, ElementPosition::Empty);
    return tile;
}

// m_tiles is not emptied, so the ids of tiles created later go on from its size and do not repeat
// earlier ones.
void LevelGenFunc::Clear() {
    m_boardTiles.clear();
    m_ActTiles.clear();
    m_views.clear();
    layers.Clear();
}

} // namespace board
