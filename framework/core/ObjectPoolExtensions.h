// ObjectPoolExtensions: the PrefabPool operations with a node or a component as the receiver.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "framework/core/PrefabPool.h"

namespace BrineFramework {

/// A component receiver stands for its node; a spawned component form answers the copy's component.
class ObjectPoolExtensions {
public:
    // For an eng::Node pointer both overloads fit equally well, and the language then prefers the
    // one that is not a template. That keeps nodes away from NodeOf, whose assertion admits
    // components only.
    static void CreatePool(const eng::Node* prefab, int initialSize = 0) {
        PrefabPool::CreatePool(prefab, initialSize);
    }
    template <typename T> static void CreatePool(const T* prefab, int initialSize = 0) {
        // A null component becomes a null node here, so PrefabPool is the one to decide what a
        // missing prefab means.
        PrefabPool::CreatePool(NodeOf(prefab), initialSize);
    }

    static eng::Node* Spawn(const eng::Node* prefab, eng::Node* parent = nullptr, eng::Vec3 position = {},
                            eng::Quaternion rotation = {}) {
        return PrefabPool::Spawn(prefab, parent, position, rotation);
    }
    template <typename T>
    static T* Spawn(const T* prefab, eng::Node* parent = nullptr, eng::Vec3 position = {},
                    eng::Quaternion rotation = {}) {
        // The whole node that carries the component is copied, not the component alone.
        eng::Node* copy = PrefabPool::Spawn(NodeOf(prefab), parent, position, rotation);
        // T is the static type of the pointer passed in, so a pointer to a base class looks for
        // that base on the copy. Null means either that no copy was made or that the copy has no
        // T; in the second case the copy stays spawned.
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }

    static void Recycle(eng::Node* obj) { PrefabPool::Recycle(obj); }
    // Recycling a component hands back its whole node, together with every other component on it.
    // The null test comes before node() is called, so a null component is passed on as a null
    // node.
    template <typename T> static void Recycle(T* obj) { PrefabPool::Recycle(obj != nullptr ? obj->node() : nullptr); }

    static void RecycleAll(const eng::Node* prefab) { PrefabPool::RecycleAll(prefab); }
    template <typename T> static void RecycleAll(const T* prefab) { PrefabPool::RecycleAll(NodeOf(prefab)); }

    [[nodiscard]] static int CountPooled(const eng::Node* prefab) { return PrefabPool::CountPooled(prefab); }
    template <typename T> [[nodiscard]] static int CountPooled(const T* prefab) {
        // Counts nodes, so the number can exceed the size of the list that the component form of
        // GetPooled returns, which leaves out nodes without a T.
        return PrefabPool::CountPooled(NodeOf(prefab));
    }
    [[nodiscard]] static int CountSpawned(const eng::Node* prefab) { return PrefabPool::CountSpawned(prefab); }
    template <typename T> [[nodiscard]] static int CountSpawned(const T* prefab) {
        return PrefabPool::CountSpawned(NodeOf(prefab));
    }

    [[nodiscard]] static std::vector<eng::Node*> GetPooled(const eng::Node* prefab) {
        return PrefabPool::GetPooled(prefab);
    }
    template <typename T> [[nodiscard]] static std::vector<T*> GetPooled(const T* prefab) {
        // The pool's node list is turned into a new vector of components; changing that vector
        // does not change the pool.
        return ComponentsOf<T>(PrefabPool::GetPooled(NodeOf(prefab)));
    }
    [[nodiscard]] static std::vector<eng::Node*> GetSpawned(const eng::Node* prefab) {
        return PrefabPool::GetSpawned(prefab);
    }
    template <typename T> [[nodiscard]] static std::vector<T*> GetSpawned(const T* prefab) {
        return ComponentsOf<T>(PrefabPool::GetSpawned(NodeOf(prefab)));
    }

    static void DestroyPooled(const eng::Node* prefab) { PrefabPool::DestroyPooled(prefab); }
    template <typename T> static void DestroyPooled(const T* prefab) { PrefabPool::DestroyPooled(NodeOf(prefab)); }
    static void DestroySpawned(const eng::Node* prefab) { PrefabPool::DestroySpawned(prefab); }
    template <typename T> static void DestroySpawned(const T* prefab) { PrefabPool::DestroySpawned(NodeOf(prefab)); }

private:
    template <typename T> static const eng::Node* NodeOf(const T* component) {
        // Stops the build with a readable message when T is neither a node nor a component.
        static_assert(std::is_base_of_v<eng::Component, T>, "a receiver is a node or a component");
        return component != nullptr ? component->node() : nullptr;
    }
    // Keeps the order of the nodes and adds at most one component for each. The entries must not
    // be null, as they are used untested.
    template <typename T> static std::vector<T*> ComponentsOf(const std::vector<eng::Node*>& nodes) {
        std::vector<T*> out;
        for (eng::Node* node : nodes) {
            if (T* t = node->GetComponent<T>()) {
                out.push_back(t);
            }
        }
        return out;
    }
};

} // namespace BrineFramework
