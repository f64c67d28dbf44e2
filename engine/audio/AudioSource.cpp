/*
 * Turns one source's settings into backend voices: a main voice for the clip and a list of voices
 * for one-shots. The volume, pitch, loop, mute, pan and group setters store the value, then push
 * fresh parameters to all of these voices. Voice id 0 means there is no main voice. One-shots that
 * ended by themselves are noticed by asking the backend, and dropped when a later call prunes the
 * list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

AudioSource::AudioSource() {
    AudioMixer::Attach(this);
}

AudioSource::~AudioSource() {
    AudioMixer::Detach(this);
    // TryBackend may give null, and then detaching from the mixer is all that is left to do.
    AudioBackend* backend = Audio::TryBackend();
    if (backend == nullptr) {
        return;
    }
    backend->Stop(m_voice);
    for (const OneShot& shot : m_oneShots) {
        backend->Stop(shot.voice);
    }
}

// Writes the fields directly so the voices get one update at the end, not one per setting. The
// values need no check, as the other source's setters have bounded them. If the clip is the same,
// a playing main voice goes on with the new settings; one-shots keep playing either way, and the
// pause state is not copied.
void AudioSource::CopySettingsFrom(const AudioSource& other) {
    SetClip(other.m_clip);
    m_volume = other.m_volume;
    m_pitch = other.m_pitch;
    m_loop = other.m_loop;
    m_mute = other.m_mute;
    m_music = other.m_music;
    m_group = other.m_group;
    m_pan = other.m_pan;
    m_priority = other.m_priority;
    m_spatialBlend = other.m_spatialBlend;
    m_minDistance = other.m_minDistance;
    m_maxDistance = other.m_maxDistance;
    ApplyParams();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    Audio::Backend().Stop(m_voice);
    // With the id cleared, time() reads 0 and later parameter changes no longer address the
    // stopped voice.
    m_voice = 0;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Warning("AudioSource: volume NaN refused");
        return;
    }
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyParams();
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) {
        Log::Warning("AudioSource: pitch NaN refused");
        return;
    }
    m_pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    ApplyParams();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    ApplyParams();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyParams();
}

void AudioSource::SetPanStereo(float pan) {
    if (std::isnan(pan)) {
        Log::Warning("AudioSource: pan NaN refused");
        return;
    }
    m_pan = std::clamp(pan, -1.0f, 1.0f);
    ApplyParams();
}

void AudioSource::SetMusic(bool music) {
    // SetGroup pushes parameters only if the group changes. When the source is already in that
    // group, the flag is just stored and goes out with the next push or Play.
    m_music = music;
    SetGroup(music ? AudioGroup::Music : AudioGroup::Sound);
}

void AudioSource::SetGroup(AudioGroup group) {
    if (group != m_group) {
        m_group = group;
        ApplyParams();
    }
}

VoiceParams AudioSource::MainParams() const {
    // A source at 0.5 in a group at 0.4 plays at 0.2; the stored volume stays 0.5, so raising the
    // group later restores it.
    return VoiceParams{m_volume * AudioMixer::Volume(m_group), m_pitch, m_loop, m_mute, m_music, m_pan};
}

VoiceParams AudioSource::OneShotParams(float scale) const {
    // Loop is forced off because a looping one-shot would never end and so never be pruned. Music
    // is forced off so that a one-shot does not replace the track on the single music stream.
    return VoiceParams{m_volume * scale * AudioMixer::Volume(m_group), m_pitch, false, m_mute, false, m_pan};
}

void AudioSource::ApplyParams() {
    AudioBackend& backend = Audio::Backend();
    backend.SetParams(m_voice, MainParams());
    PruneOneShots();
    for (const OneShot& shot : m_oneShots) {
        backend.SetParams(shot.voice, OneShotParams(shot.scale));
    }
}

void AudioSource::Play() {
    AudioBackend& backend = Audio::Backend();
    // The old voice goes first, so a restart never layers the clip over itself.
    backend.Stop(m_voice);
    m_voice = 0;
    m_paused = false;
    PruneOneShots();
    // Play lifts the pause for the whole source: held one-shots resume too, even when there is no
    // clip to start.
    for (OneShot& shot : m_oneShots) {
        backend.SetPaused(shot.voice, false);
        shot.paused = false;
    }
    if (m_clip) {
        m_voice = backend.Play(m_clip, MainParams());
    }
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Backend();
    backend.Stop(m_voice);
    m_voice = 0;
    for (const OneShot& shot : m_oneShots) {
        backend.Stop(shot.voice);
    }
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::Pause() {
    AudioBackend& backend = Audio::Backend();
    m_paused = true;
    backend.SetPaused(m_voice, true);
    PruneOneShots();
    // Each one-shot carries its own flag because one started after Pause is not held, while those
    // already in the list are.
    for (OneShot& shot : m_oneShots) {
        backend.SetPaused(shot.voice, true);
        shot.paused = true;
    }
}

void AudioSource::UnPause() {
    AudioBackend& backend = Audio::Backend();
    m_paused = false;
    backend.SetPaused(m_voice, false);
    PruneOneShots();
    for (OneShot& shot : m_oneShots) {
        backend.SetPaused(shot.voice, false);
        shot.paused = false;
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource: PlayOneShot called with no clip");
        return;
    }
    // A NaN or negative scale becomes 0, so the one-shot still runs, silently. There is no upper
    // limit here: 2 on a source at 0.5 gives 1 before the group volume.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    PruneOneShots();
    // The scale is kept with the voice so that a later change of volume or group can work out the
    // product afresh.
    m_oneShots.push_back(OneShot{Audio::Backend().Play(clip, OneShotParams(scale)), scale, false});
}

// The pause flags are checked here, so a held voice does not count as playing even if the backend
// reports it active. Being const, this cannot prune; finished one-shots are skipped by asking
// IsActive.
bool AudioSource::isPlaying() const {
    const AudioBackend& backend = Audio::Backend();
    if (!m_paused && m_voice != 0 && backend.IsActive(m_voice)) {
        return true;
    }
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](const OneShot& shot) { return !shot.paused && backend.IsActive(shot.voice); });
}

float AudioSource::time() const { return m_voice != 0 ? Audio::Backend().Position(m_voice) : 0.0f; }

void AudioSource::PruneOneShots() {
    const AudioBackend& backend = Audio::Backend();
    std::erase_if(m_oneShots, [&](const OneShot& shot) { return !backend.IsActive(shot.voice); });
}

} // namespace eng
