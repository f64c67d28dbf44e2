/*
 * Plays voices through SDL_mixer while a VoiceClock per voice decides where it is and when it has
 * ended. Play registers a voice and ApplyPause starts it once nothing holds it paused, either on a
 * free channel or on the single music stream. A voice that cannot sound still runs on its clock,
 * so callers see the same timing. Channels are reused, so channelOwner is checked before a voice
 * touches its channel. Ended voices stay in the map, hidden by Find, until the next Play reaps
 * them.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Resample.h"
#include "engine/audio/VoiceClock.h"
#include "engine/audio/VoiceMap.h"
#include "engine/audio/sdl/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Pitches closer than this count as equal, which avoids building a new buffer or restarting a
// channel for rounding noise.
constexpr double PITCH_EPSILON = 1e-4;

const MixerApi& Mix() { return MixerLibrary::Api(); }

/// Full volume on the side panned to, falling off linearly on the other.
void SetPan(int channel, float pan) {
    // A pan of 0.5 gives left 128 and right 255. Pan must lie within -1 to 1, since a negative
    // result would wrap in the cast to a byte.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix().SetPanning(channel, left, right); // 255, 255 removes the effect
}

// A volume of 0.25 gives 32. The clamp also keeps negative values out, which SDL_mixer takes as a
// request to report the volume and not set it.
int MixVolume(float volume) { return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, 128); }

std::string MixError() { return SDL_GetError(); }

/// A buffer built for one voice; freeing the chunk halts any channel still playing it.
struct OwnedChunk {
    // The chunk points into this memory and holds no copy, so the vector must not change or go
    // away while the chunk exists. The destructor body frees the chunk before the vector is
    // destroyed.
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    // Lets Reap ask whether this buffer is still sounding after its voice has gone.
    int channel = -1;
    OwnedChunk() = default;
    // A copy would free the same chunk twice.
    OwnedChunk(const OwnedChunk&) = delete;
    OwnedChunk& operator=(const OwnedChunk&) = delete;
    ~OwnedChunk() {
        if (chunk != nullptr) {
            Mix().FreeChunk(chunk);
        }
    }
};

struct Voice {
    Voice(std::shared_ptr<const AudioClip> c, const VoiceParams& p, double now)
        : clip(std::move(c)), params(p), clock(clip ? clip->length() : 0.0, p.pitch, p.loop, now) {}

    // Must stay declared before clock, whose initializer reads this member after the argument was
    // moved into it. Without a clip the length is 0, so a non-looping voice ends at once.
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    VoiceClock clock;
    int channel = -1;
    // Null while the voice plays the shared decoded chunk.
    std::unique_ptr<OwnedChunk> owned;
    bool pendingStart = true; ///< no sound started yet (paused at Play, or restarting)
};

/// Whether SDL itself can open the output device: where it cannot, SDL_mixer and its decoders' libraries
/// are never loaded. Leaves the audio subsystem started when it can.
bool DeviceOpens() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SdlAudioBackend::FREQUENCY;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = SdlAudioBackend::CHUNK_FRAMES;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // The reason is copied out and set again because shutting the subsystem down may change
        // SDL's error text, which Create logs afterwards.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetError("%s", reason.c_str());
        return false;
    }
    SDL_CloseAudioDevice(device);
    return true;
}


} // namespace

struct SdlAudioBackend::Impl {
    int frequency = FREQUENCY;
    int deviceChannels = 2;
    std::unordered_map<std::string, Mix_Chunk*> decoded; ///< nullptr for a file that failed
    std::unordered_map<std::string, Mix_Music*> streams; ///< nullptr for a file that failed
    std::unordered_map<VoiceId, Voice> voices;
    // The voice that last started on each channel, 0 for none. A voice can keep the number of a
    // channel that fell silent and was given to another, and this table stops it from changing the
    // other's sound.
    std::vector<VoiceId> channelOwner = std::vector<VoiceId>(CHANNEL_COUNT, 0);
    // Freeing such a buffer early would halt its channel and cut off the end of the sound.
    std::vector<std::unique_ptr<OwnedChunk>> tails; ///< buffers of ended voices, still sounding
    VoiceId musicVoice = 0;
    float masterVolume = 1.0f;
    bool masterPaused = false;
    bool warnedBusy = false;

    ~Impl();
    [[nodiscard]] Voice* Find(VoiceId id);
    Mix_Chunk* Decoded(const AudioClip& clip);
    Mix_Music* Stream(const AudioClip& clip);
    [[nodiscard]] bool Running(const Voice& v) const { return !v.clock.paused() && !masterPaused; }
    [[nodiscard]] int Volume(const Voice& v) const { return v.params.mute ? 0 : MixVolume(v.params.volume * masterVolume); }
    int FreeChannel() const;
    void Start(VoiceId id, Voice& v);
    void StartChunk(VoiceId id, Voice& v, double position);
    void StartMusic(VoiceId id, Voice& v, double position);
    void Halt(VoiceId id, Voice& v);
    void ApplyMix(VoiceId id, const Voice& v);
    void ApplyPause(VoiceId id, Voice& v);
    void Release(VoiceId id, Voice& v);
    void Reap();
};

// The order matters: playback stops first, then the voices' own buffers and the cached files are
// freed while the mixer is still open. Left to member destruction, voices and tails would free
// their chunks only after the mixer had closed.
SdlAudioBackend::Impl::~Impl() {
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    voices.clear();
    tails.clear();
    for (auto& [path, chunk] : decoded) {
        if (chunk != nullptr) {
            Mix().FreeChunk(chunk);
        }
    }
    for (auto& [path, music] : streams) {
        if (music != nullptr) {
            Mix().FreeMusic(music);
        }
    }
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Voice* SdlAudioBackend::Impl::Find(VoiceId id) {
    return FindLiveVoice(voices, id);
}

// The cache owns the chunk until the backend is destroyed, and voices only borrow it. A failed
// decode is cached as null, so a bad file is read and logged once.
Mix_Chunk* SdlAudioBackend::Impl::Decoded(const AudioClip& clip) {
    if (clip.path().empty()) {
        return nullptr;
    }
    const std::string key = clip.path().string();
    if (auto it = decoded.find(key); it != decoded.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(key.c_str(), "rb"), 1);
    if (chunk == nullptr) {
        Log::Error("audio clip " + key + ": cannot decode: " + MixError());
    }
    decoded.emplace(key, chunk);
    return chunk;
}

Mix_Music* SdlAudioBackend::Impl::Stream(const AudioClip& clip) {
    if (clip.path().empty()) {
        return nullptr;
    }
    const std::string key = clip.path().string();
    if (auto it = streams.find(key); it != streams.end()) {
        return it->second;
    }
    Mix_Music* music = Mix().LoadMUS(key.c_str());
    if (music == nullptr) {
        Log::Error("audio clip " + key + ": cannot stream: " + MixError());
    }
    streams.emplace(key, music);
    return music;
}

int SdlAudioBackend::Impl::FreeChannel() const {
    // Only this thread starts channels, so a free one stays free until we use it.
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        // A paused channel still counts as playing, so a paused voice keeps its channel.
        if (Mix().Playing(ch) == 0) {
            return ch;
        }
    }
    return -1;
}

// The pending flag is cleared whatever the outcome, so a voice that fails to start is not tried
// again at every pause change.
void SdlAudioBackend::Impl::Start(VoiceId id, Voice& v) {
    v.pendingStart = false;
    if (!v.clip) {
        return;
    }
    const double position = v.clock.Position(Time::unscaledTime());
    if (v.params.music) {
        StartMusic(id, v, position);
    } else {
        StartChunk(id, v, position);
    }
}

void SdlAudioBackend::Impl::StartChunk(VoiceId id, Voice& v, double position) {
    Mix_Chunk* base = Decoded(*v.clip);
    if (base == nullptr) {
        return; // logged once; the voice runs silent on its clock
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(base->abuf);
    // The mixer has converted the file to the device format, so the device's channel count
    // applies: 176400 bytes in stereo are 44100 frames.
    const std::size_t frames = base->alen / (sizeof(std::int16_t) * static_cast<std::size_t>(deviceChannels));
    const auto startFrame = static_cast<std::size_t>(std::llround(position * frequency));
    if (frames == 0 || startFrame >= frames) {
        return;
    }
    Mix_Chunk* play = base;
    std::unique_ptr<OwnedChunk> owned;
    // An untouched clip from its first frame plays the cached chunk, which several channels can
    // share. Anything else needs samples of its own: 0.5 s in at 44100 Hz starts at frame 22050.
    if (std::abs(v.params.pitch - 1.0) > PITCH_EPSILON || startFrame > 0) {
        owned = std::make_unique<OwnedChunk>();
        owned->samples = ResampleS16(samples, frames, deviceChannels, v.params.pitch, startFrame, v.params.loop);
        owned->chunk = Mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(owned->samples.data()),
                                         static_cast<Uint32>(owned->samples.size() * sizeof(std::int16_t)));
        if (owned->chunk == nullptr) {
            Log::Error("audio: cannot build a buffer for " + v.clip->name() + ": " + MixError());
            return;
        }
        play = owned->chunk;
    }
    const int ch = FreeChannel();
    // The voice stays silent from here on, even when a channel frees later, unless SetParams
    // restarts it. The warning is given once per backend.
    if (ch < 0) {
        if (!warnedBusy) {
            warnedBusy = true;
            Log::Warning("audio: every mixer channel is busy; sounds are dropped until one frees");
        }
        return;
    }
    // Volume and pan are set before the start so that the first samples already use them.
    Mix().Volume(ch, Volume(v));
    SetPan(ch, v.params.pan);
    if (Mix().PlayChannelTimed(ch, play, v.params.loop ? -1 : 0, -1) < 0) {
        Log::Error("audio: cannot play " + v.clip->name() + ": " + MixError());
        return;
    }
    // Ownership is recorded only after a successful start; on the earlier returns the voice keeps
    // channel -1 and the new buffer is freed.
    channelOwner[static_cast<std::size_t>(ch)] = id;
    v.channel = ch;
    if (owned) {
        owned->channel = ch;
    }
    // The voice must hold the buffer for as long as the channel reads from it.
    v.owned = std::move(owned);
}

void SdlAudioBackend::Impl::StartMusic(VoiceId id, Voice& v, double position) {
    Mix_Music* music = Stream(*v.clip);
    if (music == nullptr) {
        return;
    }
    Mix().VolumeMusic(Volume(v));
    if (Mix().PlayMusic(music, v.params.loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play music " + v.clip->name() + ": " + MixError());
        return;
    }
    // Seeking acts on the music already playing, so it comes after PlayMusic. If it fails, the
    // clock still keeps the position it had.
    if (position > 0.0 && Mix().SetMusicPosition(position) < 0) {
        Log::Warning("audio: music " + v.clip->name() + " cannot seek; it restarts from the beginning");
    }
    musicVoice = id;
}

// Silences the voice but leaves its clock and map entry alone, which lets SetParams halt a voice
// and start it again where it was.
void SdlAudioBackend::Impl::Halt(VoiceId id, Voice& v) {
    if (v.channel >= 0 && channelOwner[static_cast<std::size_t>(v.channel)] == id) {
        Mix().HaltChannel(v.channel);
        channelOwner[static_cast<std::size_t>(v.channel)] = 0;
    }
    v.channel = -1;
    v.owned.reset();
    if (v.params.music && musicVoice == id) {
        Mix().HaltMusic();
        musicVoice = 0;
    }
}

void SdlAudioBackend::Impl::ApplyMix(VoiceId id, const Voice& v) {
    if (v.params.music) {
        if (musicVoice == id) {
            Mix().VolumeMusic(Volume(v));
        }
    } else if (v.channel >= 0 && channelOwner[static_cast<std::size_t>(v.channel)] == id) {
        Mix().Volume(v.channel, Volume(v));
        SetPan(v.channel, v.params.pan);
    }
}

// Expects the clock's pause state and masterPaused to be updated already. A pending voice starts
// here on its first chance to run; one already started is only paused or resumed.
void SdlAudioBackend::Impl::ApplyPause(VoiceId id, Voice& v) {
    const bool run = Running(v);
    if (v.pendingStart) {
        if (run) {
            Start(id, v);
        }
        return;
    }
    if (v.params.music) {
        if (musicVoice == id) {
            run ? Mix().ResumeMusic() : Mix().PauseMusic();
        }
    } else if (v.channel >= 0 && channelOwner[static_cast<std::size_t>(v.channel)] == id) {
        run ? Mix().Resume(v.channel) : Mix().Pause(v.channel);
    }
}

void SdlAudioBackend::Impl::Release(VoiceId id, Voice& v) {
    // The clock ended the voice; the device may still be playing its last samples.
    if (v.channel >= 0 && channelOwner[static_cast<std::size_t>(v.channel)] == id) {
        channelOwner[static_cast<std::size_t>(v.channel)] = 0;
    }
    // Moved and not freed, so the channel can play out what the clock says is over.
    if (v.owned) {
        tails.push_back(std::move(v.owned));
    }
    if (musicVoice == id) {
        musicVoice = 0;
    }
}

void SdlAudioBackend::Impl::Reap() {
    ReapVoices(voices, [this](VoiceId id, Voice& v) { Release(id, v); });
    // A tail goes once its channel is silent or plays another chunk, which means the channel was
    // reused.
    std::erase_if(tails, [](const std::unique_ptr<OwnedChunk>& t) {
        return Mix().Playing(t->channel) == 0 || Mix().GetChunk(t->channel) != t->chunk;
    });
}

// Each fallback undoes what was started before it. Once Impl exists, its destructor closes the
// mixer and the audio subsystem.
std::unique_ptr<AudioBackend> SdlAudioBackend::Create() {
    if (!DeviceOpens()) {
        Log::Warning(std::string("audio: the device could not open (") + SDL_GetError() + "); using the null backend");
        return std::make_unique<NullAudioBackend>();
    }
    std::string missing;
    if (MixerLibrary::Get(missing) == nullptr) {
        Log::Error("audio: " + missing + "; using the null backend");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioBackend>();
    }
    // Decoders are checked once the device is open, so a failed open logs one warning only.
    const int decoders = Mix().Init(MIX_INIT_OGG);
    if (Mix().OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, CHUNK_FRAMES, nullptr, 0) != 0) {
        Log::Warning("audio: the device could not open (" + MixError() + "); using the null backend");
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioBackend>();
    }
    // Not fatal, as other formats can still play.
    if ((decoders & MIX_INIT_OGG) == 0) {
        Log::Warning("audio: no Ogg decoder (" + MixError() + ")");
    }
    Mix().AllocateChannels(CHANNEL_COUNT);
    auto impl = std::make_unique<Impl>();
    Uint16 format = 0;
    // Offsets and clip lengths are worked out from the values reported here, not from the ones
    // asked for.
    Mix().QuerySpec(&impl->frequency, &format, &impl->deviceChannels);
    Log::Info("audio: device open at " + std::to_string(impl->frequency) + " Hz, " +
              std::to_string(impl->deviceChannels) + " channels");
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend(std::move(impl)));
}

void InstallAudio(bool withDevice) {
    Audio::SetBackend(withDevice ? SdlAudioBackend::Create() : nullptr);
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defined here because Impl must be complete where unique_ptr deletes it.
SdlAudioBackend::~SdlAudioBackend() = default;

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::filesystem::path& path) {
    const AudioFileProbe probe = ProbeAudioFile(path);
    const std::string name = path.stem().string();
    // A known format with unreadable details is refused; an unknown one goes on to a trial decode.
    if (!probe.found || (!probe.info && probe.format != AudioFileFormat::Unknown)) {
        Log::Error("audio clip " + path.string() + ": " + probe.error);
        return nullptr;
    }
    if (probe.info) {
        return std::make_shared<AudioClip>(name, path, probe.info->length, probe.info->channels,
                                           probe.info->frequency);
    }
    // Another format the mixer may know: decode it now to learn its length.
    const AudioClip pending(name, path, 0.0f, 0, 0);
    // Decoded uses only the path, so this clip needs no real length. The chunk stays cached for
    // the first Play.
    Mix_Chunk* chunk = m_impl->Decoded(pending);
    if (chunk == nullptr) {
        return nullptr;
    }
    // 352800 bytes in stereo are 88200 frames, or 2 s at 44100 Hz.
    const double frames = chunk->alen / (sizeof(std::int16_t) * static_cast<double>(m_impl->deviceChannels));
    return std::make_shared<AudioClip>(name, path, static_cast<float>(frames / m_impl->frequency),
                                       m_impl->deviceChannels, m_impl->frequency);
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    m_impl->Reap();
    VoiceParams p = params.Sanitized();
    if (p.music) {
        p.pitch = 1.0f; // the music stream cannot change speed
        const VoiceId previous = m_impl->musicVoice;
        // The old track stops even if the new one then cannot play or has to wait for the global
        // pause to end.
        if (Voice* old = m_impl->Find(previous)) {
            m_impl->Halt(previous, *old);
        }
        m_impl->voices.erase(previous);
        m_impl->musicVoice = 0;
    }
    const double now = Time::unscaledTime();
    const VoiceId id = NextVoiceId();
    Voice& v = m_impl->voices.try_emplace(id, clip, p, now).first->second;
    // A new clock starts unpaused, so it must be told of a global pause before it could advance.
    v.clock.SetMasterPaused(m_impl->masterPaused, now);
    m_impl->ApplyPause(id, v);
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    // Looks in the map directly and not through Find, so a voice whose clock has ended can still
    // have its last samples cut.
    auto it = m_impl->voices.find(voice);
    if (it == m_impl->voices.end()) {
        return;
    }
    m_impl->Halt(voice, it->second);
    m_impl->voices.erase(it);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = m_impl->Find(voice)) {
        v->clock.SetPaused(paused, Time::unscaledTime());
        m_impl->ApplyPause(voice, *v);
    }
}

void SdlAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    Voice* v = m_impl->Find(voice);
    if (v == nullptr) {
        return;
    }
    VoiceParams p = params.Sanitized();
    // A voice cannot move between a channel and the music stream.
    p.music = v->params.music;
    if (p.music) {
        p.pitch = 1.0f;
    }
    // Compared before the stored parameters are replaced below.
    const bool restart = p.loop != v->params.loop || std::abs(p.pitch - v->params.pitch) > PITCH_EPSILON;
    const double now = Time::unscaledTime();
    // The clock folds first, so a restart picks up the right place: after 2 s at pitch 1, a change
    // to pitch 2 starts the new buffer at 2 s into the clip.
    v->clock.SetPitch(p.pitch, now);
    v->clock.SetLoop(p.loop, now);
    if (restart && !v->pendingStart) {
        // A channel's speed and loop are fixed when it starts: play on from where the clock is.
        m_impl->Halt(voice, *v);
        v->params = p;
        // If the voice is paused, the restart waits until it is resumed.
        v->pendingStart = true;
        m_impl->ApplyPause(voice, *v);
        return;
    }
    v->params = p;
    m_impl->ApplyMix(voice, *v);
}

// Goes by the clock, so a voice that got no channel is active until its clip would have ended.
bool SdlAudioBackend::IsActive(VoiceId voice) const { return m_impl->Find(voice) != nullptr; }

float SdlAudioBackend::Position(VoiceId voice) const { return LiveVoicePosition(m_impl->voices, voice); }

int SdlAudioBackend::ActiveCount() const { return CountLiveVoices(m_impl->voices); }

void SdlAudioBackend::SetMasterVolume(float volume) {
    m_impl->masterVolume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, v] : m_impl->voices) {
        m_impl->ApplyMix(id, v);
    }
}

void SdlAudioBackend::SetMasterPaused(bool paused) {
    const double now = Time::unscaledTime();
    // Set before the loop because ApplyPause reads it to decide whether a voice runs. The same
    // reading of the clock serves every voice.
    m_impl->masterPaused = paused;
    for (auto& [id, v] : m_impl->voices) {
        v.clock.SetMasterPaused(paused, now);
        m_impl->ApplyPause(id, v);
    }
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    const Voice* v = m_impl->Find(voice);
    return v != nullptr ? v->channel : -1;
}

// The stored id can belong to a track that has ended but is not yet reaped, and Find filters that
// out.
VoiceId SdlAudioBackend::MusicVoice() const { return m_impl->Find(m_impl->musicVoice) ? m_impl->musicVoice : 0; }

} // namespace eng
