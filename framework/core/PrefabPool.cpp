/*
 * Hands out copies of prefabs and takes them back, using two maps: one from prefab key to its free
 * copies, one from copy key to the prefab it came from. Spawn takes a free copy or instantiates
 * one, and records it only if its prefab is pooled; Recycle uses that record to find the way back.
 * Calls that create or spawn go through Instance, which may build the pool, while the others use
 * Existing and do nothing or return empty results without one. Both maps hold refs that can die,
 * so readers check GetAlive before using a copy.
 */
#include "framework/core/PrefabPool.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"

namespace BrineFramework {

namespace {

constexpr const char* POOL_NODE_NAME = "[ObjectPool]";
constexpr const char* CONTAINER_NAME = "[PoolContainer]";

// Writes local position and rotation after the parent is set, so both are relative to the new
// parent. Scale is not written here.
void Place(eng::Node& copy, eng::Node* parent, eng::Vec3 position, eng::Quaternion rotation) {
    copy.SetParent(parent, false);
    copy.transform().SetLocalPosition(position);
    copy.transform().SetLocalRotation(rotation);
}

} // namespace

// Packs the index into the high 32 bits and the generation into the low ones: index 3, generation
// 2 gives 12884901890. Null maps to 0. Two objects with the same index but different generations
// get different keys.
std::uint64_t PrefabPool::KeyOf(const eng::Object* object) {
    if (object == nullptr) {
        return 0;
    }
    const eng::ObjectId id = object->id();
    return (static_cast<std::uint64_t>(id.index) << 32U) | id.generation;
}

PrefabPool* PrefabPool::Existing() {
    if (PrefabPool* pool = s_instance.GetAlive()) {
        return pool;
    }
    return eng::SceneManager::FindObjectOfType<PrefabPool>();
}

PrefabPool* PrefabPool::Instance() {
    // Tested before the lookup, so even a live pool is withheld during quit; Spawn then falls back
    // to a plain Instantiate.
    if (eng::Engine::IsQuitting()) {
        return nullptr;
    }
    if (PrefabPool* pool = Existing()) {
        return pool;
    }
    eng::Node::Create(POOL_NODE_NAME)->AddComponent<PrefabPool>();
    // Awake sets s_instance, so this relies on AddComponent having run Awake before it returns.
    return s_instance.GetAlive();
}

void PrefabPool::Awake() {
    PrefabPool* current = s_instance.GetAlive();
    // A pool that wakes on another node while one is alive destroys its own node and returns
    // before touching s_instance.
    if (current != nullptr && current != this && current->node() != node()) {
        eng::Destroy(node());
        return;
    }
    s_instance = this;
    // The container must exist before the startup pools are filled, because AddPool parents each
    // new copy to it.
    eng::Node* container = eng::Node::Create(CONTAINER_NAME, node());
    container->SetActive(false);
    m_container = container;
    if (neverDestroy) {
        eng::DontDestroyOnLoad(node());
    }
    if (poolInitMode == PoolInitMode::Awake) {
        CreateStartupPools();
    }
}

void PrefabPool::Start() {
    // The instance test keeps a rejected duplicate from filling pools if its Start still runs.
    if (poolInitMode == PoolInitMode::Start && s_instance.Get() == this) {
        CreateStartupPools();
    }
}

void PrefabPool::CreateStartupPools() {
    for (const StartupPool& preset : presetPools) {
        if (preset.prefab != nullptr) {
            AddPool(*preset.prefab, preset.size);
        }
    }
}

// Registers the prefab even when initialSize is zero or negative, which gives an empty pool whose
// copies are made on demand. A prefab already registered is left alone: asking for 10 after 5 adds
// nothing.
void PrefabPool::AddPool(const eng::Node& prefab, int initialSize) {
    const std::uint64_t key = KeyOf(&prefab);
    if (m_pooled.Contains(key)) {
        return;
    }
    // The const_cast only serves to build the Ref; nothing here writes to the prefab.
    m_pooled.Insert(key, Pool{eng::Ref<eng::Node>(const_cast<eng::Node*>(&prefab)), {}});
    for (int i = 0; i < initialSize; ++i) {
        eng::Node* copy = eng::Instantiate(prefab, m_container.Get());
        if (copy != nullptr) {
            // The entry is looked up again on each pass, so no pointer into the map is held across
            // Instantiate.
            m_pooled.Find(key)->free.emplace_back(copy);
        }
    }
}

void PrefabPool::CreatePool(const eng::Node* prefab, int initialSize) {
    PrefabPool* pool = Instance();
    if (prefab == nullptr || pool == nullptr) {
        return;
    }
    pool->AddPool(*prefab, initialSize);
}

// Works for unregistered prefabs too, by instantiating directly. It makes no spawn record; Spawn
// does that once the copy is placed.
eng::Node* PrefabPool::Take(const eng::Node& prefab) {
    Pool* entry = m_pooled.Find(KeyOf(&prefab));
    if (entry == nullptr) {
        return eng::Instantiate(prefab);
    }
    // Copies destroyed while they waited are dropped on the way, so each entry is popped whether
    // or not it is still alive.
    while (!entry->free.empty()) {
        eng::Node* copy = entry->free.front().GetAlive();
        entry->free.pop_front();
        if (copy != nullptr) {
            return copy;
        }
    }
    return eng::Instantiate(prefab);
}

eng::Node* PrefabPool::Spawn(const eng::Node* prefab, eng::Node* parent, eng::Vec3 position, eng::Quaternion rotation) {
    PrefabPool* pool = Instance();
    if (prefab == nullptr) {
        eng::Log::Error("ObjectPool.Spawn: no prefab given");
        return nullptr;
    }
    eng::Node* copy = pool != nullptr ? pool->Take(*prefab) : eng::Instantiate(*prefab);
    if (copy == nullptr) {
        return nullptr;
    }
    Place(*copy, parent, position, rotation);
    const std::uint64_t key = KeyOf(prefab);
    // Copies of unregistered prefabs get no record, so a later Recycle destroys them instead of
    // keeping them.
    if (pool != nullptr && pool->m_pooled.Contains(key)) {
        pool->m_spawned.Insert(KeyOf(copy), Spawned{eng::Ref<eng::Node>(copy), key});
    }
    return copy;
}

// Counts as a prefab either a registered node, even one that stands in a scene, or a detached root
// with neither parent nor scene.
bool PrefabPool::IsPrefab(const eng::Node& node) const {
    return m_pooled.Contains(KeyOf(&node)) || (node.parent() == nullptr && node.scene() == nullptr);
}

// Moves a copy from the spawned map to the free list of its prefab. The key is passed by value
// because Erase removes the record that Recycle read it from.
void PrefabPool::Park(std::uint64_t prefab, eng::Node& copy) {
    m_spawned.Erase(KeyOf(&copy));
    Pool* entry = m_pooled.Find(prefab);
    // A copy already being destroyed must not enter the free list, where Take could hand it out
    // again.
    if (entry == nullptr || copy.IsDestroying()) {
        eng::Destroy(&copy);
        return;
    }
    // Moving under the inactive container is what switches the copy off; its own active flag is
    // not changed here.
    copy.SetParent(m_container.Get(), false);
    entry->free.emplace_back(&copy);
}

void PrefabPool::Recycle(eng::Node* copy) {
    PrefabPool* pool = Existing();
    if (copy == nullptr) {
        return;
    }
    // Without a pool there is no registry to ask, so only the missing scene marks a prefab.
    if (pool != nullptr ? pool->IsPrefab(*copy) : copy->scene() == nullptr) {
        eng::Log::Error("ObjectPool: 你正在尝试回收预制体 " + copy->name() + "，该行为不被支持！");
        return;
    }
    if (pool == nullptr) {
        eng::Destroy(copy);
        return;
    }
    // A recorded copy is parked. An unrecorded one is destroyed unless the container is its
    // parent, so recycling the same copy twice leaves it waiting in the pool.
    if (const Spawned* spawned = pool->m_spawned.Find(KeyOf(copy))) {
        pool->Park(spawned->prefab, *copy);
    } else if (copy->parent() != pool->m_container.Get()) {
        eng::Destroy(copy);
    }
}

// With all set, the prefab key is ignored; callers pass 0 for it.
void PrefabPool::RecycleWhere(std::uint64_t prefab, bool all) {
    // Copies are gathered first because Park erases from m_spawned, which must not change while it
    // is being iterated.
    std::vector<std::pair<std::uint64_t, eng::Node*>> handedOut;
    for (auto& [copyKey, spawned] : m_spawned) {
        if (all || spawned.prefab == prefab) {
            handedOut.emplace_back(spawned.prefab, spawned.copy.GetAlive());
        }
    }
    for (auto& [prefabKey, copy] : handedOut) {
        if (copy != nullptr) {
            Park(prefabKey, *copy);
        }
    }
    // Records of copies destroyed elsewhere go as well.
    std::vector<std::uint64_t> stale;
    for (auto& [copyKey, spawned] : m_spawned) {
        if ((all || spawned.prefab == prefab) && spawned.copy.GetAlive() == nullptr) {
            stale.push_back(copyKey);
        }
    }
    for (std::uint64_t key : stale) {
        m_spawned.Erase(key);
    }
}

void PrefabPool::RecycleAll(const eng::Node* prefab) {
    if (PrefabPool* pool = Existing(); pool != nullptr && prefab != nullptr) {
        pool->RecycleWhere(KeyOf(prefab), false);
    }
}

void PrefabPool::RecycleAll() {
    if (PrefabPool* pool = Existing()) {
        pool->RecycleWhere(0, true);
    }
}

int PrefabPool::CountPooled(const eng::Node* prefab) {
    return static_cast<int>(GetPooled(prefab).size());
}

int PrefabPool::CountSpawned(const eng::Node* prefab) {
    return static_cast<int>(GetSpawned(prefab).size());
}

int PrefabPool::CountAllPooled() {
    PrefabPool* pool = Existing();
    int count = 0;
    if (pool != nullptr) {
        // Counts live copies only, so the result can be lower than the summed list sizes when
        // waiting copies were destroyed elsewhere.
        for (auto& [key, entry] : pool->m_pooled) {
            for (const auto& copy : entry.free) {
                count += copy.GetAlive() != nullptr ? 1 : 0;
            }
        }
    }
    return count;
}

std::vector<eng::Node*> PrefabPool::GetPooled(const eng::Node* prefab) {
    std::vector<eng::Node*> out;
    PrefabPool* pool = Existing();
    const Pool* entry = pool != nullptr && prefab != nullptr ? pool->m_pooled.Find(KeyOf(prefab)) : nullptr;
    if (entry != nullptr) {
        for (const auto& copy : entry->free) {
            if (eng::Node* node = copy.GetAlive()) {
                out.push_back(node);
            }
        }
    }
    return out;
}

std::vector<eng::Node*> PrefabPool::GetSpawned(const eng::Node* prefab) {
    std::vector<eng::Node*> out;
    PrefabPool* pool = Existing();
    if (pool == nullptr || prefab == nullptr) {
        return out;
    }
    const std::uint64_t key = KeyOf(prefab);
    // Spawned copies are keyed by copy, not by prefab, so this walks the records of all prefabs;
    // the cost grows with everything handed out.
    for (auto& [copyKey, spawned] : pool->m_spawned) {
        eng::Node* node = spawned.copy.GetAlive();
        if (spawned.prefab == key && node != nullptr) {
            out.push_back(node);
        }
    }
    return out;
}

// Empties the free list but keeps the prefab registered: the next Spawn instantiates a new copy,
// and copies still handed out can return later.
void PrefabPool::DestroyPooled(const eng::Node* prefab) {
    PrefabPool* pool = Existing();
    Pool* entry = pool != nullptr && prefab != nullptr ? pool->m_pooled.Find(KeyOf(prefab)) : nullptr;
    if (entry == nullptr) {
        return;
    }
    for (const auto& copy : entry->free) {
        eng::Destroy(copy);
    }
    entry->free.clear();
}

void PrefabPool::DestroySpawnedWhere(std::uint64_t prefab, bool all) {
    // Keys are collected during the walk and erased afterwards, so the map keeps its shape while
    // it is iterated.
    std::vector<std::uint64_t> gone;
    for (auto& [copyKey, spawned] : m_spawned) {
        if (all || spawned.prefab == prefab) {
            eng::Destroy(spawned.copy);
            gone.push_back(copyKey);
        }
    }
    for (std::uint64_t key : gone) {
        m_spawned.Erase(key);
    }
}

void PrefabPool::DestroySpawned(const eng::Node* prefab) {
    if (PrefabPool* pool = Existing(); pool != nullptr && prefab != nullptr) {
        pool->DestroySpawnedWhere(KeyOf(prefab), false);
    }
}

void PrefabPool::DestroyAllPooled() {
    PrefabPool* pool = Existing();
    if (pool == nullptr) {
        return;
    }
    // Only the free lists are emptied; the prefabs stay registered and spawned copies are
    // untouched.
    for (auto& [key, entry] : pool->m_pooled) {
        for (const auto& copy : entry.free) {
            eng::Destroy(copy);
        }
        entry.free.clear();
    }
}

void PrefabPool::DestroyAllSpawned() {
    if (PrefabPool* pool = Existing()) {
        pool->DestroySpawnedWhere(0, true);
    }
}

void PrefabPool::DestroyAll() {
    DestroyAllPooled();
    DestroyAllSpawned();
}

} // namespace BrineFramework
