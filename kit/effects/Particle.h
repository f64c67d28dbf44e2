// The stand-in of a particle effect: a node that lives for a time when played.
#pragma once

#include "engine/scene/Component.h"

namespace kit {

/// Scene JSON (type "Particle"): {"duration": 1.0}. Put on the root of a particle template.
class Particle final : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "Particle";
    static constexpr float DEFAULT_DURATION = 1.0f;
    static bool Register();

    [[nodiscard]] float duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }

private:
    float m_duration = DEFAULT_DURATION; ///< seconds of scaled time
};

} // namespace kit
