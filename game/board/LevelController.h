// The level's static facade: the loaded level, its generator, dock and golden-tree counts, and the restore.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/DockBehavior.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/InGameGoldenTreeData.h"
#include "game/board/LevelGenFunc.h"

class RecoverLevelData;

class LevelController : public eng::Component {
public:
    using OnLevelLoaded = std::function<void()>;

    static inline int LoadedLevelIndex = 0;                             ///< the level loaded fresh or from the snapshot
    static inline std::shared_ptr<::LevelGenFunc> LevelGenFunc;         ///< the current level's generator
    static inline eng::Ref<DockBehavior> Dock;                          ///< none while no level scene is loaded
    static inline std::shared_ptr<InGameGoldenTreeData> GoldenTreeData; ///< the running level's trees
    static inline board::LevelData* level = nullptr;                    ///< the loaded layout, in the database
    static inline bool BInGoldenActivity = false;                       ///< the gold-tree event runs for the level

    /// Grid sizes of the loaded layout by the parity rule; (0, 0) with no layout of two layers.
    [[nodiscard]] static board::Vector2Int EvenLayerSize();
    [[nodiscard]] static board::Vector2Int OddLayerSize();
    /// (showLayerDeltaX, showLayerDeltaY, 0) and showLayerScale of the loaded layout.
    [[nodiscard]] static eng::Vec3 GetShowDelta();
    [[nodiscard]] static float GetShowScale();
    /// The loaded layout's footprint in cells (LevelScaler::GetMinShowSize).
    [[nodiscard]] static board::Vector2Int GetMinShowSize();

    static inline bool IsRaycastEnabled = true; ///< cleared while the dock adds its extra slot
    static inline bool isBusy = false;          ///< a load or a shuffle is in progress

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

    /// Rebuilds the level from a valid snapshot.
    static void LoadLevelFromSave(int levelIndex, OnLevelLoaded onLevelLoaded, const std::string& dynamicStr,
                                  int baLoadState, const RecoverLevelData& recoverLevelData);
};
