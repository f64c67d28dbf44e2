/*
 * Checks the component that ties an audio source to the life of its node: enabling may start the
 * clip, disabling or destroying stops it. Settings are made in code, read from scene JSON or
 * copied with the component. What was played is read from the null backend, and time moves only
 * when a test steps it. The clip used by the JSON and copy tests is a real WAV file below a
 * temporary assets root.
 */
#include "engine/audio/AudioSourceComponent.h"

#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/data/Assets.h"
#include "engine/data/Paths.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace {

class AudioSourceComponent : public engtest::EngineFixture {
protected:
    // The base fixture is set up first. Registering makes the "AudioSource" type known to the JSON
    // tests, and a failure there ends the set-up at once.
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        eng::AudioListener::Reset();
        eng::Audio::SetBackend(nullptr);
        ASSERT_TRUE(eng::AudioSourceComponent::Register());
        // WriteFile does not create folders, so this has to come first.
        std::filesystem::create_directories(m_dir / "GameRes" / "Audio");
        // 16000 frames at 8000 Hz make 2 s, the length expected after loading from JSON.
        WriteFile(m_dir / "GameRes" / "Audio" / "theme.wav", Wav(1, 8000, 16000));
        // From here on, Assets/GameRes/Audio/theme leads to the file just written; asset paths
        // leave out the extension.
        eng::Paths::SetAssetsRoot(m_dir.path());
    }
    // The temporary folder goes away with the fixture, after this method. Root, assets and clip
    // cache are reset here so that the next test does not start with paths or clips from it.
    void TearDown() override {
        EngineFixture::TearDown();
        eng::Assets::Reset();
        eng::Paths::Reset();
        eng::Audio::ClearClipCache();
        eng::Log::SetConsole(true);
    }

    // Dereferences without a check, so it depends on SetUp having left the null backend in use.
    static eng::NullAudioBackend& Null() { return *eng::Audio::NullBackend(); }
    /// A component on an inactive node, so its settings are in place before the first enable.
    static eng::AudioSourceComponent* Make(eng::Node*& node, bool playOnAwake) {
        node = eng::Node::Create("Speaker");
        node->SetActive(false);
        auto* c = node->AddComponent<eng::AudioSourceComponent>();
        c->source().SetClip(std::make_shared<eng::AudioClip>("hum", 10.0f, 2, 44100));
        c->SetPlayOnAwake(playOnAwake);
        return c;
    }

    TempDir m_dir;
};

} // namespace

TEST_F(AudioSourceComponent, PlaysOnEnableAndStopsOnDisable) {
    eng::Node* node = nullptr;
    auto* c = Make(node, true);
    EXPECT_FALSE(c->source().isPlaying());
    node->SetActive(true);
    EXPECT_TRUE(c->source().isPlaying());
    // Moves the clip away from its start; otherwise time() being 0 after the second enable would
    // not show that it restarted.
    StepTime(1.0);
    node->SetActive(false);
    EXPECT_FALSE(c->source().isPlaying());
    node->SetActive(true);
    EXPECT_TRUE(c->source().isPlaying());
    EXPECT_EQ(c->source().time(), 0.0f);
    EXPECT_EQ(Null().PlayCount("hum"), 2);
}

TEST_F(AudioSourceComponent, WithoutPlayOnAwakeEnablingPlaysNothing) {
    eng::Node* node = nullptr;
    auto* c = Make(node, false);
    node->SetActive(true);
    EXPECT_FALSE(c->source().isPlaying());
    EXPECT_TRUE(Null().plays().empty());
}

TEST_F(AudioSourceComponent, DestroyStopsTheSoundAtTheEndOfTheFrame) {
    eng::Node* node = nullptr;
    auto* c = Make(node, true);
    node->SetActive(true);
    // A second voice beside the clip that enabling started. Both last 10 s, so neither can end by
    // itself before the count is taken.
    c->source().PlayOneShot(std::make_shared<eng::AudioClip>("shot", 10.0f, 2, 44100));
    EXPECT_EQ(Null().ActiveCount(), 2);
    eng::Destroy(node);
    // Destroying takes effect with the frame, so a step is needed before the voices are gone.
    Step();
    EXPECT_EQ(Null().ActiveCount(), 0);
}

TEST_F(AudioSourceComponent, LoadsItsFieldsFromSceneJson) {
    // playOnAwake is left out and the node is active, so the one play found below shows that it is
    // on by default. The values differ from the defaults, so a field that was not read would show
    // up.
    const auto json = nlohmann::ordered_json::parse(R"({"name":"Music","components":[{"type":"AudioSource",
        "clip":"Assets/GameRes/Audio/theme","volume":0.5,"pitch":1.5,"loop":true,"music":true,"panStereo":-0.5}]})");
    eng::Node* node = eng::InstantiateFromJson(json);
    ASSERT_NE(node, nullptr);
    auto* c = node->GetComponent<eng::AudioSourceComponent>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->source().clip(), nullptr);
    EXPECT_EQ(c->source().clip()->name(), "theme");
    EXPECT_FLOAT_EQ(c->source().clip()->length(), 2.0f);
    // An assertion, because the first entry is read on the next line.
    ASSERT_EQ(Null().plays().size(), 1u);
    const eng::VoiceParams& p = Null().plays()[0].params;
    EXPECT_EQ(p.volume, 0.5f);
    EXPECT_EQ(p.pitch, 1.5f);
    EXPECT_TRUE(p.loop);
    EXPECT_TRUE(p.music);
    EXPECT_EQ(p.pan, -0.5f);
}

TEST_F(AudioSourceComponent, BadFieldsAreReportedAndLeaveTheDefaults) {
    eng::LogCapture capture;
    // Mixes three bad fields with a valid one: the clip is absent, the volume is text, and loop is
    // the number 1, which does not pass for true. playOnAwake must still be applied, and the
    // component must still be created.
    const auto json = nlohmann::ordered_json::parse(R"({"name":"Bad","components":[{"type":"AudioSource",
        "clip":"Assets/GameRes/Audio/absent","volume":"loud","loop":1,"playOnAwake":false}]})");
    eng::Node* node = eng::InstantiateFromJson(json);
    ASSERT_NE(node, nullptr);
    const auto* c = node->GetComponent<eng::AudioSourceComponent>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->source().clip(), nullptr);
    EXPECT_EQ(c->source().volume(), 1.0f);
    EXPECT_FALSE(c->source().loop());
    EXPECT_FALSE(c->playOnAwake());
    EXPECT_TRUE(capture.Contains("clip Assets/GameRes/Audio/absent could not be loaded"));
    EXPECT_TRUE(capture.Contains("field volume is not a number"));
    EXPECT_TRUE(capture.Contains("field loop is not a bool"));
}

TEST_F(AudioSourceComponent, ACopyTakesTheClipAndSettingsButNotThePlayback) {
    eng::Node* node = eng::Node::Create("Speaker");
    node->SetActive(false);
    auto* c = node->AddComponent<eng::AudioSourceComponent>();
    c->source().SetClip(eng::Audio::LoadClipAsset("Assets/GameRes/Audio/theme"));
    c->source().SetVolume(0.25f);
    c->source().SetLoop(true);
    // Off, so that a copy found playing could only have taken over the playback of the original.
    c->SetPlayOnAwake(false);
    node->SetActive(true);
    c->source().Play();

    auto* copy = eng::Instantiate(*c);
    ASSERT_NE(copy, nullptr);
    // Compares pointers: the copy shares the loaded clip.
    EXPECT_EQ(copy->source().clip(), c->source().clip());
    EXPECT_EQ(copy->source().volume(), 0.25f);
    EXPECT_TRUE(copy->source().loop());
    EXPECT_FALSE(copy->playOnAwake());
    EXPECT_FALSE(copy->source().isPlaying());
    EXPECT_TRUE(c->source().isPlaying());
}
