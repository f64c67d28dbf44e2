/*
 * Reuses copies of a template node, with the node's own active flag as the only record of use: off
 * means free, on means out. GetPooledObject takes the first free copy and otherwise makes one, so
 * the pool grows without a limit. Switching a copy off by other means therefore also frees it for
 * the next caller. The list holds weak refs to free and used copies alike, and Prune drops those
 * destroyed elsewhere.
 */
#include "kit/pool/Pool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "kit/pool/PoolManager.h"

namespace kit {

Pool::Pool(const PoolSettings& settings)
    : m_name(settings.name), m_prefab(settings.prefab), m_container(settings.container) {
    for (int i = 0; i < settings.size; ++i) {
        // A new copy that is active would count as out, so each one is sent through ReturnToPool
        // to start free.
        if (eng::Node* copy = Make()) {
            ReturnToPool(copy);
        }
    }
}

Pool::~Pool() {
    Clear();
}

eng::Node* Pool::container() const {
    eng::Node* own = m_container.GetAlive();
    // A pool whose own container has been destroyed falls back to the shared one.
    return own != nullptr ? own : PoolManager::Container();
}

eng::Node* Pool::Make() {
    const eng::Node* prefab = m_prefab.Get();
    if (prefab == nullptr) {
        eng::Log::Error("Pool " + m_name + ": its template is gone; nothing to copy");
        return nullptr;
    }
    eng::Node* copy = eng::Instantiate(*prefab, container());
    if (copy != nullptr) {
        m_objects.emplace_back(copy);
    }
    return copy;
}

eng::Node* Pool::GetPooledObject() {
    Prune();
    for (const eng::Ref<eng::Node>& ref : m_objects) {
        eng::Node* node = ref.GetAlive();
        if (node != nullptr && !node->activeSelf()) {
            node->SetActive(true);
            return node;
        }
    }
    // With two copies made and both out, a third is made here and stays in the pool afterwards.
    eng::Node* copy = Make();
    if (copy != nullptr) {
        copy->SetActive(true);
    }
    return copy;
}

void Pool::ReturnToPool(eng::Node* object) {
    if (object == nullptr || object->IsDestroying()) {
        return;
    }
    if (!Owns(object)) {
        eng::Log::Warning("Pool " + m_name + ": '" + object->name() + "' is not one of its copies");
        return;
    }
    object->SetActive(false);
    eng::Node* home = container();
    if (home != nullptr && object->parent() != home) {
        (void)object->SetParent(home, false);
    }
}

void Pool::ReturnToPoolEverything() {
    Prune();
    for (const eng::Ref<eng::Node>& ref : m_objects) {
        if (eng::Node* node = ref.GetAlive(); node != nullptr && node->activeSelf()) {
            ReturnToPool(node);
        }
    }
}

void Pool::Clear() {
    for (const eng::Ref<eng::Node>& ref : m_objects) {
        eng::Destroy(ref.Get());
    }
    m_objects.clear();
}

bool Pool::Owns(const eng::Node* object) const {
    return object != nullptr &&
           std::any_of(m_objects.begin(), m_objects.end(), [object](const auto& ref) { return ref == object; });
}

int Pool::Count() {
    Prune();
    return static_cast<int>(m_objects.size());
}

int Pool::FreeCount() {
    // Pruning first matters here: the count below dereferences each ref without a null check.
    Prune();
    return static_cast<int>(
        std::count_if(m_objects.begin(), m_objects.end(), [](const auto& ref) { return !ref.Get()->activeSelf(); }));
}

void Pool::Prune() {
    std::erase_if(m_objects, [](const eng::Ref<eng::Node>& ref) { return ref.GetAlive() == nullptr; });
}

} // namespace kit
