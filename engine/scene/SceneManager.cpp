/*
 * Holds the active scene and a kept scene that survives switches, each created on first use. A
 * load is either queued by LoadScene and run by ProcessPendingLoad, or done at once by
 * LoadSceneNow; both end in LoadSceneFromDocument and SwitchTo. The new scene is built completely
 * before the old one is touched, so a load that fails to build leaves the current scene running.
 * Lookups go through the active scene first, then the kept one.
 */
#include "engine/scene/SceneManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneLoader.h"

namespace eng {
namespace {

constexpr int MAX_UNLOAD_PASSES = 16;

/// OnDisable and OnDestroy for every root, then frees them. Roots made by those hooks go too.
void Unload(Scene& scene) {
    // Ids and not pointers: a hook of one root may free or move another, and Find gives nullptr
    // for a freed one.
    std::vector<ObjectId> roots;
    // Each pass handles the roots present at its start, and roots made by hooks wait for the next.
    // The limit ends the loop when every OnDestroy creates another root; what is left is then
    // freed by the scene's destructor.
    for (int pass = 0; pass < MAX_UNLOAD_PASSES && scene.rootCount() > 0; ++pass) {
        roots.clear();
        for (int i = 0; i < scene.rootCount(); ++i) {
            roots.push_back(scene.GetRoot(i)->id());
        }
        for (const ObjectId id : roots) {
            if (auto* node = dynamic_cast<Node*>(ObjectRegistry::Find(id))) {
                Lifecycle::MarkDestroying(*node);
                Lifecycle::TeardownAndFree(*node);
            }
        }
    }
}

} // namespace

Scene& SceneManager::GetActiveScene() {
    if (!s_active) {
        s_active = std::make_unique<Scene>("Untitled");
        s_active->SetLoaded(true);
    }
    return *s_active;
}

Scene& SceneManager::KeptScene() {
    if (!s_kept) {
        s_kept = std::make_unique<Scene>("DontDestroyOnLoad");
        s_kept->SetLoaded(true);
    }
    return *s_kept;
}

void SceneManager::LoadScene(std::string name) {
    // Only remembers the name, so of several calls before the next ProcessPendingLoad the last one
    // wins.
    s_pendingLoad = std::move(name);
}

bool SceneManager::LoadSceneNow(std::string_view name, std::string* error) {
    std::string reason;
    SceneDocument document;
    if (Lifecycle::InHook()) {
        reason = "LoadSceneNow inside a hook; use LoadScene, which switches at the end of the frame";
    } else if (!s_source) {
        reason = "no scene source is set";
    } else if (!s_source(name, document, reason)) {
        // The source may give its own reason; this text is the fallback when it gives none.
        if (reason.empty()) {
            reason = "the scene source has no scene '" + std::string(name) + "'";
        }
    } else {
        return LoadSceneFromDocument(document, error);
    }
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

bool SceneManager::LoadSceneFromDocument(const SceneDocument& document, std::string* error) {
    std::string reason;
    std::unique_ptr<Scene> scene = SceneLoader::BuildScene(document, reason);
    if (!scene) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    }
    SwitchTo(std::move(scene));
    return true;
}

void SceneManager::ProcessPendingLoad() {
    if (s_pendingLoad.empty()) {
        return;
    }
    // Taken out before loading, so a LoadScene call made by a hook or listener during the switch
    // is kept for the next ProcessPendingLoad and not wiped afterwards.
    const std::string name = std::move(s_pendingLoad);
    s_pendingLoad.clear();
    std::string error;
    if (!LoadSceneNow(name, &error)) {
        Log::Error("LoadScene '" + name + "' failed, the current scene stays: " + error);
    }
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next) {
    // The new scene is active before the old one is torn down, so nodes made by OnDestroy hooks land in it.
    std::unique_ptr<Scene> old = std::move(s_active);
    s_active = std::move(next);
    if (old) {
        Unload(*old);
        old.reset();
        try {
            sceneUnloaded.Invoke();
        } catch (const std::exception& e) {
            Log::Error("Exception in a sceneUnloaded listener: " + std::string(e.what()));
        }
    }
    // Comes after the unload, so the old scene's teardown hooks finish before the new scene's
    // nodes wake. Nodes that those hooks added to the new scene sleep until this point too.
    s_active->SetLoaded(true);
    // The switch is already complete here, so an exception from a listener is logged and the new
    // scene stays.
    try {
        sceneLoaded.Invoke(*s_active);
    } catch (const std::exception& e) {
        Log::Error("Exception in a sceneLoaded listener: " + std::string(e.what()));
    } catch (...) {
        Log::Error("Exception in a sceneLoaded listener");
    }
}

// Accepts a node or a component, which stands for its node. A null target fails both casts and is
// ignored.
void SceneManager::DontDestroyOnLoad(Object* target) {
    Node* node = dynamic_cast<Node*>(target);
    if (auto* component = dynamic_cast<Component*>(target)) {
        node = component->node();
    }
    if (node == nullptr) {
        return;
    }
    if (node->parent() != nullptr || node->scene() == nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root nodes in a scene: '" + node->Path() + "'");
        return;
    }
    Scene& kept = KeptScene();
    if (node->scene() == &kept) {
        return;
    }
    // The node has to leave its old scene first, because AddRoot refuses one that still has a
    // parent or a scene.
    std::unique_ptr<Node> owned = node->TakeFromOwner();
    kept.AddRoot(std::move(owned));
}

Scene* SceneManager::GetSceneAt(int index) {
    if (index == 0) {
        return &GetActiveScene();
    }
    return index == 1 ? &KeptScene() : nullptr;
}

Node* SceneManager::FindRoot(std::string_view name) {
    for (int s = 0; s < sceneCount(); ++s) {
        if (Node* root = GetSceneAt(s)->FindRoot(name)) {
            return root;
        }
    }
    return nullptr;
}

namespace {

// Searches depth first, the node before its children, so the first match in tree order wins. An
// inactive node ends the search of its whole subtree.
Node* FindActiveByName(Node& node, std::string_view name) {
    if (!node.activeInHierarchy()) {
        return nullptr;
    }
    if (node.name() == name) {
        return &node;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        if (Node* found = FindActiveByName(*node.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Node* SceneManager::FindNode(std::string_view nameOrPath) {
    const auto slash = nameOrPath.find('/');
    for (int s = 0; s < sceneCount(); ++s) {
        const Scene& scene = *GetSceneAt(s);
        for (int i = 0; i < scene.rootCount(); ++i) {
            Node* root = scene.GetRoot(i);
            Node* found = nullptr;
            // A plain name is searched at every depth. With a slash, "Canvas/Title" only looks
            // below roots named "Canvas", and if the first such root has no active match the
            // search goes on to the next root.
            if (slash == std::string_view::npos) {
                found = FindActiveByName(*root, nameOrPath);
            } else if (root->name() == nameOrPath.substr(0, slash)) {
                found = root->Find(nameOrPath.substr(slash + 1));
                found = found != nullptr && found->activeInHierarchy() ? found : nullptr;
            }
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneManager::UnloadAll() {
    // Hooks of both scenes run before either scene is released, so a hook can still reach the
    // other one.
    if (s_active) {
        Unload(*s_active);
    }
    if (s_kept) {
        Unload(*s_kept);
    }
    s_active.reset();
    s_kept.reset();
}

void SceneManager::Reset() {
    // Drops the scenes directly, without the teardown hooks that UnloadAll runs.
    s_active.reset();
    s_kept.reset();
    s_pendingLoad.clear();
    s_source = {};
    sceneLoaded.Clear();
}

} // namespace eng
