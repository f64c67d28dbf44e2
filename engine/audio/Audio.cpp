/*
 * Keeps one backend and a cache of the clips it loaded, both in a State built on first use.
 * LoadClipAsset resolves an asset path to a file and passes it to LoadClip, which asks the backend
 * once per cache key; AssetPathOf goes from clip back to asset path. The cache is emptied when the
 * backend changes, so a clip loaded by one backend is not handed out under the next.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Paths.h"

#include <string>
#include <unordered_map>
#include <utility>
#include "engine/core/StaticResets.h"

namespace eng {
namespace {

// Trivially destructible, so still readable after the state below is destroyed.
bool s_stateDestroyed = false;

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    // A destructor's body runs before the members are destroyed, so TryBackend already answers
    // nullptr while the backend itself is going down.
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
    // The pointer is never left null here, which lets Backend dereference it without a test.
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // A new backend has not heard the listener's settings, so they are sent before it plays
    // anything.
    s.backend->SetMasterVolume(AudioListener::volume());
    s.backend->SetMasterPaused(AudioListener::pause());
}

AudioBackend& Audio::Backend() { return *TheState().backend; }

AudioBackend* Audio::TryBackend() { return s_stateDestroyed ? nullptr : TheState().backend.get(); }

NullAudioBackend* Audio::NullBackend() { return dynamic_cast<NullAudioBackend*>(TheState().backend.get()); }

std::shared_ptr<AudioClip> Audio::LoadClip(const std::filesystem::path& path) {
    State& s = TheState();
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    // Different spellings of one file, such as "a/../b.ogg" and "b.ogg", should share an entry. If
    // resolving on disk fails, the path is tidied as text instead.
    const std::string key = (ec ? path.lexically_normal() : canonical).string();
    if (auto it = s.clips.find(key); it != s.clips.end()) {
        return it->second;
    }
    std::shared_ptr<AudioClip> clip = s.backend->LoadClip(path);
    // A null clip is stored too, which is what stops later calls from trying the failed file
    // again.
    s.clips.emplace(key, clip);
    return clip;
}

std::shared_ptr<AudioClip> Audio::LoadClipAsset(std::string_view assetPath) {
    const Result<std::filesystem::path> file = Assets::Locate(assetPath);
    if (!file.ok()) {
        Log::Error("audio clip " + std::string(assetPath) + ": " + file.error());
        return nullptr;
    }
    return LoadClip(file.value());
}

std::optional<std::string> Audio::AssetPathOf(const AudioClip& clip) {
    if (clip.path().empty()) {
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(Paths::AssetsRoot() / "GameRes", ec);
    const std::filesystem::path file = std::filesystem::weakly_canonical(clip.path(), ec);
    const std::filesystem::path relative = file.lexically_relative(root);
    // A file outside the root gives a relative path that starts with "..": from /g/GameRes to
    // /g/x.ogg it is "../x.ogg".
    if (ec || relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return std::string(Assets::PREFIX) + relative.generic_string();
}

void Audio::ClearClipCache() { TheState().clips.clear(); }

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::Audio clips", &eng::Audio::ClearClipCache, eng::StaticResets::Layer::Engine);
} // namespace
