/*
 * Tests the scene component that plays music, from its JSON form to the play recorded by the null
 * audio backend. The component is initialised and activated by hand, and the audio controller's
 * music volume is then changed to see that it reaches the running voice. Destroying the node has
 * to stop the music, and a component without a clip has to switch itself off.
 */
#include "kit/audio/MusicSource.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/data/Paths.h"
#include "engine/data/TestFolder.h"
#include "engine/scene/Instantiate.h"
#include "kit/KitComponents.h"
#include "kit/audio/AudioController.h"

namespace {

class MusicSourceTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Paths::SetAssetsRoot(std::string(MAHJONG_SOURCE_DIR) + "/assets");
        eng::Audio::SetBackend(nullptr);
        kit::AudioController::Reset();
        // Needed before a scene is instantiated, because the JSON names the component only by the
        // text "MusicSource".
        kit::RegisterKitComponents();
    }
    void TearDown() override {
        kit::AudioController::Reset();
        eng::Audio::SetBackend(nullptr);
        eng::Paths::Reset();
        EngineFixture::TearDown();
    }
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(MusicSourceTest, SceneMusicLoopsOnTheMusicStreamAtTheMusicVolume) {
    const auto asset = nlohmann::ordered_json::parse(
        R"({"name": "Music", "components": [{"type": "MusicSource", "clip": "Assets/GameRes/Audio/music_main", "volume": 0.5}]})");
    eng::Node* node = eng::InstantiateFromJson(asset);
    ASSERT_NE(node, nullptr);
    auto* music = node->GetComponent<kit::MusicSource>();
    ASSERT_NE(music, nullptr);
    // Switched off before the music starts, to show that the clip is played even when it cannot be
    // heard.
    kit::AudioController::SetVolume(kit::AudioType::Music, 0.0f);
    music->Init();
    music->Activate();
    auto* backend = eng::Audio::NullBackend();
    ASSERT_EQ(backend->PlayCount("music_main"), 1);
    // A reference into the backend's list of plays; it is used only while no further play is
    // added.
    const auto& play = backend->plays().back();
    EXPECT_TRUE(play.params.music);
    EXPECT_TRUE(play.params.loop);
    EXPECT_EQ(backend->AudibleVolume(play.voice), 0.0f) << "switched off";
    kit::AudioController::SetVolume(kit::AudioType::Music, 1.0f);
    // The component's own 0.5 times the music volume of 1.0; the voice that started silent becomes
    // audible without a second play.
    EXPECT_FLOAT_EQ(backend->AudibleVolume(play.voice), 0.5f);

    eng::Destroy(node);
    // Destroying takes effect with the frame, so the music is checked only after a step.
    Step();
    EXPECT_FALSE(kit::AudioController::MusicSource().isPlaying()) << "the music stops with its source";

    // Made in code without a clip, so activation finds nothing to play: the component turns
    // inactive and logs why.
    auto* silent = eng::Node::Create("none")->AddComponent<kit::MusicSource>();
    silent->Init();
    silent->Activate();
    EXPECT_FALSE(silent->IsActive());
    EXPECT_TRUE(m_log.Contains("MusicSource: no clip"));
}
