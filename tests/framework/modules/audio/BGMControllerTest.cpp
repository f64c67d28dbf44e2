/*
 * Drives a music controller through play, pause, unpause and stop on stepped time and checks what
 * a listener would hear. The fixture puts a controller on a fresh node, and StartPlaying takes the
 * step that makes its player before playing a track. Loudness is read as a product of two parts,
 * the player's own volume, which fades move, and the mixer's music volume, which SetVolume moves,
 * so a test can change one while the other is under way.
 */
#include "framework/modules/audio/BGMController.h"

#include "engine/audio/AudioMixer.h"

#include "framework/modules/audio/AudioFixture.h"

using BrineFramework::BGMController;

namespace {

class BGMControllerTest : public fwtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        m_bgm = eng::Node::Create("BGM")->AddComponent<BGMController>();
    }
    /// Starts the controller (its player is made then) and plays a long track.
    void StartPlaying() {
        Step();
        ASSERT_NE(m_bgm->source(), nullptr);
        m_bgm->Play(Clip("theme", 60.0f));
    }
    /// What the player plays at: its own volume (fades) times the mixer's music volume (the switch).
    [[nodiscard]] float PlayerVolume() const {
        return m_bgm->source()->volume() * eng::AudioMixer::Volume(eng::AudioGroup::Music);
    }

    BGMController* m_bgm = nullptr;
};

} // namespace

TEST_F(BGMControllerTest, SettingsMadeBeforeItStartsApplyToItsLoopingPlayer) {
    EXPECT_EQ(m_bgm->source(), nullptr);
    m_bgm->SetVolume(0.0f);
    EXPECT_EQ(m_bgm->Pitch(), 1.0f);
    EXPECT_FALSE(m_bgm->IsPlaying());
    StartPlaying();
    EXPECT_TRUE(m_bgm->IsLoop());
    EXPECT_TRUE(m_bgm->IsPlaying()) << "a volume of 0 plays silently";
    EXPECT_EQ(PlayerVolume(), 0.0f);
    // Six seconds of the 60-second clip give 6 / 60 = 0.1, so the track runs on even at volume 0.
    StepTime(6.0);
    EXPECT_NEAR(m_bgm->Progress(), 0.1f, 0.01f);
    m_bgm->Stop();
    EXPECT_EQ(m_bgm->Progress(), 0.0f);
}

TEST_F(BGMControllerTest, PauseFadesOutOverHalfASecondThenHoldsTheTrack) {
    StartPlaying();
    m_bgm->Pause();
    EXPECT_TRUE(m_bgm->IsPaused());
    EXPECT_TRUE(m_bgm->IsPausing());
    EXPECT_EQ(PlayerVolume(), 1.0f);
    // Halfway through the half-second fade: 1 - 0.25 / 0.5 = 0.5. The next 0.3 s bring the total
    // to 0.55 s, past the end, so the volume is exactly 0 and IsPausing turns false.
    StepTime(0.25);
    EXPECT_NEAR(PlayerVolume(), 0.5f, 0.05f);
    StepTime(0.3);
    EXPECT_EQ(PlayerVolume(), 0.0f);
    EXPECT_FALSE(m_bgm->IsPausing());
    const float heldAt = m_bgm->Time();
    StepTime(1.0);
    EXPECT_EQ(m_bgm->Time(), heldAt) << "held, not running on silently";

    m_bgm->Pause(); // already paused: nothing
    EXPECT_FALSE(m_bgm->IsPausing());
}

TEST_F(BGMControllerTest, UnpauseRightAfterPauseFadesInFromSilence) {
    StartPlaying();
    m_bgm->Pause();
    // After one frame the fade-out has barely begun, yet Unpause starts from 0 and not from the
    // volume reached so far.
    Step();
    m_bgm->Unpause();
    EXPECT_FALSE(m_bgm->IsPaused());
    EXPECT_EQ(PlayerVolume(), 0.0f);
    StepTime(0.25);
    EXPECT_NEAR(PlayerVolume(), 0.5f, 0.05f);
    StepTime(0.3);
    EXPECT_EQ(PlayerVolume(), 1.0f);
    EXPECT_TRUE(m_bgm->IsPlaying());
    m_bgm->Unpause(); // not paused: nothing
    EXPECT_FALSE(m_bgm->IsPausing());
}

TEST_F(BGMControllerTest, AVolumeSetDuringAFadeReachesThePlayerThroughTheFade) {
    StartPlaying();
    m_bgm->Pause();
    StepTime(0.25);
    // The mixer is still at 1, so this is the fade alone, about 0.5; with the switch at 0.2 the
    // product becomes about 0.1.
    const float before = PlayerVolume();
    m_bgm->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(PlayerVolume(), before * 0.2f) << "the switch applies at once, on top of the fade";
    Step();
    EXPECT_LT(PlayerVolume(), before * 0.2f) << "the fade goes on";
    // Setting the same volume again must not restart the fade: 0.25 s, one step and 0.3 s together
    // pass its half second.
    m_bgm->SetVolume(0.2f);
    StepTime(0.3);
    EXPECT_EQ(PlayerVolume(), 0.0f);
}

TEST_F(BGMControllerTest, PlayDuringAFadeStartsTheNewTrackAtFullVolume) {
    StartPlaying();
    m_bgm->Pause();
    StepTime(0.25);
    m_bgm->Play(Clip("next", 30.0f));
    EXPECT_FALSE(m_bgm->IsPausing());
    EXPECT_FALSE(m_bgm->IsPaused());
    // If the old fade were still running, this half second would take the new track to silence.
    StepTime(0.5);
    EXPECT_EQ(PlayerVolume(), 1.0f);
    EXPECT_EQ(m_bgm->source()->clip()->name(), "next");
}

TEST_F(BGMControllerTest, IsPausedPausesAtOnceAndFadesFollowGameTime) {
    StartPlaying();
    // Unlike Pause, this stops the track without a fade, so the volume stays at 1 while nothing
    // plays.
    m_bgm->SetIsPaused(true);
    EXPECT_FALSE(m_bgm->IsPlaying());
    EXPECT_EQ(PlayerVolume(), 1.0f);
    m_bgm->SetIsPaused(false);
    EXPECT_TRUE(m_bgm->IsPlaying());

    eng::Time::SetTimeScale(0.0f);
    m_bgm->Pause();
    StepTime(2.0);
    EXPECT_TRUE(m_bgm->IsPausing()) << "scaled time stands still";
    eng::Time::SetTimeScale(1.0f);
    StepTime(0.6);
    EXPECT_FALSE(m_bgm->IsPausing());
}
