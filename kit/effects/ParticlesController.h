// The kit's particle registry: particle templates registered by handle and name, played from pools.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "kit/effects/ParticleCase.h"

namespace kit {

class Pool;

/// One per game scene, on the game controller's node; the statics reach the live instance.
class ParticlesController final : public eng::Component {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;
    static constexpr int NO_PARTICLE = -1;

    ParticlesController() = default;
    /// A copy starts with no registrations.
    ParticlesController(const ParticlesController& other) : eng::Component(other) {}

    [[nodiscard]] static ParticlesController* instance();

    /// The game's set-up call; playing works from creation on.
    void Init() {}

    /// Registers a template under its node's name; the same name answers its first handle. -1
    /// (logged) without a template or a live registry.
    static int RegisterParticle(eng::Node* particleTemplate, int poolSize = DEFAULT_POOL_SIZE);
    [[nodiscard]] static int GetHandle(std::string_view name);

    /// Plays a burst at the template's placement for the template's duration; adjust it through the
    /// case. Nullptr for -1 (quietly) and for unknown handles or names (logged).
    static ParticleCase* PlayParticle(int handle);
    static ParticleCase* PlayParticle(std::string_view name);

    [[nodiscard]] int ActiveCount() const { return static_cast<int>(m_cases.size()); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string name;
        Pool* pool = nullptr;
        float duration = 0.0f;
    };

    ParticleCase* Play(std::size_t index);

    std::vector<Entry> m_entries; ///< the handle is the index
    std::vector<std::unique_ptr<ParticleCase>> m_cases;
};

} // namespace kit
