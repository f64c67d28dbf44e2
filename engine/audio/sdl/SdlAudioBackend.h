// The audio backend of a run with a sound device: SDL_mixer channels and one music stream.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace eng {

/// Sounds decode once per path into memory and play on mixer channels; a voice with `music`
/// streams from its file on the single music stream (a new track replaces the playing one,
/// and the stream plays at pitch 1). Play state follows the unscaled game clock, as in the null
/// backend. Pitch, offsets and loop changes on channels play from buffers built for the voice.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int CHANNEL_COUNT = 32;
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHUNK_FRAMES = 1024;

    /// Opens the default device; when it cannot open, logs why and answers a NullAudioBackend.
    [[nodiscard]] static std::unique_ptr<AudioBackend> Create();
    ~SdlAudioBackend() override;

    [[nodiscard]] std::string_view Name() const override { return "sdl"; }
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path) override;
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    [[nodiscard]] bool IsActive(VoiceId voice) const override;
    [[nodiscard]] float Position(VoiceId voice) const override;
    [[nodiscard]] int ActiveCount() const override;
    void SetMasterVolume(float volume) override;
    void SetMasterPaused(bool paused) override;

    /// The mixer channel a voice plays on, -1 for none (the music stream, silence, or gone).
    [[nodiscard]] int ChannelOf(VoiceId voice) const;
    /// The voice on the music stream, 0 for none.
    [[nodiscard]] VoiceId MusicVoice() const;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

/// The program's audio: the sound device when the run has a window, else the silent backend.
/// A device that cannot open logs one warning and the run goes on in silence.
void InstallAudio(bool withDevice);

} // namespace eng
