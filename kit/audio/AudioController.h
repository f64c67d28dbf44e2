// The audio controller: plays the game's sounds with a volume factor, a pitch and a minimum delay
// between repeats, keeps the music source, and holds the music and sound volumes in the save store.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "kit/audio/AudioType.h"
#include "kit/audio/GameSounds.h"

namespace kit {

/// Main thread only. Init after the save store: the volumes come from its object "audio".
class AudioController {
public:
    /// Loads the sound set and the stored volumes; a second call reloads both.
    static void Init();
    /// The clip table is loaded.
    [[nodiscard]] static bool HasClips();
    /// The sound set; every clip is null before Init.
    [[nodiscard]] static const GameSounds& Sounds();

    /// Plays the clip once at volumeMultiplier × the sound volume. Nothing without a clip, or when
    /// the same clip started less than minDelay seconds (unscaled) ago.
    static void PlaySound(const std::shared_ptr<eng::AudioClip>& clip, float volumeMultiplier = 1.0f,
                          float pitch = 1.0f, float minDelay = 0.0f);
    /// The same for an entry of the sound set by name; an unknown name is logged.
    static void PlaySound(std::string_view name, float volumeMultiplier = 1.0f, float pitch = 1.0f,
                          float minDelay = 0.0f);
    /// The panels' button sound: buttonSound at volume 1, pitch 1, no minimum delay.
    static void PlayButtonSound();

    /// 1 for a type without an entry.
    [[nodiscard]] static float GetVolume(AudioType type);
    /// Applies to what plays of the type, marks the save store as requiring a save and raises
    /// OnVolumeChanged. The caller saves.
    static void SetVolume(AudioType type, float volume);
    static inline eng::Event<AudioType, float> OnVolumeChanged;

    /// Music: one looping track on the music stream at volumeMultiplier × the music volume.
    static void PlayMusic(const std::shared_ptr<eng::AudioClip>& clip, float volumeMultiplier = 1.0f);
    static void StopMusic();
    [[nodiscard]] static const eng::AudioSource& MusicSource();

    /// Stops every sound and forgets the clips, volumes and delays (tests).
    static void Reset();
};

} // namespace kit
