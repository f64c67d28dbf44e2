/*
 * Plays no sound, but gives each Play a voice with its own clock, so play state and position
 * follow unscaled game time. Calls on a voice look it up by id, and an id that is gone is ignored
 * or reads as inactive. Each Play is also added to a record that outlasts the voice and stays
 * until ClearPlays. Loading a clip needs only the file's length and format.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/VoiceMap.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace eng {

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::filesystem::path& path) {
    const AudioFileProbe probe = ProbeAudioFile(path);
    const std::string name = path.stem().string();
    if (!probe.found) {
        Log::Error("audio clip " + path.string() + ": " + probe.error);
        return nullptr;
    }
    if (probe.info) {
        return std::make_shared<AudioClip>(name, path, probe.info->length, probe.info->channels,
                                           probe.info->frequency);
    }
    // A file that claims to be WAV or Ogg but does not parse is refused, while an unknown format
    // passes and gets the default length.
    if (probe.format != AudioFileFormat::Unknown) {
        Log::Error("audio clip " + path.string() + ": " + probe.error);
        return nullptr;
    }
    // Other formats are the real backend's to decode; headless runs only need a length.
    return std::make_shared<AudioClip>(name, path, DEFAULT_CLIP_LENGTH, DEFAULT_CHANNELS, DEFAULT_FREQUENCY);
}

VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    // Voices that ended by themselves are cleared out here, so the map does not grow with each
    // finished sound.
    Reap();
    const VoiceParams p = params.Sanitized();
    const double now = Time::unscaledTime();
    const VoiceId id = NextVoiceId();
    if (p.music) {
        // One music stream: a new track replaces the one playing.
        m_voices.erase(m_musicVoice);
        // This id may outlast its voice. Ids are not reused, so erasing a stale one removes
        // nothing.
        m_musicVoice = id;
    }
    // A null clip still gets a voice and a record, with length 0 and an empty name and path.
    const double length = clip ? clip->length() : 0.0;
    // A 3 second clip at pitch 2 ends after 1.5 seconds of unscaled time.
    Voice voice{clip, p, VoiceClock(length, p.pitch, p.loop, now)};
    // SetMasterPaused reaches only the voices in the map at that moment, so one started during a
    // global pause has to be told here.
    voice.clock.SetMasterPaused(m_masterPaused, now);
    m_voices.emplace(id, std::move(voice));
    m_plays.push_back(PlayRecord{id, clip ? clip->name() : std::string(), clip ? clip->path() : std::filesystem::path(),
                                 p, now});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) { m_voices.erase(voice); }

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = FindLive(voice)) {
        v->clock.SetPaused(paused, Time::unscaledTime());
    }
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    Voice* live = FindLive(voice);
    if (live == nullptr) {
        return;
    }
    const VoiceParams p = params.Sanitized();
    // The time is read once, so the pitch and loop changes take effect at the same instant.
    const double now = Time::unscaledTime();
    Voice& v = *live;
    v.clock.SetPitch(p.pitch, now);
    v.clock.SetLoop(p.loop, now);
    // A changed music flag is stored but does not claim the music stream; only Play acts on it.
    v.params = p;
}

NullAudioBackend::Voice* NullAudioBackend::FindLive(VoiceId voice) { return FindLiveVoice(m_voices, voice); }

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const { return FindLiveVoice(m_voices, voice); }

bool NullAudioBackend::IsActive(VoiceId voice) const { return Find(voice) != nullptr; }

float NullAudioBackend::Position(VoiceId voice) const { return LiveVoicePosition(m_voices, voice); }

int NullAudioBackend::ActiveCount() const { return CountLiveVoices(m_voices); }

void NullAudioBackend::SetMasterPaused(bool paused) {
    const double now = Time::unscaledTime();
    // Kept for voices that start later, which read it in Play.
    m_masterPaused = paused;
    for (auto& [id, voice] : m_voices) {
        voice.clock.SetMasterPaused(paused, now);
    }
}

// Counts calls to Play, so stopped and replaced voices are included. LoadClip names clips by file
// stem, so a loaded tap.wav counts as "tap", together with a file of that stem in another folder.
int NullAudioBackend::PlayCount(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(m_plays.begin(), m_plays.end(), [&](const PlayRecord& r) { return r.clip == clipName; }));
}

std::optional<VoiceParams> NullAudioBackend::Params(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? std::optional<VoiceParams>(v->params) : std::nullopt;
}

// The source's and group's volumes are already multiplied into the voice's: 0.2 there with a
// global volume of 0.5 gives 0.1. Pausing is not considered, so a held voice still reports its
// volume.
float NullAudioBackend::AudibleVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr || v->params.mute) {
        return 0.0f;
    }
    return v->params.volume * m_masterVolume;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->clock.paused();
}

void NullAudioBackend::Reap() {
    // The callback is empty because a voice here holds no device resource to release.
    ReapVoices(m_voices, [](VoiceId, Voice&) {});
}

} // namespace eng
