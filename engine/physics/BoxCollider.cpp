/*
 * Keeps the list of enabled box colliders that ray casts go through. Enabling adds a collider at
 * the end; disabling or destroying removes it.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/scene/Ref.h"

namespace eng {
namespace {

std::vector<Ref<BoxCollider>>& Enabled() {
    static std::vector<Ref<BoxCollider>> list;
    return list;
}

// Also sweeps out references whose collider is gone.
void Forget(const BoxCollider* c) {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [c](const Ref<BoxCollider>& r) { return r.Get() == nullptr || r.Get() == c; }),
               list.end());
}

} // namespace

BoxCollider::BoxCollider(const BoxCollider& other) = default;

BoxCollider::~BoxCollider() { Forget(this); }

void BoxCollider::OnEnable() {
    // Prevents a double entry if it is already listed.
    Forget(this);
    Enabled().emplace_back(this);
}

void BoxCollider::OnDisable() { Forget(this); }

std::vector<BoxCollider*> BoxCollider::allColliders() {
    std::vector<BoxCollider*> out;
    for (const auto& ref : Enabled()) {
        // Checked again here, so an entry that is not active and enabled is left out.
        if (BoxCollider* c = ref.Get(); c != nullptr && c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace eng
