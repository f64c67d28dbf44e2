/*
 * Ties an audio source to the scene: its settings are loaded from and saved to JSON fields, and
 * the component's enable, disable and destroy calls start and stop it. Loading goes through the
 * setters, so values from a file get the same clamping and NaN checks as calls from code. A field
 * of the wrong kind costs a warning and leaves that setting as it was, while the others still
 * load.
 */
#include "engine/audio/AudioSourceComponent.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

/// Reads a field when present; a wrong kind is reported and the current value kept.
template <typename T, typename Set>
void ReadField(const Json& json, const char* key, LoadContext& ctx, Set set) {
    const auto it = json.find(key);
    if (it == json.end()) {
        return;
    }
    // For bool only true and false fit; for other types any JSON number does, so the integer in
    // "volume":1 is accepted for a float.
    const bool fits = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number();
    if (!fits) {
        ctx.Warn(std::string("field ") + key + " is not a " + (std::is_same_v<T, bool> ? "bool" : "number"));
        return;
    }
    set(it->template get<T>());
}

void LoadFields(AudioSourceComponent& c, const Json& json, LoadContext& ctx) {
    AudioSource& s = c.source();
    // A missing or null clip is no error: the source keeps the clip it has.
    if (const auto it = json.find("clip"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) {
            ctx.Warn("field clip is not an asset path");
        } else if (auto clip = Audio::LoadClipAsset(it->get<std::string>())) {
            s.SetClip(std::move(clip));
        } else {
            ctx.Warn("clip " + it->get<std::string>() + " could not be loaded");
        }
    }
    ReadField<float>(json, "volume", ctx, [&](float v) { s.SetVolume(v); });
    ReadField<float>(json, "pitch", ctx, [&](float v) { s.SetPitch(v); });
    ReadField<bool>(json, "loop", ctx, [&](bool v) { s.SetLoop(v); });
    ReadField<bool>(json, "mute", ctx, [&](bool v) { s.SetMute(v); });
    // The mixer group has no field of its own; it follows from this one, true giving Music and
    // false Sound.
    ReadField<bool>(json, "music", ctx, [&](bool v) { s.SetMusic(v); });
    ReadField<float>(json, "panStereo", ctx, [&](float v) { s.SetPanStereo(v); });
    ReadField<bool>(json, "playOnAwake", ctx, [&](bool v) { c.SetPlayOnAwake(v); });
}

void SaveFields(const AudioSourceComponent& c, Json& json, SaveContext&) {
    const AudioSource& s = c.source();
    if (s.clip()) {
        // A clip without an asset path could not be found again on load, so the key is left out
        // and the other fields are still written.
        if (const auto asset = Audio::AssetPathOf(*s.clip())) {
            json["clip"] = *asset;
        } else {
            Log::Warning("AudioSource on " + (c.node() != nullptr ? c.node()->name() : std::string("?")) + ": clip " +
                         s.clip()->name() + " is not an asset and is not written");
        }
    }
    // Written even at their default values, so a saved scene does not depend on the defaults in
    // the code.
    json["volume"] = s.volume();
    json["pitch"] = s.pitch();
    json["loop"] = s.loop();
    json["mute"] = s.mute();
    json["music"] = s.music();
    json["panStereo"] = s.panStereo();
    json["playOnAwake"] = c.playOnAwake();
}

} // namespace

AudioSourceComponent::AudioSourceComponent(const AudioSourceComponent& other)
    : Component(other), m_playOnAwake(other.m_playOnAwake) {
    // The source cannot be copied, so the new component builds its own, which attaches itself to
    // the mixer, and then takes over the settings.
    m_source.CopySettingsFrom(other.m_source);
}

bool AudioSourceComponent::Register() {
    return RegisterComponent<AudioSourceComponent>(TYPE_NAME, &LoadFields, &SaveFields);
}

void AudioSourceComponent::OnEnable() {
    if (m_playOnAwake && m_source.clip()) {
        m_source.Play();
    }
}

// Stop also drops the one-shots and clears the pause, so enabling again starts the clip from its
// beginning.
void AudioSourceComponent::OnDisable() { m_source.Stop(); }

void AudioSourceComponent::OnDestroy() { m_source.Stop(); }

} // namespace eng
