/*
 * Tests the audio module: the stored switches it reads at creation, the single listener it puts in
 * place of the scene's own, its clip databases, and the volumes it shares with the kit's audio
 * controller. Sound is judged without a device, through a null backend that records each play and
 * works out how loud its voice is heard. The framework's controllers, the kit and the engine's
 * mixer all change the same music and sound volumes, so a change made through one must show in the
 * others.
 */
#include "framework/modules/audio/AudioModule.h"

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Instantiate.h"
#include "kit/audio/AudioController.h"
#include "framework/modules/audio/AudioFixture.h"

using BrineFramework::AudioModule;
using BrineFramework::SceneAudioListener;
using eng::PlayerPrefs;

namespace {

class AudioModuleTest : public fwtest::AudioFixture {
protected:
    /// What a listener hears of the last play of the clip; -1 when it never played.
    static float Heard(const std::string& clip) {
        const eng::NullAudioBackend* backend = eng::Audio::NullBackend();
        const auto& plays = backend->plays();
        // The plays are searched from the newest back, so a clip that was played twice reports its
        // latest voice.
        for (auto it = plays.rbegin(); it != plays.rend(); ++it) {
            if (it->clip == clip) {
                return backend->AudibleVolume(it->voice);
            }
        }
        return -1.0f;
    }
};

} // namespace

TEST_F(AudioModuleTest, CreationReadsTheSwitchesIntoTheVibrationFlagAndBothVolumes) {
    struct Case {
        const char* name;
        int vibrate, music, sound; ///< -1: not stored
        bool vibrates;
        float musicVolume, soundVolume;
    };
    // A switch that is not stored counts as on. A stored 0 sets the music or sound volume to 0,
    // while vibration is on only for exactly 1, so a stored 2 turns it off.
    const Case cases[] = {
        {"nothing stored", -1, -1, -1, true, 1.0f, 1.0f},
        {"music off", -1, 0, -1, true, 0.0f, 1.0f},
        {"sound off", -1, -1, 0, true, 1.0f, 0.0f},
        {"vibration off", 0, -1, -1, false, 1.0f, 1.0f},
        {"vibration 2 is not on", 2, 1, 1, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the keys of the previous row, so that -1 really means not stored.
        PlayerPrefs::DeleteAll();
        if (c.vibrate >= 0) {
            PlayerPrefs::SetInt(AudioModule::VIBRATE_KEY, c.vibrate);
        }
        if (c.music >= 0) {
            PlayerPrefs::SetInt(AudioModule::MUSIC_KEY, c.music);
        }
        if (c.sound >= 0) {
            PlayerPrefs::SetInt(AudioModule::SOUND_KEY, c.sound);
        }
        // The module reads the switches while it is created, so it is built only after they have
        // been written.
        AudioModule* module = BuildModule();
        ASSERT_NE(module->BGM(), nullptr);
        ASSERT_NE(module->SFX(), nullptr);
        EXPECT_EQ(module->BVibrate(), c.vibrates);
        EXPECT_EQ(module->BGM()->Volume(), c.musicVolume);
        EXPECT_EQ(module->SFX()->Volume(), c.soundVolume);
        eng::DestroyImmediate(module->node());
    }
}

TEST_F(AudioModuleTest, ItsOwnListenerReplacesTheScenesAndFollowsTheGivenNode) {
    eng::Node* camera = eng::Node::Create("Camera");
    // The scene has a listener of its own before the module exists, so there is something to
    // replace.
    camera->AddComponent<SceneAudioListener>();
    AudioModule* module = BuildModule();
    Step();
    EXPECT_EQ(camera->GetComponent<SceneAudioListener>(), nullptr);
    ASSERT_NE(module->audioListener(), nullptr);
    EXPECT_EQ(module->audioListener()->node()->name(), "Listener");
    EXPECT_EQ(module->audioListener()->node()->parent(), module->node());

    eng::Node* player = eng::Node::Create("Player");
    player->transform().SetPosition({3.0f, 4.0f, 0.0f});
    module->SetListener(player);
    Step();
    EXPECT_EQ(module->audioListener()->node()->transform().position(), eng::Vec3(3.0f, 4.0f, 0.0f));
    // Without a node to follow, the listener keeps its last place: it stays at (3, 4, 0) while the
    // player moves on to (9, 9, 0).
    module->SetListener(nullptr);
    player->transform().SetPosition({9.0f, 9.0f, 0.0f});
    Step();
    EXPECT_EQ(module->audioListener()->node()->transform().position(), eng::Vec3(3.0f, 4.0f, 0.0f));
}

TEST_F(AudioModuleTest, ClipsAreFoundByDatabaseAndName) {
    AudioModule* module = BuildModule();
    auto tap = Clip("tap", 0.2f);
    // Both databases are called "UI" and the first holds two clips called "tap", so the lookup has
    // duplicates to choose from at both levels.
    module->databases = {{"UI", "Effects", {Clip("open", 0.3f), tap, Clip("tap", 0.4f)}}, {"UI", "Other", {}}};
    std::string group = "stale";
    EXPECT_EQ(module->FromDatabase("UI", "tap", group), tap) << "the first clip of that name";
    EXPECT_EQ(group, "Effects");
    EXPECT_EQ(module->FromDatabase("UI", "missing", group), nullptr);
    EXPECT_EQ(group, "Effects");
    EXPECT_EQ(module->FromDatabase("Game", "tap", group), nullptr);
    // A database that does not exist empties the group, whereas a missing clip in a known database
    // left it at "Effects".
    EXPECT_EQ(group, "");
    EXPECT_EQ(module->databases[0][1], tap);
    // The database holds three clips, so index 5 is past the end and gives null.
    EXPECT_EQ(module->databases[0][5], nullptr);
}

TEST_F(AudioModuleTest, DatabasesLoadFromTheSceneWithTheirClips) {
    // The scene data names its components by type, so the types must be registered before a node
    // can be built from it.
    AudioModule::Register();
    // The scene refers to this file without its extension. The contents are not audio, yet the
    // clip still counts as loaded.
    WriteAsset("Audio/click.ogg", "not really ogg");
    const auto tree = eng::json::Parse(R"({"name": "Audio", "components": [{"type": "AudioModule",
        "databases": [{"name": "UI", "output": "Effects", "clips": ["Assets/GameRes/Audio/click", "Assets/GameRes/Audio/none"]}]}],
        "children": [{"name": "BGM", "components": [{"type": "BGMController"}]},
                     {"name": "SFX", "components": [{"type": "SFXController"}]}]})");
    ASSERT_TRUE(tree.ok());
    eng::Node* node = eng::InstantiateFromJson(tree.value());
    ASSERT_NE(node, nullptr);
    auto* module = node->GetComponent<AudioModule>();
    ASSERT_EQ(module->databases.size(), 1U);
    EXPECT_EQ(module->databases[0].outputAudioMixerGroup, "Effects");
    ASSERT_EQ(module->databases[0].clips.size(), 1U) << "the missing clip is left out with a warning";
    EXPECT_NE(module->FromDatabase("UI", "click"), nullptr);
    EXPECT_TRUE(m_log.Contains("Assets/GameRes/Audio/none could not be loaded"));
    EXPECT_NE(module->BGM(), nullptr);

    // Here clips is a string and not a list. Unlike a missing clip, which is only left out, this
    // makes the whole instantiation return null.
    const auto bad =
        eng::json::Parse(R"({"components": [{"type": "AudioModule", "databases": [{"name": "UI", "clips": "x"}]}]})");
    EXPECT_EQ(eng::InstantiateFromJson(bad.value()), nullptr);
    EXPECT_TRUE(m_log.Contains("clips is a list of asset paths"));
}

TEST_F(AudioModuleTest, TheSwitchesSilenceTheKitAndTheFrameworkAlike) {
    AudioModule* module = BuildModule();
    Step();
    // With 30 seconds each, the clips are still playing while the volumes change, so the same
    // voices can be measured again and again.
    module->BGM()->Play(Clip("fwMusic", 30.0f));
    (void)module->SFX()->Play(Clip("fwSound", 30.0f));
    kit::AudioController::PlayMusic(Clip("kitMusic", 30.0f));
    kit::AudioController::PlaySound(Clip("kitSound", 30.0f));
    // framework music, kit music, framework sound, kit sound
    const auto now = [] {
        return std::vector<float>{Heard("fwMusic"), Heard("kitMusic"), Heard("fwSound"), Heard("kitSound")};
    };
    EXPECT_EQ(now(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));

    module->SFX()->SetVolume(0.0f); // the framework's sound switch
    EXPECT_EQ(now(), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    kit::AudioController::SetVolume(kit::AudioType::Music, 0.0f); // the kit's music switch
    // The sound volume is still 0 from the step before, so turning the music off silences all
    // four.
    EXPECT_EQ(now(), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(module->BGM()->Volume(), 0.0f) << "one store of the volumes";
    EXPECT_EQ(kit::AudioController::GetVolume(kit::AudioType::Sound), 0.0f);
    // The default is 1, so reading 0 proves that the key was really written.
    EXPECT_EQ(PlayerPrefs::GetInt(AudioModule::MUSIC_KEY, 1), 0) << "the switch keys follow the store";
    EXPECT_EQ(PlayerPrefs::GetInt(AudioModule::SOUND_KEY, 1), 0);

    kit::AudioController::PlaySound(Clip("kitSound", 30.0f));
    EXPECT_EQ(Heard("kitSound"), 0.0f) << "a sound started while the switch is off is silent too";
    // Music is turned back on through the framework's controller and sound through the engine's
    // mixer, so both routes are shown to reach the same volumes.
    module->BGM()->SetVolume(1.0f);
    eng::AudioMixer::SetVolume(eng::AudioGroup::Sound, 1.0f);
    // Nothing was played again in between, so the voices went on while silent and are heard once
    // the volumes return.
    EXPECT_EQ(now(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    // The kit's controller is used through static calls and the fixture does not reset it, so the
    // test does so itself to leave nothing for the next one.
    kit::AudioController::Reset();
}
