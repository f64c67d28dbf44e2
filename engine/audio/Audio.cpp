#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace eng {
namespace {

// Trivially destructible, so still readable after the state below is destroyed.
bool s_stateDestroyed = false;

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    ~State() { s_stateDestroyed = true; }
};

State& TheState() {
    static State state;
    return state;
}

} // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = TheState();
    s.clips.clear();
    s.backend.reset(); // the old device closes before a new one opens
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    s.backend->SetMasterVolume(AudioListener::volume());
    s.backend->SetMasterPaused(AudioListener::pause());
}

AudioBackend& Audio::Backend() { return *TheState().backend; }

AudioBackend* Audio::TryBackend() { return s_stateDestroyed ? nullptr : TheState().backend.get(); }

NullAudioBackend* Audio::NullBackend() { return dynamic_cast<NullAudioBackend*>(TheState().backend.get()); }

std::shared_ptr<AudioClip> Audio::LoadClip(const std::filesystem::path& path) {
    State& s = TheState();
    const std::string key = path.lexically_normal().string();
    if (auto it = s.clips.find(key); it != s.clips.end()) {
        return it->second;
    }
    std::shared_ptr<AudioClip> clip = s.backend->LoadClip(path);
    s.clips.emplace(key, clip);
    return clip;
}

void Audio::ClearClipCache() { TheState().clips.clear(); }

} // namespace eng
