/*
 * Shows short-lived labels by animating pooled copies of a template. AddCase ties a name to
 * settings and a pool, and SpawnFloatingText finds the entry by name on the live instance and
 * passes it to Spawn. Spawn runs two tweens side by side, one for scale and one for position, and
 * the end of the move gives the copy back.
 */
#include "kit/effects/FloatingTextController.h"

#include "engine/core/Log.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "kit/core/SceneInstance.h"
#include "kit/pool/PoolManager.h"

namespace kit {

namespace {

using Live = SceneInstance<FloatingTextController>;

} // namespace

FloatingTextController* FloatingTextController::instance() {
    return Live::Get();
}

void FloatingTextController::Awake() {
    Live::Take(this);
}

bool FloatingTextController::AddCase(const FloatingTextSettings& settings) {
    if (settings.prefab == nullptr) {
        eng::Log::Error("FloatingTextController: floating text " + settings.name + " has no template");
        return false;
    }
    // The old pool has to go before AddPool runs: the pool name is built from the same text, so
    // AddPool would otherwise answer the old pool with its old template.
    std::erase_if(m_entries, [&](const Entry& e) {
        if (e.settings.name != settings.name) {
            return false;
        }
        PoolManager::DestroyPool(e.pool);
        return true;
    });
    Pool* pool = PoolManager::AddPool({"FloatingText_" + settings.name, settings.prefab, settings.poolSize, nullptr});
    m_entries.push_back({settings, pool});
    return true;
}

eng::Node* FloatingTextController::SpawnFloatingText(std::string_view name, std::string text, eng::Vec3 position,
                                                     float scaleMultiplier) {
    FloatingTextController* self = instance();
    if (self != nullptr) {
        for (Entry& entry : self->m_entries) {
            if (entry.settings.name == name) {
                return self->Spawn(entry, std::move(text), position, scaleMultiplier);
            }
        }
    }
    eng::Log::Warning("FloatingTextController: no floating text named '" + std::string(name) + "'");
    return nullptr;
}

eng::Node* FloatingTextController::Spawn(Entry& entry, std::string text, eng::Vec3 position, float scaleMultiplier) {
    eng::Node* node = entry.pool->GetPooledObject();
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* label = node->GetComponentInChildren<eng::Text>(true)) {
        label->SetText(std::move(text));
    }
    const FloatingTextSettings& s = entry.settings;
    // The template's scale is the base because a reused copy still carries the scale of its last
    // use. A template scale of 2 with a multiplier of 1.5 ends at 3.
    const eng::Vec3 fullScale = entry.settings.prefab->transform().localScale() * scaleMultiplier;
    (void)eng::DOKill(node);
    node->transform().SetPosition(position);
    node->transform().SetLocalScale(eng::Vec3::Zero());
    (void)eng::DOScale(node, fullScale, s.popDuration).SetEase(eng::Ease::OutBack);
    Pool* pool = entry.pool;
    // The move can outlast the node, so the callback holds a weak ref. Destroying the pool
    // destroys its copies too, so a node that is still alive also means the raw pool pointer still
    // points to a pool.
    const eng::Ref<eng::Node> ref(node);
    (void)eng::DOMove(node, position + s.offset, s.duration).SetEase(eng::Ease::OutQuad).OnComplete([pool, ref] {
        if (eng::Node* n = ref.GetAlive()) {
            pool->ReturnToPool(n);
        }
    });
    return node;
}

void FloatingTextController::OnDestroy() {
    // The pool manager owns these pools, and they would outlast this component if they were not
    // destroyed here.
    for (const Entry& entry : m_entries) {
        PoolManager::DestroyPool(entry.pool);
    }
    m_entries.clear();
    Live::Release(this);
}

} // namespace kit
