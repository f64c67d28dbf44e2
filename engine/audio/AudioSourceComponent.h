// The audio source as a scene component: plays on enable when asked, stops on disable and destroy.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace eng {

/// Scene JSON (type "AudioSource"), every field optional:
///   {"clip":"Assets/GameRes/Audio/tap","volume":1,"pitch":1,"loop":false,"mute":false,
///    "music":false,"panStereo":0,"playOnAwake":true}
class AudioSourceComponent final : public Component {
public:
    static constexpr const char* TYPE_NAME = "AudioSource";

    AudioSourceComponent() = default;
    /// Copies the settings and the clip, not what plays.
    AudioSourceComponent(const AudioSourceComponent& other);

    [[nodiscard]] AudioSource& source() { return m_source; }
    [[nodiscard]] const AudioSource& source() const { return m_source; }
    [[nodiscard]] bool playOnAwake() const { return m_playOnAwake; }
    /// Plays the clip each time the component is enabled on an active node.
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    /// Registers the type under TYPE_NAME with its JSON fields; the start-up calls it once.
    static bool Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSource m_source;
    bool m_playOnAwake = true;
};

} // namespace eng
