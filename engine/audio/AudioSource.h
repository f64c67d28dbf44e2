// A sound player: one clip with volume, pitch, loop and mute, plus one-shots on top.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace eng {

/// Plays through the current backend. Main thread only. Destroying a source stops its sounds.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// Takes the other's clip and settings, not what it plays (copies of nodes use this).
    void CopySettingsFrom(const AudioSource& other);

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// A different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] float volume() const { return m_volume; }
    /// Kept within 0..1; applies at once to the clip and the one-shots playing. NaN is refused.
    void SetVolume(float volume);
    [[nodiscard]] float pitch() const { return m_pitch; }
    /// Playback speed, kept within MIN_PITCH..MAX_PITCH; applies at once. NaN is refused.
    void SetPitch(float pitch);
    [[nodiscard]] bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    [[nodiscard]] bool mute() const { return m_mute; }
    /// Silences without stopping: time goes on.
    void SetMute(bool mute);
    [[nodiscard]] bool music() const { return m_music; }
    /// The clip plays on the backend's music stream (streamed, one at a time) from the next Play,
    /// and the source joins the music group (leaving the music stream puts it in the sound group).
    void SetMusic(bool music);
    [[nodiscard]] AudioGroup group() const { return m_group; }
    /// The mixer group whose volume scales this source; applies at once.
    void SetGroup(AudioGroup group);
    [[nodiscard]] float panStereo() const { return m_pan; }
    /// -1 left .. 1 right; applies at once (not to the music stream). NaN is refused.
    void SetPanStereo(float pan);

    // Kept for callers that set and read them; the desktop build mixes no 3D sound and never
    // steals channels by priority.
    [[nodiscard]] int priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = std::clamp(priority, 0, 256); } ///< 0 highest .. 256
    [[nodiscard]] float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend) { m_spatialBlend = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f); }
    [[nodiscard]] float minDistance() const { return m_minDistance; }
    void SetMinDistance(float distance) { m_minDistance = std::isnan(distance) ? 1.0f : std::max(distance, 0.0f); }
    [[nodiscard]] float maxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance) { m_maxDistance = std::isnan(distance) ? 500.0f : std::max(distance, 0.0f); }

    /// Plays the clip from its start (restarting it when it plays); nothing without a clip.
    void Play();
    /// Stops the clip and every one-shot; the pause is cleared.
    void Stop();
    /// Holds the clip and the one-shots where they are; isPlaying reads false until UnPause.
    void Pause();
    void UnPause();
    /// Plays a clip once over whatever plays, at volume × volumeScale (at least 0).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// The clip or a one-shot is playing and not paused.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const { return m_paused; }
    /// Seconds into the clip; 0 when it is not playing (paused keeps its place).
    [[nodiscard]] float time() const;

private:
    friend class AudioMixer;
    void ApplyGroupVolume() { ApplyParams(); }

    struct OneShot {
        VoiceId voice = 0;
        float scale = 1.0f;
        bool paused = false;
    };

    [[nodiscard]] VoiceParams MainParams() const;
    [[nodiscard]] VoiceParams OneShotParams(float scale) const;
    void ApplyParams();
    void PruneOneShots();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_music = false;
    AudioGroup m_group = AudioGroup::Sound;
    float m_pan = 0.0f;
    int m_priority = 128;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    bool m_paused = false;
    VoiceId m_voice = 0;
    std::vector<OneShot> m_oneShots;
};

} // namespace eng
