/*
 * Ties a music track to the life of a scene component. Loading fills in the path and volume, Init
 * turns the path into a clip, and Activate hands the clip to the audio controller. Init has to run
 * before Activate, which does nothing while the clip is null.
 */
#include "kit/audio/MusicSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "kit/audio/AudioController.h"

namespace kit {

namespace {

using Json = nlohmann::ordered_json;

void LoadFields(MusicSource& c, const Json& json, eng::LoadContext& ctx) {
    // A missing or mistyped field leaves the component's present value as it was.
    if (auto it = json.find("clip"); it != json.end()) {
        if (it->is_string()) {
            c.SetClipPath(it->get<std::string>());
        } else {
            ctx.Warn("field clip is not an asset path");
        }
    }
    if (auto it = json.find("volume"); it != json.end()) {
        if (it->is_number()) {
            c.SetVolume(it->get<float>());
        } else {
            ctx.Warn("field volume is not a number");
        }
    }
}

void SaveFields(const MusicSource& c, Json& json, eng::SaveContext&) {
    json["clip"] = c.clipPath();
    json["volume"] = c.volume();
}

} // namespace

bool MusicSource::Register() {
    return eng::RegisterComponent<MusicSource>(TYPE_NAME, &LoadFields, &SaveFields);
}

void MusicSource::Init() {
    m_clip = m_clipPath.empty() ? nullptr : eng::Audio::LoadClipAsset(m_clipPath);
    if (m_clip == nullptr) {
        eng::Log::Warning("MusicSource: no clip at '" + m_clipPath + "'");
    }
}

void MusicSource::Activate() {
    if (m_clip != nullptr) {
        AudioController::PlayMusic(m_clip, m_volume);
        m_active = true;
    }
}

void MusicSource::Deactivate() {
    // Without this check, destroying a source that never started would stop music begun elsewhere.
    if (m_active) {
        AudioController::StopMusic();
        m_active = false;
    }
}

void MusicSource::OnDestroy() {
    Deactivate();
}

} // namespace kit
