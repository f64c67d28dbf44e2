// The framework's audio module: music and effects controllers, clip databases, its own listener
// and the music, sound and vibration switches of the preference store.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/modules/audio/AudioDatabase.h"
#include "framework/modules/audio/BGMController.h"
#include "framework/modules/audio/SFXController.h"
#include "framework/modules/audio/SceneAudioListener.h"

namespace BrineFramework {

/// A module under the module host, reached as GameModule::Audio(). When created it replaces the
/// scene's audio listener with its own on a child "Listener", takes the music and effects
/// controllers among its children and reads the switches. Main thread only.
///
/// Scene JSON: {"type": "AudioModule", "databases": [{"name": "UI", "output": "Effects",
///              "clips": ["Assets/GameRes/Audio/click", ...]}]}
class AudioModule : public eng::Component {
public:
    static constexpr const char* VIBRATE_KEY = "vibrateBtn"; ///< int; 1 (the default) is on
    static constexpr const char* MUSIC_KEY = "musicBtn";     ///< int taken as the music volume, default 1
    static constexpr const char* SOUND_KEY = "soundBtn";     ///< int taken as the effects volume, default 1

    std::vector<AudioDatabase> databases;

    [[nodiscard]] BGMController* BGM() const { return m_bgm.Get(); }
    [[nodiscard]] SFXController* SFX() const { return m_sfx.Get(); }
    [[nodiscard]] SceneAudioListener* audioListener() const { return m_listener.Get(); }
    /// The listener's node follows this node every frame; nullptr stops following.
    void SetListener(eng::Node* follow) { m_listenerTrans = follow; }

    /// The first clip of that name in the first database of that name; nullptr when either is missing.
    [[nodiscard]] std::shared_ptr<eng::AudioClip> FromDatabase(std::string_view databaseName,
                                                               std::string_view clipName) const;
    /// The same, with the database's mixer group in mixerGroup (empty when no database matches).
    [[nodiscard]] std::shared_ptr<eng::AudioClip> FromDatabase(std::string_view databaseName, std::string_view clipName,
                                                               std::string& mixerGroup) const;

    /// Reads the three switches into the vibration flag and the mixer's two volumes; from then on
    /// a change of either volume (from any side) is written back to its switch.
    void InitVibrateAndMusicSound();
    void SetBVibrate(bool on) { m_bVibrate = on; }
    [[nodiscard]] bool BVibrate() const { return m_bVibrate; }
    /// The desktop build has no vibration.
    void PlayVibrate(float /*duration*/, float /*amplitude*/, float /*sharpness*/) {}

    /// Registers "AudioModule" with its databases and the controllers and listener types.
    static void Register();

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] const AudioDatabase* FindDatabase(std::string_view name) const;

    eng::Ref<BGMController> m_bgm;
    eng::Ref<SFXController> m_sfx;
    eng::Ref<SceneAudioListener> m_listener;
    eng::Ref<eng::Node> m_listenerTrans;
    eng::Connection m_mixerChanges; ///< writes the switches back when the mixer's volumes change
    bool m_bVibrate = true;
};

} // namespace BrineFramework
