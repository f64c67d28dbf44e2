// ParticleSystem: a stand-in for a particle emitter that keeps its play state and draws nothing.
#pragma once

#include "engine/scene/Component.h"

namespace BrineFramework {

/// Plays when enabled while playOnAwake is set; Play and Stop switch it by hand.
class ParticleSystem : public eng::Component {
public:
    bool playOnAwake = true;

    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    void Play() { m_isPlaying = true; }
    void Stop() { m_isPlaying = false; }

    template <class V>
    void VisitFields(V& v) {
        v("playOnAwake", playOnAwake);
    }

protected:
    void OnEnable() override;
    void OnDisable() override { m_isPlaying = false; }

private:
    bool m_isPlaying = false;
};

} // namespace BrineFramework
