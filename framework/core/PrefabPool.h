// PrefabPool: the scene component that keeps free copies of view assets ("prefabs") for reuse.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace BrineFramework {

enum class PoolInitMode : int { Awake = 0, Start = 1, Manually = 2 };

/// A pool made when the component wakes or starts.
struct StartupPool {
    int size = 0;
    const eng::Node* prefab = nullptr; ///< a view asset (a detached node tree) or any node
};

/// One instance, on the node "[ObjectPool]" unless placed in a scene. Free copies wait, inactive, under
/// its child "[PoolContainer]". A prefab is any node copied with eng::Instantiate; the pool holds it
/// by weak ref, so a prefab freed later only stops new copies. Main thread only.
class PrefabPool final : public eng::Component {
public:
    PoolInitMode poolInitMode = PoolInitMode::Awake;
    bool neverDestroy = false;
    std::vector<StartupPool> presetPools;

    /// The live instance, else the first active one in the loaded scenes, else a new "[ObjectPool]";
    /// none once the app began to quit.
    [[nodiscard]] static PrefabPool* Instance();

    /// Pools a prefab not yet pooled and fills it with initialSize free copies.
    static void CreatePool(const eng::Node* prefab, int initialSize);
    /// The oldest free copy (or a new one) under parent at the local position and rotation.
    static eng::Node* Spawn(const eng::Node* prefab, eng::Node* parent = nullptr, eng::Vec3 position = {},
                            eng::Quaternion rotation = {});
    /// A handed-out copy goes back to its pool; a prefab is refused; any other node is destroyed unless
    /// it already waits in the container.
    static void Recycle(eng::Node* copy);
    static void RecycleAll(const eng::Node* prefab);
    static void RecycleAll();

    [[nodiscard]] static int CountPooled(const eng::Node* prefab);
    [[nodiscard]] static int CountSpawned(const eng::Node* prefab);
    [[nodiscard]] static int CountAllPooled();
    [[nodiscard]] static std::vector<eng::Node*> GetPooled(const eng::Node* prefab);
    [[nodiscard]] static std::vector<eng::Node*> GetSpawned(const eng::Node* prefab);

    static void DestroyPooled(const eng::Node* prefab);
    static void DestroySpawned(const eng::Node* prefab);
    static void DestroyAllPooled();
    static void DestroyAllSpawned();
    static void DestroyAll();

    [[nodiscard]] eng::Node* Container() const { return m_container.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Pool {
        eng::Ref<eng::Node> prefab;
        std::deque<eng::Ref<eng::Node>> free; ///< oldest first
    };
    struct Spawned {
        eng::Ref<eng::Node> copy;
        std::uint64_t prefab = 0;
    };

    /// The pool that exists, without making one.
    [[nodiscard]] static PrefabPool* Existing();
    [[nodiscard]] static std::uint64_t KeyOf(const eng::Object* object);
    void CreateStartupPools();
    void AddPool(const eng::Node& prefab, int initialSize);
    eng::Node* Take(const eng::Node& prefab);
    void Park(std::uint64_t prefab, eng::Node& copy);
    void RecycleWhere(std::uint64_t prefab, bool all);
    void DestroySpawnedWhere(std::uint64_t prefab, bool all);
    [[nodiscard]] bool IsPrefab(const eng::Node& node) const;

    eng::Ref<eng::Node> m_container;
    eng::OrderedMap<std::uint64_t, Pool> m_pooled;     ///< pooledObjects, by prefab id
    eng::OrderedMap<std::uint64_t, Spawned> m_spawned; ///< spawnedObjects, by copy id
    static inline eng::Ref<PrefabPool> s_instance;
};

} // namespace BrineFramework
