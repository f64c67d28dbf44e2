// ParticleController: starts and stops every particle system under a node together.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/ui/ParticleSystem.h"

namespace BrineFramework {

/// When created it collects the systems on its node and below (inactive ones too), switches their
/// playing on creation off and stops them.
class ParticleController : public eng::Component {
public:
    ParticleController() = default;
    /// A copy collects its own systems.
    ParticleController(const ParticleController& other) : eng::Component(other) {}

    /// Starts every collected system, in collection order.
    void Play();
    void Stop();
    [[nodiscard]] const std::vector<eng::Ref<ParticleSystem>>& particleSystems() const { return m_particleSystems; }

    template <class V>
    void VisitFields(V&) {}

protected:
    void Awake() override;

private:
    std::vector<eng::Ref<ParticleSystem>> m_particleSystems;
};

} // namespace BrineFramework
