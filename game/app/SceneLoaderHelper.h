// The scene switcher: replaces the current scene, optionally under the loading panel, and runs a completion.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/task/Task.h"
#include "game/app/GameSceneName.h"

namespace app {

/// A hook run after its scene was loaded.
class ISceneEnter {
public:
    virtual ~ISceneEnter() = default;
    virtual void OnInit() = 0;
};

/// Static; main thread only. A switch runs from its start until the loader reports the new scene.
class SceneLoaderHelper {
public:
    using Completed = std::function<void()>;

    SceneLoaderHelper() = delete;

    /// Destroys every open panel, remembers the scene for going back when needBack, then switches.
    static void OpenScene(GameSceneName sceneName, Completed completed, bool needBack, bool needLoading);
    /// The same without destroying the panels.
    static void OpenSceneNew(GameSceneName sceneName, Completed completed, bool needBack, bool needLoading);
    /// Destroys every open panel and switches to the last remembered scene, HomeScene when there is none.
    static void BackScene(Completed completed, bool needLoading);
    /// The switch itself, fire-and-forget: with needLoading the loading panel covers it and is destroyed
    /// before completed runs.
    static void SwitchScene(GameSceneName sceneName, Completed completed, bool needLoading);

    [[nodiscard]] static GameSceneName RunningSceneName() { return s_runningSceneName; }
    [[nodiscard]] static const std::vector<GameSceneName>& SceneNameList() { return s_sceneNameList; }
    /// Entry hooks by scene (none are registered by the game).
    static void SetSceneEnter(GameSceneName sceneName, std::shared_ptr<ISceneEnter> enter);
    /// Back to the first state (tests).
    static void Reset();

private:
    static eng::Task<void> SwitchSceneAsync(GameSceneName sceneName, Completed completed, bool needLoading);

    static inline GameSceneName s_runningSceneName = GameSceneName::StartScene;
    static inline std::vector<GameSceneName> s_sceneNameList;
    static inline eng::OrderedMap<int, std::shared_ptr<ISceneEnter>> s_sceneEnterMap;
};

} // namespace app
