/*
 * Gathers the particle systems under a node once, on creation, and passes later Play and Stop
 * calls on to them; a system added afterwards is not reached.
 */
#include "framework/ui/ParticleController.h"

#include "engine/scene/Node.h"

namespace BrineFramework {

void ParticleController::Awake() {
    m_particleSystems.clear();
    for (ParticleSystem* system : node()->GetComponentsInChildren<ParticleSystem>(true)) {
        // Cleared so that a later OnEnable does not start the system by itself.
        system->playOnAwake = false;
        system->Stop();
        m_particleSystems.emplace_back(system);
    }
}

void ParticleController::Play() {
    for (const auto& ref : m_particleSystems) {
        if (ParticleSystem* system = ref.Get()) {
            system->Play();
        }
    }
}

void ParticleController::Stop() {
    for (const auto& ref : m_particleSystems) {
        if (ParticleSystem* system = ref.Get()) {
            system->Stop();
        }
    }
}

} // namespace BrineFramework
