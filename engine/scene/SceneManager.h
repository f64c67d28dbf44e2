// The loaded scenes: the active one and the kept one, scene switches at the end of the frame, lookups.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

/// A scene file's contents and the name used for it in error messages.
// Only the implicit destructor is flagged, for the document it frees; nlohmann's destructor is noexcept,
// which the check cannot tell from a throwing one.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct SceneDocument {
    std::string file;
    nlohmann::ordered_json json;
};

/// Fills out with the named scene's document, or sets error and answers false.
using SceneSource = std::function<bool(std::string_view sceneName, SceneDocument& out, std::string& error)>;

/// Two scenes are loaded: the active one and "DontDestroyOnLoad", which keeps nodes across switches.
class SceneManager {
public:
    [[nodiscard]] static Scene& GetActiveScene();
    [[nodiscard]] static Scene& KeptScene();
    /// Replaces the active scene at the end of this frame (the last request of a frame wins).
    static void LoadScene(std::string name);
    [[nodiscard]] static bool HasPendingLoad() { return !s_pendingLoad.empty(); }
    /// Loads and switches at once (start-up, tests); refused inside a hook. On failure the current
    /// scene stays and error says why.
    [[nodiscard]] static bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    /// Builds the document's scene and switches to it at once.
    [[nodiscard]] static bool LoadSceneFromDocument(const SceneDocument& document, std::string* error = nullptr);
    static void SetSceneSource(SceneSource source) { s_source = std::move(source); }
    /// Runs a requested switch (the frame loop, after the end-of-frame destroys).
    static void ProcessPendingLoad();
    /// Raised after a switch, once the new scene's nodes are awake.
    static inline Event<Scene&> sceneLoaded;
    /// Raised in a switch once the previous scene is freed, before sceneLoaded: caches let go of what
    /// only that scene held.
    static inline Event<> sceneUnloaded;

    /// Moves a root node (or a component's root node) to the kept scene.
    static void DontDestroyOnLoad(Object* target);

    /// The active scene, then the kept scene.
    [[nodiscard]] static int sceneCount() { return 2; }
    [[nodiscard]] static Scene* GetSceneAt(int index);
    /// The first root with this name in the loaded scenes.
    [[nodiscard]] static Node* FindRoot(std::string_view name);
    /// An active node by name anywhere, or by path from a root ("UIRoot/Layers").
    [[nodiscard]] static Node* FindNode(std::string_view nameOrPath);
    /// The first component of type T in the loaded scenes, depth first. Unless includeInactive,
    /// skips inactive nodes and disabled components.
    template <typename T> [[nodiscard]] static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// Tears every scene down with OnDisable and OnDestroy (the end of the run).
    static void UnloadAll();
    /// Frees every scene without hooks and forgets the pending load and source (tests).
    static void Reset();

private:
    static void SwitchTo(std::unique_ptr<Scene> next);

    static inline std::unique_ptr<Scene> s_active;
    static inline std::unique_ptr<Scene> s_kept;
    static inline std::string s_pendingLoad;
    static inline SceneSource s_source;
};

inline void DontDestroyOnLoad(Object* target) {
    SceneManager::DontDestroyOnLoad(target);
}

template <typename T> T* SceneManager::FindObjectOfType(bool includeInactive) {
    for (int s = 0; s < sceneCount(); ++s) {
        const Scene* scene = GetSceneAt(s);
        for (int i = 0; i < scene->rootCount(); ++i) {
            if (T* found = scene->GetRoot(i)->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (int s = 0; s < sceneCount(); ++s) {
        const Scene* scene = GetSceneAt(s);
        for (int i = 0; i < scene->rootCount(); ++i) {
            scene->GetRoot(i)->GetComponentsInChildren(out, includeInactive);
        }
    }
    return out;
}

} // namespace eng
