/*
 * Owns the kit's pools in one shared state and finds them by name. Callers keep the raw pointer
 * from AddPool until DestroyPool or Reset ends the pool. Container makes the shared parent node on
 * demand, and makes it again if the earlier one was destroyed.
 */
#include "kit/pool/PoolManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/StaticResets.h"

namespace kit {

namespace {

struct State {
    std::vector<std::unique_ptr<Pool>> pools;
    eng::Ref<eng::Node> container;
};

State& S() {
    // Built on first call, so static initialization order across files does not matter.
    static State state;
    return state;
}

} // namespace

Pool* PoolManager::AddPool(const PoolSettings& settings) {
    // For a taken name the new template, size and container are ignored.
    if (Pool* existing = GetPoolByName(settings.name)) {
        eng::Log::Warning("PoolManager: a pool named " + settings.name + " already exists");
        return existing;
    }
    S().pools.push_back(std::make_unique<Pool>(settings));
    return S().pools.back().get();
}

Pool* PoolManager::GetPoolByName(std::string_view name) {
    for (const auto& pool : S().pools) {
        if (pool->name() == name) {
            return pool.get();
        }
    }
    return nullptr;
}

void PoolManager::DestroyPool(Pool* pool) {
    // A null or unknown pointer matches no pool and changes nothing.
    std::erase_if(S().pools, [pool](const std::unique_ptr<Pool>& p) { return p.get() == pool; });
}

eng::Node* PoolManager::Container() {
    if (eng::Node* node = S().container.GetAlive()) {
        return node;
    }
    eng::Node* node = eng::Node::Create(CONTAINER_NAME);
    eng::DontDestroyOnLoad(node);
    S().container = node;
    return node;
}

void PoolManager::Reset() {
    // Pools go first, and their destructors destroy the copies before the container follows.
    S().pools.clear();
    if (eng::Node* node = S().container.Get()) {
        eng::Destroy(node);
    }
    S().container.Reset();
}

} // namespace kit

namespace {
const eng::StaticResetEntry s_staticReset("kit::PoolManager", &kit::PoolManager::Reset, eng::StaticResets::Layer::Kit);
} // namespace
