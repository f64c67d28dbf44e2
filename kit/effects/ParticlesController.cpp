/*
 * Keeps particle templates as entries with a pool each, and plays them as timed cases.
 * RegisterParticle gives out an entry's index as its handle, PlayParticle wraps a pooled node in a
 * ParticleCase, and Update advances the cases and drops the finished ones. Entries are appended
 * and never removed singly, so a handle holds for the life of its instance. Registering works
 * through the live instance and so has to come after Awake.
 */
#include "kit/effects/ParticlesController.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "kit/effects/Particle.h"
#include "kit/core/SceneInstance.h"
#include "kit/pool/PoolManager.h"

namespace kit {

namespace {

using Live = SceneInstance<ParticlesController>;

} // namespace

ParticlesController* ParticlesController::instance() {
    return Live::Get();
}

void ParticlesController::Awake() {
    Live::Take(this);
}

int ParticlesController::RegisterParticle(eng::Node* particleTemplate, int poolSize) {
    ParticlesController* self = instance();
    if (particleTemplate == nullptr || self == nullptr) {
        eng::Log::Error(self == nullptr ? "ParticlesController: no registry in the scene"
                                        : "ParticlesController: no particle template to register");
        return NO_PARTICLE;
    }
    const std::string& name = particleTemplate->name();
    // A repeated name keeps its first pool, size and duration, even when the new template differs.
    if (const int existing = GetHandle(name); existing != NO_PARTICLE) {
        return existing;
    }
    const auto* particle = particleTemplate->GetComponent<Particle>();
    Entry entry;
    entry.name = name;
    // The duration is copied at registration, so a later change to the template's component has no
    // effect on bursts.
    entry.duration = particle != nullptr ? particle->duration() : Particle::DEFAULT_DURATION;
    entry.pool = PoolManager::AddPool({"Particle_" + name, particleTemplate, poolSize, nullptr});
    self->m_entries.push_back(entry);
    return static_cast<int>(self->m_entries.size()) - 1;
}

int ParticlesController::GetHandle(std::string_view name) {
    if (ParticlesController* self = instance()) {
        for (std::size_t i = 0; i < self->m_entries.size(); ++i) {
            if (self->m_entries[i].name == name) {
                return static_cast<int>(i);
            }
        }
    }
    return NO_PARTICLE;
}

ParticleCase* ParticlesController::PlayParticle(int handle) {
    if (handle == NO_PARTICLE) {
        return nullptr;
    }
    ParticlesController* self = instance();
    // Handles run from 0 to one below the entry count: with two entries, 2 is already refused.
    if (self == nullptr || handle < 0 || static_cast<std::size_t>(handle) >= self->m_entries.size()) {
        eng::Log::Warning("ParticlesController: no particle of handle " + std::to_string(handle));
        return nullptr;
    }
    return self->Play(static_cast<std::size_t>(handle));
}

ParticleCase* ParticlesController::PlayParticle(std::string_view name) {
    const int handle = GetHandle(name);
    if (handle == NO_PARTICLE) {
        eng::Log::Warning("ParticlesController: no particle named '" + std::string(name) + "'");
        return nullptr;
    }
    return PlayParticle(handle);
}

ParticleCase* ParticlesController::Play(std::size_t index) {
    const Entry& entry = m_entries[index];
    eng::Node* node = entry.pool->GetPooledObject();
    if (node == nullptr) {
        return nullptr;
    }
    // Each case has its own allocation, so the returned pointer survives growth of the vector. It
    // dangles once Update erases the finished case.
    m_cases.push_back(std::make_unique<ParticleCase>(node, entry.pool, entry.duration));
    return m_cases.back().get();
}

void ParticlesController::Update() {
    const float dt = eng::Time::deltaTime();
    for (std::size_t i = 0; i < m_cases.size(); ++i) {
        m_cases[i]->Update(dt);
    }
    // Erasing waits until the loop is over, so no index shifts and no case misses its update.
    std::erase_if(m_cases, [](const std::unique_ptr<ParticleCase>& c) { return c->IsFinished(); });
}

void ParticlesController::OnDestroy() {
    // Cases hold raw pool pointers, so they go before the pools. Nodes still playing are destroyed
    // along with their pool.
    m_cases.clear();
    for (const Entry& entry : m_entries) {
        PoolManager::DestroyPool(entry.pool);
    }
    m_entries.clear();
    Live::Release(this);
}

} // namespace kit
