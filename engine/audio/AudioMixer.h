// The one store of the music and sound volumes: every source plays at its own volume times its group's.
#pragma once

#include "engine/core/Event.h"

namespace eng {

class AudioSource;

enum class AudioGroup : int { Sound = 0, Music = 1 };

constexpr int AUDIO_GROUP_COUNT = 2;

/// Main thread only. The settings' music and sound switches set these; the kit's audio controller
/// and the framework's audio module read and write them here, so one switch silences both.
class AudioMixer {
public:
    /// 0..1; 1 until set.
    [[nodiscard]] static float Volume(AudioGroup group);
    /// Kept within 0..1 (NaN refused with a log line); applies at once to every source of the
    /// group, playing or not, and raises OnVolumeChanged when the value changes.
    static void SetVolume(AudioGroup group, float volume);
    static inline Event<AudioGroup, float> OnVolumeChanged;

    /// Every group back to 1; listeners stay.
    static void Reset();

private:
    friend class AudioSource;
    static void Attach(AudioSource* source);
    static void Detach(AudioSource* source);
    static void ApplyAll();
};

} // namespace eng
