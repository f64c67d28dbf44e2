/*
 * Runs the life of one burst, from its start frame until Stop hands the node back to its pool. The
 * node is held by weak ref: if it is destroyed elsewhere, the setters do nothing and the next
 * counted update finishes the case.
 */
#include "kit/effects/ParticleCase.h"

#include "engine/time/Time.h"
#include "kit/pool/Pool.h"

namespace kit {

ParticleCase::ParticleCase(eng::Node* node, Pool* pool, float duration)
    : m_node(node), m_pool(pool), m_duration(duration), m_startFrame(eng::Time::frameCount()) {}

ParticleCase& ParticleCase::SetPosition(eng::Vec3 worldPosition) {
    if (eng::Node* n = m_node.GetAlive()) {
        n->transform().SetPosition(worldPosition);
    }
    return *this;
}

ParticleCase& ParticleCase::SetRotation(const eng::Quaternion& worldRotation) {
    if (eng::Node* n = m_node.GetAlive()) {
        n->transform().SetRotation(worldRotation);
    }
    return *this;
}

ParticleCase& ParticleCase::SetScale(eng::Vec3 localScale) {
    if (eng::Node* n = m_node.GetAlive()) {
        n->transform().SetLocalScale(localScale);
    }
    return *this;
}

ParticleCase& ParticleCase::SetDuration(float seconds) {
    m_duration = seconds;
    return *this;
}

void ParticleCase::Update(float deltaTime) {
    // The start frame's delta is left out, since it covers time before the burst began. With a
    // duration of 0.05 and deltas of 0.02, the third counted update reaches 0.06 and stops it.
    if (m_finished || eng::Time::frameCount() == m_startFrame) {
        return;
    }
    m_elapsed += deltaTime;
    if (m_elapsed >= m_duration || m_node.GetAlive() == nullptr) {
        Stop();
    }
}

void ParticleCase::Stop() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (eng::Node* n = m_node.GetAlive(); n != nullptr && m_pool != nullptr) {
        m_pool->ReturnToPool(n);
    }
}

} // namespace kit
