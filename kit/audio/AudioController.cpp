/*
 * Plays sound clips through a pool of up to 16 voices and music through one looping source, and
 * keeps the mixer's volumes in step with the save store. Playback and volume code share one State.
 * Init loads the sounds, pushes the stored volumes into the mixer and only then listens to it.
 * From there a changed volume goes to the mixer and comes back through OnMixerChanged, which marks
 * the save and raises OnVolumeChanged. When the settings object is flushed, Rebuild reads the
 * volumes back from the mixer.
 */
#include "kit/audio/AudioController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "kit/audio/AudioSettings.h"
#include "kit/save/SaveStore.h"
#include "engine/core/StaticResets.h"

namespace kit {

namespace {

/// Sounds beyond this many at once replace the one that started first.
constexpr std::size_t MAX_SOUND_SOURCES = 16;

// A reusable source, free again once it stops playing. The pool holds voices by pointer, so a
// reference from FreeVoice survives growth of the vector.
struct SoundVoice {
    eng::AudioSource source;
    float clipVolume = 1.0f; ///< the volume factor it was played with
    double startedAt = 0.0;
};

struct State {
    bool hasClips = false;
    GameSounds sounds;
    eng::Connection mixerChanges; ///< mirrors the mixer's changes into the save and OnVolumeChanged
    std::vector<std::unique_ptr<SoundVoice>> voices;
    // The pointer serves only as a key and is not dereferenced.
    std::unordered_map<const eng::AudioClip*, double> lastPlayed; ///< unscaled seconds
    eng::AudioSource music;
    float musicVolume = 1.0f;
};

// Built on the first call, so it exists whatever the order in which the statics of other files are
// set up.
State& S() {
    static State state;
    return state;
}

[[nodiscard]] bool ValidType(int type) {
    return type >= 0 && type < AUDIO_TYPE_COUNT;
}

// Everything except Music maps to Sound, so callers check ValidType before they convert.
[[nodiscard]] eng::AudioGroup GroupOf(AudioType type) {
    return type == AudioType::Music ? eng::AudioGroup::Music : eng::AudioGroup::Sound;
}

[[nodiscard]] AudioType TypeOf(eng::AudioGroup group) {
    return group == eng::AudioGroup::Music ? AudioType::Music : AudioType::Sound;
}

void OnMixerChanged(eng::AudioGroup group, float volume) {
    SaveStore::MarkAsSaveIsRequired();
    AudioController::OnVolumeChanged.Invoke(TypeOf(group), volume);
}

// Prefers an idle voice, then a new one, then the oldest. The voice keeps its previous clip and
// settings, so the caller must set them all.
SoundVoice& FreeVoice() {
    State& s = S();
    for (auto& v : s.voices) {
        if (!v->source.isPlaying()) {
            return *v;
        }
    }
    if (s.voices.size() < MAX_SOUND_SOURCES) {
        s.voices.push_back(std::make_unique<SoundVoice>());
        return *s.voices.back();
    }
    // With start times 3.0, 1.5 and 2.0 the second voice is stopped and reused.
    auto oldest = std::min_element(s.voices.begin(), s.voices.end(),
                                   [](const auto& a, const auto& b) { return a->startedAt < b->startedAt; });
    (*oldest)->source.Stop();
    return **oldest;
}

void Rebuild(AudioSettings& settings) {
    // Cleared first, so each flush leaves exactly one entry per type and drops stored entries of
    // unknown types.
    settings.VolumeDatas.clear();
    for (int t = 0; t < AUDIO_TYPE_COUNT; ++t) {
        const auto type = static_cast<AudioType>(t);
        settings.VolumeDatas.push_back({type, AudioController::GetVolume(type)});
    }
}

void LoadVolumes() {
    if (!SaveStore::IsLoaded()) {
        eng::Log::Warning("AudioController: the save store is not started; the volumes will not be kept");
        return;
    }
    AudioSettings* settings = SaveStore::GetSaveObject<AudioSettings>(AudioSettings::SAVE_NAME);
    if (settings == nullptr) {
        return;
    }
    for (const VolumeData& d : settings->VolumeDatas) {
        const int type = static_cast<int>(d.AudioType);
        // A bad entry is skipped alone and the others still apply. NaN must be caught here because
        // clamp would let it through.
        if (!ValidType(type) || !std::isfinite(d.Volume)) {
            eng::Log::Warning("AudioController: stored volume entry of type " + std::to_string(type) + " ignored");
            continue;
        }
        eng::AudioMixer::SetVolume(GroupOf(d.AudioType), std::clamp(d.Volume, 0.0f, 1.0f));
    }
    settings->rebuild = &Rebuild;
}

} // namespace

void AudioController::Init() {
    State& s = S();
    s.sounds = GameSounds::Load();
    s.hasClips = true;
    // On a second Init the old connection would report the loading of stored volumes as changes,
    // marking the save and calling listeners.
    s.mixerChanges.Disconnect();
    LoadVolumes(); // entries the save lacks keep the mixer's value
    s.mixerChanges = eng::AudioMixer::OnVolumeChanged.Connect(&OnMixerChanged);
}

bool AudioController::HasClips() {
    return S().hasClips;
}

const GameSounds& AudioController::Sounds() {
    return S().sounds;
}

void AudioController::PlaySound(const std::shared_ptr<eng::AudioClip>& clip, float volumeMultiplier, float pitch,
                                float minDelay) {
    if (clip == nullptr) {
        return;
    }
    State& s = S();
    const double now = eng::Time::unscaledTime();
    if (minDelay > 0.0f) {
        auto it = s.lastPlayed.find(clip.get());
        // With minDelay 0.1 and a start at 5.00, a call at 5.05 is dropped without updating the
        // time, so one at 5.11 plays.
        if (it != s.lastPlayed.end() && now - it->second < minDelay) {
            return;
        }
    }
    // Recorded even without a minimum delay, so a later call that has one counts from this start.
    s.lastPlayed[clip.get()] = now;
    SoundVoice& voice = FreeVoice();
    voice.clipVolume = std::max(0.0f, volumeMultiplier);
    voice.startedAt = now;
    voice.source.SetClip(clip);
    voice.source.SetVolume(voice.clipVolume); // the mixer's sound volume scales it
    voice.source.SetPitch(pitch);
    voice.source.Play();
}

void AudioController::PlaySound(std::string_view name, float volumeMultiplier, float pitch, float minDelay) {
    GameSounds::Clip clip = S().sounds.Get(name);
    if (clip == nullptr) {
        eng::Log::Warning("AudioController: no sound '" + std::string(name) + "' in the sound set");
        return;
    }
    PlaySound(clip, volumeMultiplier, pitch, minDelay);
}

void AudioController::PlayButtonSound() {
    PlaySound(S().sounds.buttonSound, 1.0f, 1.0f, 0.0f);
}

float AudioController::GetVolume(AudioType type) {
    return ValidType(static_cast<int>(type)) ? eng::AudioMixer::Volume(GroupOf(type)) : 1.0f;
}

void AudioController::SetVolume(AudioType type, float volume) {
    const int t = static_cast<int>(type);
    // Only NaN is refused; infinities pass and are clamped to 0 or 1.
    if (!ValidType(t) || std::isnan(volume)) {
        eng::Log::Error("AudioController: SetVolume refused for type " + std::to_string(t));
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    // An unchanged volume skips the mixer, yet the save mark and the event still follow. Asking
    // for 1.5 at volume 1 clamps to 1 and ends here.
    if (volume == GetVolume(type)) {
        SaveStore::MarkAsSaveIsRequired();
        OnVolumeChanged.Invoke(type, volume);
        return;
    }
    if (!S().mixerChanges.Connected()) {
        // Before Init nothing mirrors the mixer: report here.
        eng::AudioMixer::SetVolume(GroupOf(type), volume);
        OnMixerChanged(GroupOf(type), volume);
        return;
    }
    // The connection made in Init calls OnMixerChanged for this change; calling it here too would
    // report it twice.
    eng::AudioMixer::SetVolume(GroupOf(type), volume);
}

void AudioController::PlayMusic(const std::shared_ptr<eng::AudioClip>& clip, float volumeMultiplier) {
    State& s = S();
    // A missing clip leaves the current track and its volume factor untouched.
    if (clip == nullptr) {
        eng::Log::Warning("AudioController: no music clip to play");
        return;
    }
    s.musicVolume = std::max(0.0f, volumeMultiplier);
    s.music.SetMusic(true);
    s.music.SetLoop(true);
    s.music.SetClip(clip);
    s.music.SetVolume(s.musicVolume); // the mixer's music volume scales it
    s.music.Play();
}

void AudioController::StopMusic() {
    S().music.Stop();
}

const eng::AudioSource& AudioController::MusicSource() {
    return S().music;
}

void AudioController::Reset() {
    State& s = S();
    s.voices.clear();
    s.music.Stop();
    s.music.SetClip(nullptr);
    s.lastPlayed.clear();
    // Disconnected before the mixer is reset, so the return to its initial volumes neither marks
    // the save nor reaches listeners.
    s.mixerChanges.Disconnect();
    eng::AudioMixer::Reset();
    s.sounds = {};
    s.hasClips = false;
    s.musicVolume = 1.0f;
    OnVolumeChanged.Clear();
}

} // namespace kit

namespace {
// Hands Reset to the static resets in their kit layer.
const eng::StaticResetEntry s_staticReset("kit::AudioController", &kit::AudioController::Reset, eng::StaticResets::Layer::Kit);
} // namespace
