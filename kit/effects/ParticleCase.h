// One playing particle burst: where it is, how it is turned and how long it lives.
#pragma once

#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace kit {

class Pool;

/// Made by ParticlesController::PlayParticle; valid within the call that got it. The burst's node
/// goes back to its pool when its duration of scaled time has passed.
class ParticleCase {
public:
    ParticleCase(eng::Node* node, Pool* pool, float duration);

    ParticleCase& SetPosition(eng::Vec3 worldPosition);
    ParticleCase& SetRotation(const eng::Quaternion& worldRotation);
    ParticleCase& SetScale(eng::Vec3 localScale);
    /// Seconds from the start; 0 or less ends it on the next update.
    ParticleCase& SetDuration(float seconds);

    [[nodiscard]] eng::Node* node() const { return m_node.Get(); }
    [[nodiscard]] float duration() const { return m_duration; }
    [[nodiscard]] float elapsed() const { return m_elapsed; }
    [[nodiscard]] bool IsFinished() const { return m_finished; }

    /// Advances the clock from the frame after the start; ends the burst once its duration is over
    /// or its node is gone.
    void Update(float deltaTime);
    /// Ends it now: the node returns to its pool.
    void Stop();

private:
    eng::Ref<eng::Node> m_node;
    Pool* m_pool = nullptr;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    bool m_finished = false;
    std::int64_t m_startFrame = 0;
};

} // namespace kit
