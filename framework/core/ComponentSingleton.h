// ComponentSingleton<T>: the one scene component T in the loaded scenes, found or made on first use.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/TypeName.h"

namespace BrineFramework {

/// Built as `class MainBehaviour : public ComponentSingleton<MainBehaviour>`. The base does not keep the
/// node across scene loads; a class that needs that calls eng::DontDestroyOnLoad in its Awake.
template <typename T> class ComponentSingleton : public eng::Component {
public:
    /// The instance while it lives; else the first active T in the loaded scenes; else a new node
    /// "[T]" carrying a new T. None once the app began to quit, so teardown never builds a node.
    [[nodiscard]] static T* Instance() {
        if (s_applicationIsQuitting || eng::Engine::IsQuitting()) {
            eng::Log::Warning("[Singleton] Instance '" + FullTypeName<T>() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* instance = s_instance.Get()) {
            return instance;
        }
        std::vector<T*> found = eng::SceneManager::FindObjectsOfType<T>();
        if (!found.empty()) {
            if (found.size() > 1) {
                eng::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 "
                                "singleton! Reopening the scene might fix it.");
            }
            s_instance = found.front();
            return found.front();
        }
        return Create();
    }

    /// True when the instance's node carries the do-not-save markers; the engine has none, so never.
    [[nodiscard]] static bool IsKeptAcrossSceneLoads() { return false; }

protected:
    ComponentSingleton() = default;

    void OnDestroy() override {
        if (IsKeptAcrossSceneLoads()) {
            s_applicationIsQuitting = true;
        }
    }

private:
    /// The component is stored before the node joins the scene, so an Instance call from its Awake
    /// answers this one.
    static T* Create() {
        std::unique_ptr<eng::Node> node = eng::Node::CreateDetached("[" + SimpleTypeName<T>() + "]");
        T* instance = node->AddComponent<T>();
        s_instance = instance;
        eng::SceneManager::GetActiveScene().AddRoot(std::move(node));
        return s_instance.Get();
    }

    static inline eng::Ref<T> s_instance;      ///< _instance
    static inline std::recursive_mutex s_lock; ///< _lock; recursive for Instance calls from Awake
    static inline bool s_applicationIsQuitting = false;
};

} // namespace BrineFramework
