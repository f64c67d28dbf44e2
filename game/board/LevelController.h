// The level's static facade: the loaded level, its generator, dock and golden-tree counts, and the restore.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/DockBehavior.h"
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

    /// Rebuilds the level from a valid snapshot.
    static void LoadLevelFromSave(int levelIndex, OnLevelLoaded onLevelLoaded, const std::string& dynamicStr,
                                  int baLoadState, const RecoverLevelData& recoverLevelData);
};
