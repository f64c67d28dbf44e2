/*
 * Fills the clip databases from scene JSON and ties the audio settings to the preference store.
 * Awake puts the module's own listener in place, finds the two controllers and then applies the
 * stored switches; from there a mixer callback writes volume changes back. Each frame the listener
 * is moved to the followed node. The database lookups work on the loaded list alone and do not
 * depend on the controllers.
 */
#include "framework/modules/audio/AudioModule.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace BrineFramework {
namespace {

using Json = eng::json::Json;

// A malformed entry fails the load, while a clip that cannot be loaded only gives a warning. A
// missing clip list is accepted and leaves the database empty.
void LoadDatabase(const Json& j, AudioDatabase& database, eng::LoadContext& ctx) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        ctx.Fail("every database needs a name");
        return;
    }
    database.name = j["name"].get<std::string>();
    if (const auto output = j.find("output"); output != j.end() && output->is_string()) {
        database.outputAudioMixerGroup = output->get<std::string>();
    }
    const auto clips = j.find("clips");
    if (clips == j.end()) {
        return;
    }
    if (!clips->is_array()) {
        ctx.Fail("database " + database.name + ": clips is a list of asset paths");
        return;
    }
    for (const auto& path : *clips) {
        if (!path.is_string()) {
            ctx.Fail("database " + database.name + ": clips are asset paths");
            return;
        }
        // Skipped clips leave no gap, so indexes count loaded clips: if the second of three paths
        // fails, index 1 is the third path's clip.
        if (auto clip = eng::Audio::LoadClipAsset(path.get<std::string>())) {
            database.clips.push_back(std::move(clip));
        } else {
            ctx.Warn("database " + database.name + ": clip " + path.get<std::string>() + " could not be loaded");
        }
    }
}

void LoadModule(AudioModule& module, const Json& j, eng::LoadContext& ctx) {
    const auto databases = j.find("databases");
    if (databases == j.end()) {
        return;
    }
    if (!databases->is_array()) {
        ctx.Fail("databases is a list");
        return;
    }
    for (const auto& entry : *databases) {
        AudioDatabase database;
        LoadDatabase(entry, database, ctx);
        // The failed database is not added; those read before it are already in the module.
        if (ctx.failed()) {
            return;
        }
        module.databases.push_back(std::move(database));
    }
}

} // namespace

void AudioModule::Awake() {
    // The search must come before the module's own listener is created, or it could find and
    // destroy that one. The component is destroyed, not its node.
    if (SceneAudioListener* existing = eng::SceneManager::FindObjectOfType<SceneAudioListener>()) {
        eng::Destroy(existing);
    }
    eng::Node* listenerNode = eng::Node::Create("Listener", node());
    m_listener = listenerNode->AddComponent<SceneAudioListener>();
    m_bgm = node()->GetComponentInChildren<BGMController>();
    m_sfx = node()->GetComponentInChildren<SFXController>();
    // Needs the controllers found just above: without them the stored volumes are not applied and
    // an error is logged for each.
    InitVibrateAndMusicSound();
}

void AudioModule::Update() {
    eng::Node* follow = m_listenerTrans.Get();
    SceneAudioListener* listener = m_listener.Get();
    if (follow != nullptr && listener != nullptr) {
        listener->node()->transform().SetPosition(follow->transform().position());
    }
}

void AudioModule::InitVibrateAndMusicSound() {
    // Only a stored 1 means on; any other number turns vibration off.
    m_bVibrate = eng::PlayerPrefs::GetInt(VIBRATE_KEY, 1) == 1;
    if (BGMController* bgm = BGM()) {
        bgm->SetVolume(static_cast<float>(eng::PlayerPrefs::GetInt(MUSIC_KEY, 1)));
    } else {
        eng::Log::Error("AudioModule: no BGMController among the module's children");
    }
    if (SFXController* sfx = SFX()) {
        sfx->SetVolume(static_cast<float>(eng::PlayerPrefs::GetInt(SOUND_KEY, 1)));
    } else {
        eng::Log::Error("AudioModule: no SFXController among the module's children");
    }
    // Connected after the stored volumes are applied, so the reads above are not written straight
    // back. Only on or off is kept: a volume of 0.3 is saved as 1, and the next start reads that
    // as full volume. Groups other than Music share the sound switch.
    m_mixerChanges = eng::AudioMixer::OnVolumeChanged.Connect([](eng::AudioGroup group, float volume) {
        eng::PlayerPrefs::SetInt(group == eng::AudioGroup::Music ? MUSIC_KEY : SOUND_KEY, volume > 0.0f ? 1 : 0);
    });
}

// The result points into the databases list, so it must not be kept across a change to that list.
const AudioDatabase* AudioModule::FindDatabase(std::string_view name) const {
    for (const AudioDatabase& database : databases) {
        if (database.name == name) {
            return &database;
        }
    }
    return nullptr;
}

std::shared_ptr<eng::AudioClip> AudioModule::FromDatabase(std::string_view databaseName,
                                                          std::string_view clipName) const {
    const AudioDatabase* database = FindDatabase(databaseName);
    return database != nullptr ? (*database)[clipName] : nullptr;
}

std::shared_ptr<eng::AudioClip> AudioModule::FromDatabase(std::string_view databaseName, std::string_view clipName,
                                                          std::string& mixerGroup) const {
    const AudioDatabase* database = FindDatabase(databaseName);
    // Written on every call, so a group left from an earlier lookup does not survive. It is filled
    // even when the database exists but the clip does not.
    mixerGroup = database != nullptr ? database->outputAudioMixerGroup : std::string();
    return database != nullptr ? (*database)[clipName] : nullptr;
}

void AudioModule::Register() {
    // LoadModule is passed along as the reader of the module's JSON; the types below are the ones
    // the module finds or creates.
    eng::RegisterComponent<AudioModule>("AudioModule", &LoadModule);
    BGMController::Register();
    SFXController::Register();
    SceneAudioListener::Register();
    eng::AudioSourceComponent::Register();
}

void SceneAudioListener::Register() {
    eng::RegisterComponent<SceneAudioListener>(TYPE_NAME);
}

} // namespace BrineFramework
