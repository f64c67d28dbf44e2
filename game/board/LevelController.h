// The level's static facade: the loaded level, its generator, dock and golden-tree counts, loads and services.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/DockBehavior.h"
#include "game/board/Fwd.h"
#include "game/board/InGameGoldenTreeData.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileGameData.h"

namespace app {
class RecoverLevelData;
}
namespace board {

class BackgroundBehavior;

} // namespace board

namespace board {
struct BackgroundData;
} // namespace board

namespace cfg {
class Tables;
}

namespace kit {
struct LevelSave;
}

namespace board {

/// One instance lives in the game scene; the rest of the game reaches it through the statics.
/// Scene references are set by the scene builder (or a test) before Init.
class LevelController : public eng::Component {
public:
    using OnLevelLoaded = std::function<void()>;
    using Callback = std::function<void()>;
    /// Makes the tile component of a board tile (kind and position are set by the caller).
    using TileFactory = std::function<PebblorBehavior*(const TileData& kind)>;
    /// Makes the effect instance of a template under the tile's visual node; none when it cannot.
    using EffectFactory = std::function<TileEffect*(const board::TileEffectTemplate& effect, PebblorBehavior& tile)>;

    static constexpr float RestoredDockTileScale = 0.84f;
    static constexpr int ReviveReturnCount = 5;
    static constexpr int NoLevelCoinsReward = 5; ///< the win reward reported while no level is loaded
    static constexpr float ReviveShuffleDelay = 0.5f;

    // Scene references.
    /// Shared with whoever loaded it, so it outlives the controller whatever the teardown order.
    std::shared_ptr<board::LevelDatabase> database;
    eng::Ref<LevelSpawnAnimation> levelSpawnAnimation;
    eng::Ref<board::LevelScaler> levelScaler;
    eng::Ref<eng::Node> levelObject;
    eng::Ref<eng::Node> layersParentObject;
    eng::Ref<DockBehavior> dock;
    std::shared_ptr<InGameGoldenTreeData> inGameGoldenTreeData = std::make_shared<InGameGoldenTreeData>();
    board::TileGameData tileGameData{true, 1.5f, {0.8f, 1.0f}, false}; ///< tile proportions of the faces
    TileFactory tileFactory;
    EffectFactory effectFactory;

    /// Every static below back to its start (registered with eng::StaticResets).
    static void ResetStatics();

    static inline LevelController* instance = nullptr;
    static inline bool isLevelLoaded = false;
    static inline int LoadedLevelIndex = 0;                             ///< -1 after the component is destroyed
    static inline std::shared_ptr<board::LevelGenFunc> LevelGenFunc;         ///< the current level's generator
    static inline eng::Ref<DockBehavior> Dock;                          ///< none while no level scene is loaded
    static inline std::shared_ptr<InGameGoldenTreeData> GoldenTreeData; ///< the running level's trees
    static inline board::LevelData* level = nullptr;                    ///< the loaded layout, in the database
    static inline kit::LevelSave* levelSave = nullptr;                  ///< the save record "level"
    static inline bool BInGoldenActivity = false;                       ///< the gold-tree event runs for the level
    static inline eng::Ref<BackgroundBehavior> Background;
    static inline bool IsRaycastEnabled = true; ///< cleared while the dock adds its extra slot
    static inline bool isBusy = false;          ///< a load or a shuffle is in progress
    /// The configuration tables the generator reads; none: the published ones.
    static inline std::shared_ptr<const cfg::Tables> generatorTables;

    // Life cycle (instance).
    /// One-time set-up at game-scene start.
    void Init();
    /// Loads the level fresh; the level becomes playable after the spawn animation and the tint dialog.
    void LoadLevel(int levelIndex, OnLevelLoaded onLevelLoaded, std::string dynamicStr, int baLoadState);
    /// Resumes the level of a snapshot (full game only).
    void LoadLevelFromSave(int levelIndex, OnLevelLoaded onLevelLoaded, const std::string& dynamicStr,
                           int baLoadState, const app::RecoverLevelData& recoverLevelData);
    /// Loaded, input on, not busy; onLevelLoaded, then free states refreshed.
    void RefreshLevel(OnLevelLoaded onLevelLoaded);
    /// SubmitOver and the win test after every cleared triple (bGM: a forced win).
    void OnMatchCompletedInstance(bool bGM) { OnMatchCompleted(bGM); }
    [[nodiscard]] int GetLoadedLevelIndex() const { return LoadedLevelIndex; }
    /// The background (created once from backgroundData or the database's) and its picture refreshed.
    void LoadBackground(const board::BackgroundData* backgroundData);
    /// Hides the banner with the no-ads pack, shows it from the fifth level on.
    static void CheckShowBanner(int levelIndex);
    /// A snapshot's dock tile, placed instantly; never on the board.
    PebblorBehavior* SpawnDockTile(int tileIndex, const ElementPosition& position);

    // Hand-built boards (tools and tests): a layout's empty board, tiles of chosen kinds, then play.
    /// Unloads any level and builds the empty live board of a layout, as a fresh load does before placing.
    board::LevelGenFunc* BuildBoard(int levelIndex);
    /// A board tile of the kind in the cell, with its component.
    PebblorBehavior* SpawnBoardTile(const TileData* kind, const ElementPosition& position);
    /// Makes a hand-built board playable at once: full size, free states, input on.
    void FinishBoard();

    // Facade.
    static void UnloadLevel();
    static void ShowOrHideLevelNode(bool show);
    [[nodiscard]] static bool IsLevelLoaded() { return isLevelLoaded; }
    [[nodiscard]] static bool IsBusy() { return isBusy; }
    static void SetBusyState(bool state) { isBusy = state; }
    [[nodiscard]] static eng::Node* LevelObject();
    [[nodiscard]] static board::LevelDatabase* Database();
    [[nodiscard]] static int DisplayedLevelIndex();
    [[nodiscard]] static int MaxReachedLevelIndex();
    /// coinsReward of the loaded level; 5 with none.
    [[nodiscard]] static int GetCurrentLevelReward();
    [[nodiscard]] static int CurrentReward() { return GetCurrentLevelReward(); }
    [[nodiscard]] static int GetUICompleteAdReward() { return 50; }
    [[nodiscard]] static const board::TileEffectTemplate* GetTileEffect(board::TileEffectType type);

    /// Grid sizes of the loaded layout by the parity rule; (0, 0) with no layout of two layers.
    [[nodiscard]] static board::Vector2Int EvenLayerSize();
    [[nodiscard]] static board::Vector2Int OddLayerSize();
    /// (showLayerDeltaX, showLayerDeltaY, 0) and showLayerScale of the loaded layout.
    [[nodiscard]] static eng::Vec3 GetShowDelta();
    [[nodiscard]] static float GetShowScale();
    /// The loaded layout's footprint in cells (LevelScaler::GetMinShowSize).
    [[nodiscard]] static board::Vector2Int GetMinShowSize();

    /// Hooks the dock's rules to the level: the loss check, the win test and the board count.
    static void AttachDock(DockBehavior* dock);
    /// True while the dock's last slot is free.
    [[nodiscard]] static bool SubmitIsAllowed();
    /// A released free tile goes to the dock and leaves the board. False when the dock refused it: the tile
    /// then stays on the board, not submitted.
    static bool SubmitElement(PebblorBehavior& tile);
    /// While a level is played: the tile's effect, then every board tile's effect, hear of the submit.
    static void OnTileSubmitted(PebblorBehavior& tile, bool bFromHintItem);
    /// After a cleared triple: SubmitOver, and the win when board and dock are empty (or bGM).
    static void OnMatchCompleted(bool bGM);
    /// The dock has no room: the level fails while it is played.
    static void OnSlotsFilled();

    // Services: undo, revive, shuffle, hint and board queries.
    /// Takes up to count tiles from the dock's right end back to the board; false when none could go.
    static bool ReturnTiles(int count, Callback callback, Callback beforeUseFunc);
    static void RevertElement(PebblorBehavior& tile);
    static void RevertElements(const std::vector<PebblorBehavior*>& tiles);
    static void SubmitElements(const std::vector<PebblorBehavior*>& tiles, bool bFromHintItem);
    static void Revive();
    /// False (callbacks not called) when busy or fewer than two tiles may move.
    static bool ReviveShuffle(Callback beforeUseFunc, Callback afterUseFunc);
    static void SetAllMahjongLight();
    /// The movable tiles trade cells at random, every tile of `all` shrunk to nothing for the scale-in that follows.
    static void DealShuffledCells(const std::vector<PebblorBehavior*>& all,
                                  const std::vector<PebblorBehavior*>& movable);
    /// Tiles that would complete a triple with the dock, or empty.
    [[nodiscard]] static std::vector<PebblorBehavior*> GetHintTiles();
    [[nodiscard]] static std::vector<PebblorBehavior*> GetActiveTiles(bool ignoreEffects);
    [[nodiscard]] static std::vector<PebblorBehavior*> GetClickableTiles();
    [[nodiscard]] static std::vector<PebblorBehavior*> GetTilesByType(const TileData* tileData, int amount);
    [[nodiscard]] static PebblorBehavior* GetTile(const ElementPosition& position);
    /// Up, Right, Bottom, Left of the position, skipping empty or outside cells.
    [[nodiscard]] static std::vector<PebblorBehavior*> GetNeighbourTiles(const ElementPosition& position);
    [[nodiscard]] static bool HasNeighbourTiles(const ElementPosition& position);
    /// Some live tile has its clickable flag set.
    [[nodiscard]] static bool IsLevelCompletable();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The displayed and loaded index, busy, and the layout; false (logged, not busy) without that layout.
    bool BeginLoad(int levelIndex, int layoutIndex, const char* what);
    /// Level node shown, scaler fitted to the layout, layers placed, an empty live board hooked to the scene.
    void MakeBoard(int levelIndex);
    /// Builds the tile components of the board tiles the generator places, and their effects.
    void HookGenerator(board::LevelGenFunc& generator);
    /// A tile of the kind from its pool: an idle one (inactive, cleared) or a new one.
    PebblorBehavior* TakeTile(const TileData& kind);
    void DestroyTilePools();
    void PlaySpawn(bool fromSave, int baLoadState, OnLevelLoaded onLevelLoaded, int costTime);
    void OnSpawnAnimationDone(bool fromSave, int baLoadState, OnLevelLoaded onLevelLoaded, int costTime);
    static void SetShuffleTileSuitDock(const std::vector<PebblorBehavior*>& movable);

    static inline std::array<eng::Connection, 2> s_dockLinks; ///< the dock's full-dock and clear-completed hooks

    eng::OrderedMap<int, const board::TileEffectTemplate*> m_effectsLink;
    std::map<int, std::vector<eng::Ref<PebblorBehavior>>> m_tilePools; ///< by kind index
};

} // namespace board
