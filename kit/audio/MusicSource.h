// The scene's music source: a looping track played through the audio controller.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace kit {

/// Scene JSON (type "MusicSource"): {"clip":"Assets/GameRes/Audio/music_main","volume":1}.
class MusicSource final : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "MusicSource";
    static bool Register();

    void SetClipPath(std::string assetPath) { m_clipPath = std::move(assetPath); }
    [[nodiscard]] const std::string& clipPath() const { return m_clipPath; }
    void SetVolume(float volume) { m_volume = volume; }
    [[nodiscard]] float volume() const { return m_volume; }

    /// Loads the clip; a missing one is logged and the source stays silent.
    void Init();
    /// Starts the track at this source's volume × the music volume.
    void Activate();
    void Deactivate();
    [[nodiscard]] bool IsActive() const { return m_active; }

protected:
    void OnDestroy() override;

private:
    std::string m_clipPath;
    float m_volume = 1.0f;
    std::shared_ptr<eng::AudioClip> m_clip;
    bool m_active = false;
};

} // namespace kit
