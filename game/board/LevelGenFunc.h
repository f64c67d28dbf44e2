// The per-level generator and keeper of the live board: configuration, tile sets, placement, queries, restore.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "game/board/BoardTile.h"
#include "game/board/Fwd.h"
#include "game/board/LayersMatrix.h"
#include "game/board/LevelData.h"
#include "game/board/LevelGenEnv.h"
#include "game/board/PebblorBehavior.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Game {
class GameLevelConfig;
}

namespace app {
class RecoverLevelData;
}

namespace board {

struct TileEffectTemplate;

/// The level's dynamic data: kinds asked for, easy or hard placement, placement strategy text.
struct LevelDynamicData {
    std::string sameColorStr;
    int number = 0;
    int easyHardValue = 0;
};

/// One strategy entry: `cnt` groups of `sameColorCnt` same-kind tiles on a layer.
struct StrategyGenData {
    int sameColorCnt = 0;
    int cnt = 0;
};

/// One free layout cell during placement.
struct TileSpawnData {
    ElementPosition elementPosition;
    CellData* cellData = nullptr; ///< the layout's own cell
    int LayerIndex = 0;
    const Layer* layer = nullptr;
    Vector2Int LayerSize;
    float RandomWeight = 0.0f;
    int order = 0; ///< place in collection order, its identity in the lists

    /// Easy (0): max(0, base + 3 - layer); hard: max(1, |layer - base| + 1).
    void RecalculateWeight(int baseLayerIndex, int easyHardValue);
};

struct EffectData {
    BoardTile* tileBehaviour = nullptr;
    TileEffectType EffectType = TileEffectType::None;
};

class LevelGenFunc {
public:
    /// Applies an effect template to a tile; the default keeps the type (and no data) on the tile.
    using EffectApplier = std::function<void(BoardTile&, const TileEffectTemplate&)>;
    /// Told of every tile put on the board (placement and restore), after it is in its cell.
    using TileSpawned = std::function<void(BoardTile&)>;

    /// A generator without a level: an empty board (the snapshot writer's tests).
    LevelGenFunc();
    /// Builds the layer grids (with nodes under layersParent when given). The layout is the database's
    /// own: the placement consumes its golden-tree marks.
    LevelGenFunc(LevelData& level, eng::Node* layersParent, const LevelDatabase& database, LevelGenEnv env);
    LevelGenFunc(const LevelGenFunc&) = delete;
    LevelGenFunc& operator=(const LevelGenFunc&) = delete;

    /// The tile components on the board, in placement order, kept by the tile layer (the snapshot reads them).
    std::vector<eng::Ref<PebblorBehavior>> m_ActTiles;
    /// The level's configuration text as kept for analytics and the snapshot; empty when none.
    std::string m_dynamicCfgStr;

    void SetEffectApplier(EffectApplier applier) { m_effectApplier = std::move(applier); }
    void SetTileSpawned(TileSpawned spawned) { m_tileSpawned = std::move(spawned); }

    // Configuration and tile sets.
    [[nodiscard]] std::string GetWinFailLevelCfg();
    void CheckUseNoNetWorkCfg(const cfg::Game::GameLevelConfig& levelConfig, int levelIndex, std::string& retCfg);
    [[nodiscard]] bool GetLevelBNoNet() const { return mBNoNetCfg; }
    /// Fills the dynamic data from a configuration text; a malformed text is logged, the layout's values
    /// are kept and the answer is false.
    bool ParseDynamicConfig(const std::string& str);
    /// Whether ParseDynamicConfig would take the text: empty, a JSON object, or integer list fields.
    [[nodiscard]] static bool IsWellFormedConfig(std::string_view str);
    [[nodiscard]] static std::vector<std::string> ParseStringToList(std::string_view str);
    [[nodiscard]] const LevelDynamicData& GetDynamicData() const { return m_dynamicData; }
    [[nodiscard]] int GetMaxPieceNumber() const { return m_dynamicData.number; }
    [[nodiscard]] const std::string& GetDynamicCfgStr() const { return m_dynamicCfgStr; }
    void SetLoadSaveDynamicStr(std::string savedStr) { m_dynamicCfgStr = std::move(savedStr); }
    /// One kind per set of three tiles, in random order.
    [[nodiscard]] std::vector<const TileData*> PrepareInitialTiles(std::vector<const TileData*> availableTilesData);

    // Placement.
    void SpawnObjects(const std::vector<const TileData*>& availableObjects);
    void SpawnObjectsNew(const std::vector<const TileData*>& availableObjects);
    void SpawnObjectsOld(const std::vector<const TileData*>& availableObjects);
    void CollectEmptyTiles();
    [[nodiscard]] static eng::OrderedMap<int, std::vector<StrategyGenData>> ParseStrategyGenData(std::string_view str);
    void GenOneLayerByStategy(int layerIdx);
    [[nodiscard]] int GetRandomTileIndex(int needNum) const;
    void SpawnTileToDstList(int tileIndex, std::vector<TileSpawnData>& dstList, int num);
    void MinusItemIndexCnt(int tileIndex, int minusCnt);
    void GenRestEmptyTiles2();
    void CheckSetGoldenTreeData(const TileData* tileData, TileSpawnData& spawnData);
    BoardTile& SpawnTile(const TileData* tileData, const ElementPosition& elementPosition);
    [[nodiscard]] const std::vector<TileSpawnData>& EmptyTiles() const { return m_emptyTiles; }
    [[nodiscard]] int GoldenTileNumber() const { return mgoldenTileNumber; }

    // The live board.
    /// The board tiles, in placement order; a tile leaves when submitted and comes back on undo.
    [[nodiscard]] const std::vector<BoardTile*>& BoardTiles() const { return m_boardTiles; }
    [[nodiscard]] LayersMatrix& Layers() { return layers; }
    /// The layout; none for a generator without a level.
    [[nodiscard]] const LevelData* Level() const { return level; }
    [[nodiscard]] int GetRestTileCount() const;
    [[nodiscard]] int GetRestLayerCount() const;
    void RemoveObject(BoardTile& tile);
    void AddObject(BoardTile& tile);
    [[nodiscard]] bool IsTileExists(const ElementPosition& elementPosition) const;
    [[nodiscard]] bool IsTileUnconcealed(const BoardTile& tileBehaviour) const;
    void UpdateClickableStates(bool withAnimation);
    /// The same after removed left the board, the others' states being up to date: only tiles under
    /// it that it overlapped can have come free, so only those are looked at again.
    void UpdateClickableStatesAfterRemoval(const BoardTile& removed, bool withAnimation);
    void RelinkTiles();
    /// How many free board tiles would complete the dock's leading pair (none given: no dock).
    void CalculateFitTileCnt(const BoardTile* excptBBehaviour, const DockRules* dock);
    [[nodiscard]] int GetCalucuteFitTileCnt(const BoardTile* excptBBehaviour, const DockRules* dock);
    [[nodiscard]] int FitToClearTileCnt() const { return m_fitToClearTileCnt; }
    [[nodiscard]] std::vector<BoardTile*> GetSortedTiles() const;
    [[nodiscard]] bool IsThereAnyTilesOnLayer(int layerId) const;
    /// Links a tile component to the board tile it shows; on the board it joins m_ActTiles. None unlinks.
    void SetView(const BoardTile& tile, PebblorBehavior* view);
    /// The tile component that shows a board tile, or none.
    [[nodiscard]] PebblorBehavior* ViewOf(const BoardTile& tile) const;
    /// A tile owned by this board but not on it (a dock tile rebuilt from the snapshot).
    BoardTile& CreateTile(const TileData* tileData);
    void Clear();

    /// Rebuilds the board tiles of a snapshot; entries off the layout are skipped.
    void SpawnObjectsFromSave(const app::RecoverLevelData& rlData);

private:
    void ClearPlacementMaps();
    void ApplyCellEffect(BoardTile& tile, TileSpawnData& cell);
    void ApplyTemplate(BoardTile& tile, TileEffectType type);
    /// The cell's effect for its tile; a golden-tree mark is consumed, giving back an effect it covered.
    TileEffectType TakeCellEffect(CellData& cell);
    void RemoveEmptyTile(int order);
    /// Places the first tile of kind k on a random cell of the top-most free layer and returns its layer.
    std::optional<int> PlaceFirstOfKind(const TileData* kind, std::vector<EffectData>* deferred);
    void PlaceWeighted(const TileData* kind, int count, int baseLayer, std::vector<EffectData>* deferred);
    void PlaceOnCell(const TileData* kind, TileSpawnData cell, std::vector<EffectData>* deferred);
    void SetDefaultsFromLayout();

    std::vector<BoardTile*> m_boardTiles;
    LayersMatrix layers;
    eng::OrderedMap<int, const TileData*> m_tileGenTypeDic;
    eng::OrderedMap<int, bool> m_tileIndexHasDic;
    eng::OrderedMap<int, std::vector<StrategyGenData>> m_sameColorCntDic;
    eng::OrderedMap<int, int> m_tileIndexCntDic;
    std::vector<TileSpawnData> m_emptyTiles;
    LevelDynamicData m_dynamicData;
    LevelData* level = nullptr;
    bool mBNoNetCfg = false;
    int m_fitToClearTileCnt = 0;
    static constexpr int GoldenTileMarkLimit = 5; ///< no gold-tree mark is added once more than this are placed
    int mgoldenTileNumber = 0;

    const LevelDatabase* m_database = nullptr;
    LevelGenEnv m_env;
    std::deque<BoardTile> m_tiles; ///< every tile of this level, at stable addresses
    std::vector<eng::Ref<PebblorBehavior>> m_views; ///< by tile id
    EffectApplier m_effectApplier;
    TileSpawned m_tileSpawned;
};

} // namespace board

namespace board {

using LevelGenFunc = board::LevelGenFunc;

} // namespace board
