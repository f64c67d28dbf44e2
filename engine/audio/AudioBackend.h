// The interface every audio backend offers: clips loaded by path and voices that play them.
#pragma once

#include "engine/audio/Fwd.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace eng {

constexpr float MIN_PITCH = 0.1f;
constexpr float MAX_PITCH = 3.0f;

/// What a voice plays with; the source folds its own settings into these.
struct VoiceParams {
    float volume = 1.0f; ///< 0..1 for a source; a one-shot's scale may take it above 1
    float pitch = 1.0f;  ///< playback speed; a clip lasts length ÷ pitch
    bool loop = false;
    bool mute = false;
    bool music = false; ///< plays on the backend's music stream (one at a time) where it has one
    float pan = 0.0f;   ///< stereo pan, -1 left .. 1 right

    /// Volume at least 0, pitch within MIN_PITCH..MAX_PITCH, pan within -1..1; NaN gives 0, 1, 0.
    [[nodiscard]] VoiceParams Sanitized() const;
};

/// Main thread only. Voices run on the unscaled game clock (`Time::unscaledTime`), so a
/// headless run and a run with a device agree on when a sound ends.
class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    [[nodiscard]] virtual std::string_view Name() const = 0;

    /// nullptr with a log line naming the file when it is missing or cannot be read.
    [[nodiscard]] virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path) = 0;

    /// Starts the clip from its beginning; returns the new voice.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    /// Unknown or finished voices are ignored by every call below.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// Volume, pitch, loop, mute and pan apply at once; `music` is read by Play only.
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    /// Started, not stopped and not at its end; a paused voice is still active.
    [[nodiscard]] virtual bool IsActive(VoiceId voice) const = 0;
    /// Seconds into the clip; 0 for an unknown voice.
    [[nodiscard]] virtual float Position(VoiceId voice) const = 0;
    /// Number of active voices.
    [[nodiscard]] virtual int ActiveCount() const = 0;

    /// The listener's global volume (0..1) and pause, applied to every voice.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMasterPaused(bool paused) = 0;

protected:
    /// A fresh id, unique across every backend of the process.
    [[nodiscard]] static VoiceId NextVoiceId();
};

} // namespace eng
