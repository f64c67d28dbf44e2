// The settings page's music and sound switches: what they show, what they silence, and what survives a restart.
#include "game/flow/UISettingsButtons.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/UISettings.h"
#include "kit/audio/AudioController.h"
#include "kit/audio/AudioSettings.h"
#include "kit/save/SaveStore.h"

using flow::SettingsSoundToggleButton;
using flow::UISettings;

namespace {

using kit::AudioController;
using kit::AudioType;

// The tests press the switches of a real settings page and follow the effect through three layers:
// the switch's state and sprite, the volumes in AudioController, and what the null backend reports
// as audible. A press also saves the volumes in the background, and Restart rebuilds the store and
// the audio from the file to show what was kept. Anything that resets the store must first wait
// for those writes.
class SettingsSoundToggleButtonTest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        Boot(true, 3);
        kit::PageManager::ShowPage<UISettings>();
        Step();
        ASSERT_NE(Page(), nullptr);
        ASSERT_NE(Page()->View(), nullptr);
    }
    void TearDown() override {
        // A press may have left a background write running; it has to finish before the base
        // fixture takes the environment down.
        kit::SaveStore::WaitForWrites();
        GameFlowFixture::TearDown();
    }
    static UISettings* Page() { return kit::PageManager::GetPage<UISettings>(); }
    // Looks the switch up afresh on each call and answers null when the node or its component is
    // missing.
    static SettingsSoundToggleButton* Switch(const char* name) {
        eng::Node* node = Page()->View()->viewNode()->Find(std::string("panelNode/contentNode/Switches/") + name);
        return node != nullptr ? node->GetComponent<SettingsSoundToggleButton>() : nullptr;
    }
    static SettingsSoundToggleButton* Music() { return Switch("MusicSwitch"); }
    static SettingsSoundToggleButton* Sound() { return Switch("SoundSwitch"); }
    /// A switch for every type, placed beside the page's own.
    static SettingsSoundToggleButton* AddUniversal() {
        eng::Node* node = eng::Node::Create("Universal", Page()->View()->viewNode());
        // Inactive until the flag, the image and both sprites are set, so the first activation
        // already covers both types and draws the right sprite.
        node->SetActive(false);
        node->AddComponent<eng::Button>();
        auto* image = node->AddComponent<eng::Image>();
        auto* toggle = node->AddComponent<SettingsSoundToggleButton>();
        toggle->universal = true;
        toggle->imageRef = image;
        toggle->activeSprite = "on.png";
        toggle->disableSprite = "off.png";
        node->SetActive(true);
        return toggle;
    }
    static std::string Drawn(const SettingsSoundToggleButton* toggle) { return toggle->imageRef.Get()->sprite(); }
    /// What a listener hears of the newest voice whose clip name contains the text; -1 when none played.
    static float Heard(const std::string& clip) {
        const eng::NullAudioBackend* backend = eng::Audio::NullBackend();
        const auto& plays = backend->plays();
        // Searched from the newest play backwards, because a clip may have been played more than
        // once and only its latest voice is of interest.
        for (auto it = plays.rbegin(); it != plays.rend(); ++it) {
            // A partial match is enough, so "music" finds the scene's track without its full name.
            if (it->clip.find(clip) != std::string::npos) {
                return backend->AudibleVolume(it->voice);
            }
        }
        // Kept apart from 0, which means the clip has a voice but is silent. A test that expects 0
        // therefore fails if the clip was never played.
        return -1.0f;
    }
    /// The store and the audio controller started again from the file, as at the next launch.
    static void Restart() {
        // The order matters: pending writes must reach the file before the store forgets its data,
        // and the store must be loaded again before the audio controller starts and takes its
        // volumes from it.
        kit::SaveStore::WaitForWrites();
        kit::SaveStore::Reset();
        AudioController::Reset();
        // Without this the mixer could carry the old volumes over in memory, and the test would
        // not depend on the file alone.
        eng::AudioMixer::Reset();
        kit::SaveStore::Init();
        AudioController::Init();
    }
};

} // namespace

TEST_F(SettingsSoundToggleButtonTest, OnAFirstStartBothTypesPlayAtFullVolumeAndEverySwitchShowsOn) {
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 1.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 1.0f);
    SettingsSoundToggleButton* universal = AddUniversal();
    for (SettingsSoundToggleButton* toggle : {Music(), Sound(), universal}) {
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->IsActive());
        EXPECT_EQ(Drawn(toggle), toggle->activeSprite);
    }
    // Music and Sound: the universal switch governs both.
    EXPECT_EQ(universal->AvailableAudioTypes().size(), 2u);
}

TEST_F(SettingsSoundToggleButtonTest, TheMusicSwitchStaysOffAfterARestartAndTheFileHoldsBothTypes) {
    // Both switches start on, so a single press turns the music off.
    Music()->Button()->Press();
    EXPECT_FALSE(Music()->IsActive());
    EXPECT_EQ(Drawn(Music()), Music()->disableSprite);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 0.0f);

    Restart();
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 0.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 1.0f);
    const auto* stored = kit::SaveStore::GetSaveObject<kit::AudioSettings>(kit::AudioSettings::SAVE_NAME);
    ASSERT_NE(stored, nullptr);
    // The sound was never touched, yet it is stored too, at full volume and after the music.
    ASSERT_EQ(stored->VolumeDatas.size(), 2u);
    EXPECT_EQ(stored->VolumeDatas[0].AudioType, AudioType::Music);
    EXPECT_EQ(stored->VolumeDatas[0].Volume, 0.0f);
    EXPECT_EQ(stored->VolumeDatas[1].AudioType, AudioType::Sound);
    EXPECT_EQ(stored->VolumeDatas[1].Volume, 1.0f);

    // Switches read the volumes whenever they are activated.
    Page()->node()->SetActive(false);
    // The page outlived the restart, so its switches are activated again before their state is
    // compared with the reloaded volumes.
    Page()->node()->SetActive(true);
    EXPECT_FALSE(Music()->IsActive());
    EXPECT_TRUE(Sound()->IsActive());
}

TEST_F(SettingsSoundToggleButtonTest, TheSwitchesSilenceWhatPlaysAndWhatPlaysNext) {
    // Greater than 0 rules out both a silent voice and the -1 of a missing one; otherwise the
    // silence checked later would prove nothing.
    ASSERT_GT(Heard("music"), 0.0f) << "the game scene plays its music";
    AudioController::PlaySound(AudioController::Sounds().mj_winning);
    const std::string effect = AudioController::Sounds().mj_winning->name();
    ASSERT_GT(Heard(effect), 0.0f);

    Music()->Button()->Press();
    EXPECT_EQ(Heard("music"), 0.0f);
    EXPECT_GT(Heard(effect), 0.0f) << "the music switch leaves the sounds alone";

    Sound()->Button()->Press();
    // The voice was started before the press, so this shows that the volume reaches sounds already
    // under way.
    EXPECT_EQ(Heard(effect), 0.0f) << "a sound already playing falls silent";
    AudioController::PlaySound(AudioController::Sounds().mj_clear);
    // Exactly 0 and not -1: the new sound does get a voice, only an inaudible one.
    EXPECT_EQ(Heard(AudioController::Sounds().mj_clear->name()), 0.0f);

    Music()->Button()->Press();
    EXPECT_GT(Heard("music"), 0.0f) << "switched on again, the music is heard";
}

TEST_F(SettingsSoundToggleButtonTest, SwitchesOfOneTypeAndTheUniversalOneStayInStep) {
    SettingsSoundToggleButton* universal = AddUniversal();
    Sound()->Button()->Press();
    EXPECT_FALSE(Sound()->IsActive());
    EXPECT_TRUE(Music()->IsActive());
    EXPECT_FALSE(universal->IsActive()) << "off while any type is off";
    EXPECT_EQ(Drawn(universal), "off.png");

    // At this point music is on and sound is off. The press turns both on; flipping each type by
    // itself would have turned the music off.
    universal->Button()->Press();
    EXPECT_TRUE(universal->IsActive());
    EXPECT_TRUE(Sound()->IsActive());
    EXPECT_TRUE(Music()->IsActive());
    // With both types on, the next press turns both off, and the page's own switches follow
    // without being pressed.
    universal->Button()->Press();
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 0.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 0.0f);
    EXPECT_FALSE(Music()->IsActive());
    EXPECT_FALSE(Sound()->IsActive());
}

TEST_F(SettingsSoundToggleButtonTest, SelectionFadesTheHighlightInAndDeselectionHidesIt) {
    SettingsSoundToggleButton* music = Music();
    eng::Image* highlight = music->selectionImage.Get();
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->node()->activeSelf()) << "deselected at creation";
    music->Select();
    EXPECT_TRUE(music->IsSelected());
    EXPECT_TRUE(highlight->node()->activeSelf());
    // The extra 0.1 s carries the fade past its end, so the check sees the final alpha and not a
    // value on the way.
    engtest::StepSeconds(SettingsSoundToggleButton::SELECTION_SECONDS + 0.1);
    EXPECT_NEAR(highlight->color().a, SettingsSoundToggleButton::SELECTION_ALPHA, 1e-4);
    music->Deselect();
    EXPECT_FALSE(music->IsSelected());
    EXPECT_FALSE(highlight->node()->activeSelf());
    // The alpha returns to 0 as well as the node being hidden, so the next selection fades in from
    // nothing.
    EXPECT_EQ(highlight->color().a, 0.0f);
}

TEST_F(SettingsSoundToggleButtonTest, QuickTapsLeaveTheLastStateOnDiskThroughTheOneWriter) {
    // Each tap asks for a background write at once; the writer runs them one at a time, newest last.
    for (int i = 0; i < 5; ++i) {
        Sound()->Button()->Press();
    }
    // Five presses from on give off, on, off, on, off. The odd count ends on a state that differs
    // from the default, so a lost last write would show after the restart.
    EXPECT_FALSE(Sound()->IsActive());
    Restart();
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 0.0f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 1.0f);
}
