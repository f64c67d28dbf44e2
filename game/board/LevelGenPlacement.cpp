// Putting the level's tile sets on the layout's cells: the strategy placement and the old placement.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/LevelScaler.h"
#include "game/board/ListRandom.h"
#include "game/board/TileData.h"

#include <algorithm>

namespace board {

// Empties the four lookups of a placement run; m_emptyTiles and the golden-tree counter keep their
// values.
void LevelGenFunc::ClearPlacementMaps() {
    m_tileGenTypeDic.Clear();
    m_tileIndexHasDic.Clear();
    m_sameColorCntDic.Clear();
    m_tileIndexCntDic.Clear();
}

void LevelGenFunc::SpawnObjects(const std::vector<const TileData*>& availableObjects) {
    if (level == nullptr) {
        eng::Log::Error("level generator: no level to place tiles on");
        return;
    }
    // A text in the dynamic data wins over the layout's own; only when both are empty does the run
    // fall back to the placement without a strategy.
    const std::string& text = m_dynamicData.sameColorStr.empty() ? level->sameColorListStr : m_dynamicData.sameColorStr;
    if (text.empty()) {
        SpawnObjectsOld(availableObjects);
    } else {
        SpawnObjectsNew(availableObjects);
    }
}

// Appends every filled cell, lowest layer index first, then from the highest y down and x upward.
// The entries point into the layout, so an effect changed through cellData changes the level data
// itself.
void LevelGenFunc::CollectEmptyTiles() {
    if (level == nullptr) {
        return;
    }
    const int n = level->AmountOfLayers();
    for (int i = 0; i < n; ++i) {
        const Vector2Int size = level->LayerGridSize(i);
        Layer& layer = level->layers[static_cast<size_t>(i)];
        for (int y = size.y - 1; y >= 0; --y) {
            for (int x = 0; x < size.x; ++x) {
                LayerRow* row = layer.GetRow(y);
                CellData* cell = row != nullptr ? row->GetCell(x) : nullptr;
                if (cell != nullptr && cell->IsFilled) {
                    TileSpawnData spawn;
                    spawn.elementPosition = {x, y, i};
                    spawn.cellData = cell;
                    spawn.LayerIndex = i;
                    spawn.layer = &layer;
                    spawn.LayerSize = size;
                    // The list size before the push, so on a list that starts empty the first cell
                    // gets 0; RemoveEmptyTile finds a cell by this number after copying and
                    // shuffling.
                    spawn.order = static_cast<int>(m_emptyTiles.size());
                    m_emptyTiles.push_back(spawn);
                }
            }
        }
    }
}

// Runs in two passes: the strategy text fills the layers one by one with groups of equal tiles,
// then GenRestEmptyTiles2 spreads whatever the groups left over.
void LevelGenFunc::SpawnObjectsNew(const std::vector<const TileData*>& availableObjects) {
    if (level == nullptr) {
        return;
    }
    const std::vector<const TileData*> sets = PrepareInitialTiles(availableObjects);
    ClearPlacementMaps();
    for (const TileData* kind : sets) {
        m_tileGenTypeDic[kind->index] = kind;
        // Each entry of sets stands for three tiles, so a kind listed twice ends up with a count
        // of 6.
        m_tileIndexCntDic[kind->index] += 3;
    }
    // Collecting appends, so the list is emptied first and order counts from 0 again.
    m_emptyTiles.clear();
    CollectEmptyTiles();
    const std::string& text =
        !m_dynamicData.sameColorStr.empty() ? m_dynamicData.sameColorStr : level->sameColorListStr;
    m_sameColorCntDic = ParseStrategyGenData(text);
    for (int i = 0; i < level->AmountOfLayers(); ++i) {
        GenOneLayerByStategy(i);
    }
    GenRestEmptyTiles2();
}

// Commas separate layers, bars separate entries, and an underscore splits group size from group
// count: "3_2|2_1,2_4" gives layer 0 two groups of three and one pair, and layer 1 four pairs. An
// entry without exactly two integer pieces is dropped, while its layer keeps its number.
eng::OrderedMap<int, std::vector<StrategyGenData>> LevelGenFunc::ParseStrategyGenData(std::string_view str) {
    eng::OrderedMap<int, std::vector<StrategyGenData>> result;
    const std::vector<std::string> parts = eng::text::Split(str, ',');
    for (size_t k = 0; k < parts.size(); ++k) {
        std::vector<StrategyGenData>& entries = result[static_cast<int>(k)];
        if (parts[k].empty()) {
            continue;
        }
        for (const std::string& entry : eng::text::Split(parts[k], '|')) {
            const std::vector<std::string> pieces = eng::text::Split(entry, '_');
            if (pieces.size() != 2) {
                continue;
            }
            const std::optional<int> sameColorCnt = eng::text::ParseInt(pieces[0]);
            const std::optional<int> cnt = eng::text::ParseInt(pieces[1]);
            if (sameColorCnt && cnt) {
                entries.push_back({*sameColorCnt, *cnt});
            }
        }
    }
    return result;
}

void LevelGenFunc::GenOneLayerByStategy(int layerIdx) {
    // Cleared per layer, so a kind forms at most one group on a layer but may be used again on the
    // next.
    m_tileIndexHasDic.Clear();
    std::vector<TileSpawnData> layerCells;
    for (const TileSpawnData& cell : m_emptyTiles) {
        if (cell.LayerIndex == layerIdx) {
            layerCells.push_back(cell);
        }
    }
    // Shuffles copies of the layer's cells; SpawnTileToDstList takes them from the back, which
    // makes each group's cells random.
    RandomOrder(layerCells);
    if (const std::vector<StrategyGenData>* entries = m_sameColorCntDic.Find(layerIdx)) {
        for (const StrategyGenData& entry : *entries) {
            for (int c = 0; c < entry.cnt; ++c) {
                const int kind = GetRandomTileIndex(entry.sameColorCnt);
                if (kind == -1) {
                    continue;
                }
                m_tileIndexHasDic[kind] = true;
                if (!layerCells.empty()) {
                    SpawnTileToDstList(kind, layerCells, entry.sameColorCnt);
                }
            }
        }
    }
    // The size logged is the number of distinct kinds chosen for this layer, not of tiles; it
    // includes kinds chosen after the cells ran out.
    eng::Log::Info("总共数量:是  " + std::to_string(m_tileIndexHasDic.Size()));
}

// Draws nothing at random itself: it returns the first kind in map order that has at least needNum
// tiles left and is not yet used on this layer, or -1 if none qualifies.
int LevelGenFunc::GetRandomTileIndex(int needNum) const {
    for (const auto& [kind, count] : m_tileIndexCntDic) {
        if (count >= needNum && !m_tileIndexHasDic.Contains(kind)) {
            return kind;
        }
    }
    return -1;
}

// Stops early when the cells run out. The count drops only for tiles really placed, so the rest of
// a cut-off group stays available for later layers and the final pass.
void LevelGenFunc::SpawnTileToDstList(int tileIndex, std::vector<TileSpawnData>& dstList, int num) {
    const TileData* const* kind = m_tileGenTypeDic.Find(tileIndex);
    if (kind == nullptr) {
        return;
    }
    for (int placed = 0; placed < num && !dstList.empty(); ++placed) {
        TileSpawnData cell = dstList.back();
        dstList.pop_back();
        PlaceOnCell(*kind, cell, nullptr);
        MinusItemIndexCnt(tileIndex, 1);
    }
}

void LevelGenFunc::MinusItemIndexCnt(int tileIndex, int minusCnt) {
    if (int* count = m_tileIndexCntDic.Find(tileIndex)) {
        *count -= minusCnt;
    }
}

// Matches by order, not by list position, because positions shift with every removal.
void LevelGenFunc::RemoveEmptyTile(int order) {
    m_emptyTiles.erase(std::remove_if(m_emptyTiles.begin(), m_emptyTiles.end(),
                                      [order](const TileSpawnData& c) { return c.order == order; }),
                       m_emptyTiles.end());
}

// Takes the cell by value because callers pass an element of m_emptyTiles, which the first
// statement erases.
void LevelGenFunc::PlaceOnCell(const TileData* kind, TileSpawnData cell, std::vector<EffectData>* deferred) {
    RemoveEmptyTile(cell.order);
    BoardTile& tile = SpawnTile(kind, cell.elementPosition);
    // Must come before the effect is read: it can put a golden-tree mark on the cell or remove
    // one.
    CheckSetGoldenTreeData(kind, cell);
    if (deferred == nullptr) {
        ApplyCellEffect(tile, cell);
    } else if (cell.cellData->Effect != TileEffectType::None) {
        // Effect and tile are only noted here; SpawnObjectsOld applies them once the whole set of
        // three is down.
        deferred->push_back({&tile, TakeCellEffect(*cell.cellData)});
    }
}

std::optional<int> LevelGenFunc::PlaceFirstOfKind(const TileData* kind, std::vector<EffectData>* deferred) {
    if (m_emptyTiles.empty()) {
        return std::nullopt;
    }
    std::vector<TileSpawnData> source = m_emptyTiles;
    RandomOrder(source);
    // The stable sort keeps the shuffled order among cells of equal layer, so the front is a
    // random cell of the lowest free layer index.
    std::stable_sort(source.begin(), source.end(),
                     [](const TileSpawnData& a, const TileSpawnData& b) { return a.LayerIndex < b.LayerIndex; });
    const TileSpawnData first = source.front();
    PlaceOnCell(kind, first, deferred);
    return first.LayerIndex;
}

// Draws cells with a chance proportional to their weight, which depends on the layer of the kind's
// first tile. Weights are computed once, since they do not change between draws; only the total
// shrinks.
void LevelGenFunc::PlaceWeighted(const TileData* kind, int count, int baseLayer, std::vector<EffectData>* deferred) {
    float total = 0.0f;
    for (TileSpawnData& cell : m_emptyTiles) {
        cell.RecalculateWeight(baseLayer, m_dynamicData.easyHardValue);
        total += cell.RandomWeight;
    }
    for (int draw = 0; draw < count; ++draw) {
        const float r = eng::Random::Range(0.0f, total);
        float sum = 0.0f;
        for (const TileSpawnData& cell : m_emptyTiles) {
            sum += cell.RandomWeight;
            // With weights 3, 2 and 1 the total is 6; r = 4 passes the first cell (sum 3) and
            // stops at the second (sum 5), leaving a total of 4.
            if (r <= sum) {
                // Subtracted before placing, because PlaceOnCell erases the element cell refers
                // to; for the same reason the loop must end right after.
                total -= cell.RandomWeight;
                PlaceOnCell(kind, cell, deferred);
                break;
            }
        }
    }
}

void LevelGenFunc::GenRestEmptyTiles2() {
    // The counts are read, not lowered: a kind's remaining tiles all go now.
    const std::vector<std::pair<int, int>> counts(m_tileIndexCntDic.begin(), m_tileIndexCntDic.end());
    for (const auto& [index, count] : counts) {
        if (count < 1) {
            continue;
        }
        const TileData* kind = m_tileGenTypeDic.GetOr(index, nullptr);
        const std::optional<int> base = PlaceFirstOfKind(kind, nullptr);
        // The first tile is already down, so a count of 4 leaves three weighted draws; without a
        // base layer no cell was free and the kind is passed over.
        if (base && count - 1 >= 1) {
            PlaceWeighted(kind, count - 1, *base, nullptr);
        }
    }
}

void LevelGenFunc::SpawnObjectsOld(const std::vector<const TileData*>& availableObjects) {
    if (level == nullptr) {
        return;
    }
    mgoldenTileNumber = 0;
    const std::vector<const TileData*> sets = PrepareInitialTiles(availableObjects);
    CollectEmptyTiles();
    for (const TileData* kind : sets) {
        std::vector<EffectData> effects;
        if (const std::optional<int> base = PlaceFirstOfKind(kind, &effects)) {
            // Two more after the first complete the set of three.
            PlaceWeighted(kind, 2, *base, &effects);
        }
        for (const EffectData& effect : effects) {
            ApplyTemplate(*effect.tileBehaviour, effect.EffectType);
        }
    }
}

void LevelGenFunc::CheckSetGoldenTreeData(const TileData* tileData, TileSpawnData& spawnData) {
    // The test is "greater than", so with a limit of 5 a sixth mark is still added and the seventh
    // is refused.
    if (mgoldenTileNumber > GoldenTileMarkLimit) {
        return;
    }
    CellData& cell = *spawnData.cellData;
    if (m_env.inGoldenActivity) {
        if (tileData != nullptr && tileData->index == TileData::GoldenActivityTileIdx) {
            // The mark replaces an authored effect; once consumed the cell is plain for the rest of the run.
            cell.Effect = TileEffectType::GoldenTree;
            ++mgoldenTileNumber;
        }
    } else if (cell.Effect == TileEffectType::GoldenTree) {
        // Outside the activity an authored mark is wiped from the layout cell, so the tile gets no
        // effect.
        cell.Effect = TileEffectType::None;
    }
}

// Returns the effect as it was before the mark is cleared; other effects stay on the cell for
// later runs.
TileEffectType LevelGenFunc::TakeCellEffect(CellData& cell) {
    const TileEffectType effect = cell.Effect;
    if (effect == TileEffectType::GoldenTree) {
        cell.Effect = TileEffectType::None; // the mark serves one placement
    }
    return effect;
}

void LevelGenFunc::ApplyCellEffect(BoardTile& tile, TileSpawnData& cell) {
    if (cell.cellData->Effect == TileEffectType::None) {
        return;
    }
    ApplyTemplate(tile, TakeCellEffect(*cell.cellData));
}

// Without a database or a template for the type, the tile simply stays as it is.
void LevelGenFunc::ApplyTemplate(BoardTile& tile, TileEffectType type) {
    if (const TileEffectTemplate* effect = m_database != nullptr ? m_database->GetTileEffect(type) : nullptr) {
        m_effectApplier(tile, *effect);
    }
}

BoardTile& LevelGenFunc::SpawnTile(const TileData* tileData, const ElementPosition& elementPosition) {
    // The id is the number of tiles created before this one. A deque keeps references to its
    // elements valid when it grows at the end, so the pointers stored below stay good.
    BoardTile& tile = m_tiles.emplace_back(static_cast<int>(m_tiles.size()));
    tile.Init(tileData, elementPosition);
    tile.SetLocalPosition(LevelScaler::GetPosition(elementPosition));
    tile.SetScale(LevelScaler::TileSize());
    layers.Set(elementPosition, &tile);
    m_boardTiles.push_back(&tile);
    // Called last, so the listener finds the tile already in its cell and in m_boardTiles.
    if (m_tileSpawned) {
        m_tileSpawned(tile);
    }
    return tile;
}

} // namespace board
