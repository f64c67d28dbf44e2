// The audio backend of headless runs and tests: no sound, play state on the game clock.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceClock.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

/// One call to Play, as the null backend saw it.
struct PlayRecord {
    VoiceId voice = 0;
    std::string clip; ///< the clip's name
    std::filesystem::path path;
    VoiceParams params;
    double at = 0.0; ///< unscaled game time of the call
};

/// Keeps every voice on the virtual clock: a non-looping voice stops being active once its
/// clip's length ÷ pitch of unscaled time has passed. A music voice replaces the previous one,
/// as on a device. Records every play for tests.
class NullAudioBackend final : public AudioBackend {
public:
    /// Length, channels and rate given to a readable file that is neither WAV nor Ogg.
    static constexpr float DEFAULT_CLIP_LENGTH = 1.0f;
    static constexpr int DEFAULT_CHANNELS = 2;
    static constexpr int DEFAULT_FREQUENCY = 44100;

    [[nodiscard]] std::string_view Name() const override { return "null"; }
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path) override;
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    [[nodiscard]] bool IsActive(VoiceId voice) const override;
    [[nodiscard]] float Position(VoiceId voice) const override;
    [[nodiscard]] int ActiveCount() const override;
    void SetMasterVolume(float volume) override { m_masterVolume = volume; }
    void SetMasterPaused(bool paused) override;

    [[nodiscard]] const std::vector<PlayRecord>& plays() const { return m_plays; }
    /// Number of recorded plays of the clip with this name.
    [[nodiscard]] int PlayCount(std::string_view clipName) const;
    void ClearPlays() { m_plays.clear(); }
    /// The parameters an active voice plays with now; nullopt once it is gone.
    [[nodiscard]] std::optional<VoiceParams> Params(VoiceId voice) const;
    /// What a listener would hear: volume × global volume, 0 when muted; 0 once gone.
    [[nodiscard]] float AudibleVolume(VoiceId voice) const;
    [[nodiscard]] bool IsPaused(VoiceId voice) const;
    [[nodiscard]] float masterVolume() const { return m_masterVolume; }
    [[nodiscard]] bool masterPaused() const { return m_masterPaused; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        VoiceClock clock;
    };

    [[nodiscard]] const Voice* Find(VoiceId voice) const;
    [[nodiscard]] Voice* FindLive(VoiceId voice);
    void Reap();

    std::unordered_map<VoiceId, Voice> m_voices;
    std::vector<PlayRecord> m_plays;
    VoiceId m_musicVoice = 0;
    float m_masterVolume = 1.0f;
    bool m_masterPaused = false;
};

} // namespace eng
