/*
 * Checks a single audio source against the null backend: playing, looping, pausing, one-shots,
 * settings and the global listener. Step moves the engine clock, and sources then report whether
 * they play and where they are, with no real sound and no waiting. Volumes and starts are read
 * from the backend, whose play log lists voices in the order they began. Clock, listener and
 * backend are global, so the fixture resets them before each test.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AudioSource : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::AudioListener::Reset();
        // Leaves the null backend in use, which Null() dereferences; tests also count on the play
        // log starting empty.
        eng::Audio::SetBackend(nullptr);
    }
    void TearDown() override { eng::AudioListener::Reset(); }

    static std::shared_ptr<eng::AudioClip> Clip(float length, const char* name = "clip") {
        return std::make_shared<eng::AudioClip>(name, length, 2, 44100);
    }
    static eng::NullAudioBackend& Null() { return *eng::Audio::NullBackend(); }
    static void Step(float seconds) { eng::Time::Advance(seconds); }
};

} // namespace

TEST_F(AudioSource, NonLoopingClipEndsAfterItsLengthDividedByPitch) {
    struct Case {
        float length;
        float pitch;
        float lasts;
    };
    // The last column is length divided by pitch: 0.3 s at pitch 1.25 lasts 0.24 s.
    const Case cases[] = {{1.0f, 1.0f, 1.0f}, {1.0f, 2.0f, 0.5f}, {0.5f, 0.5f, 1.0f}, {0.3f, 1.25f, 0.24f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        eng::AudioSource source;
        source.SetClip(Clip(c.length));
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        // Position is counted in clip seconds, not clock seconds. With length 0.5 and pitch 0.5,
        // 0.9 s on the clock is 0.45 s into the clip.
        Step(c.lasts * 0.9f);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), c.length * 0.9f, 1e-4);
        // The two steps add up to the full duration, apart from float rounding, and the clip has
        // to count as ended there. Its time then goes back to 0.
        Step(c.lasts * 0.1f);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0f);
    }
}

TEST_F(AudioSource, LoopKeepsPlayingAndTimeWraps) {
    eng::AudioSource source;
    source.SetClip(Clip(1.0f));
    source.SetLoop(true);
    source.Play();
    // Two whole turns of the 1 s clip and a quarter of the third.
    Step(2.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-5);
    // Loop off mid-turn: the clip plays out the rest of this turn.
    source.SetLoop(false);
    // The place was 0.25, so this leads to 0.95, and the next 0.05 reaches the end of the turn.
    Step(0.7f);
    EXPECT_TRUE(source.isPlaying());
    Step(0.05f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSource, AnEndedClipStaysEndedWhenLoopOrPauseChange) {
    eng::AudioSource source;
    source.SetClip(Clip(0.5f));
    source.Play();
    // The 0.5 s clip is over. If looping were applied to the old start, 0.6 s would wrap to 0.1
    // and the sound would seem to come back to life.
    Step(0.6f);
    source.SetLoop(true);
    source.Pause();
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSource, PauseHoldsThePlaceAndUnPauseGoesOn) {
    eng::AudioSource source;
    source.SetClip(Clip(1.0f));
    source.Play();
    Step(0.4f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Far longer than the clip: paused time must not count. After UnPause, 0.59 leads from 0.4 to
    // 0.99, and the last 0.01 ends the clip.
    Step(5.0f);
    EXPECT_NEAR(source.time(), 0.4f, 1e-5);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Step(0.59f);
    EXPECT_TRUE(source.isPlaying());
    Step(0.01f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSource, ChangesWhilePlayingKeepThePosition) {
    eng::AudioSource source;
    source.SetClip(Clip(1.0f));
    source.Play();
    Step(0.5f);
    // The new pitch applies from here on. Applied to the 0.5 s already played, it would move the
    // place to 1.0, the end of the clip.
    source.SetPitch(2.0f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-5);
    // 0.2 s at pitch 2 adds 0.4 to the 0.5 already reached.
    Step(0.2f);
    EXPECT_NEAR(source.time(), 0.9f, 1e-5);
    source.SetMute(true); // muted sound goes on silently
    // 0.05 s at pitch 2 covers the last 0.1, so the muted clip ends on time.
    Step(0.05f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSource, PlayRestartsAndAnotherClipStopsTheOldOne) {
    eng::AudioSource source;
    auto first = Clip(1.0f, "first");
    source.SetClip(first);
    source.Play();
    Step(0.8f);
    // Starting again replaces the voice instead of adding one: the active count stays at 1 while
    // the play count of "first" reaches 2.
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(Null().ActiveCount(), 1);
    // Setting the clip it already has must not interrupt the sound; a different one stops it and
    // does not start by itself.
    source.SetClip(first);
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(Clip(1.0f, "second"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Null().ActiveCount(), 0);
    EXPECT_EQ(Null().PlayCount("first"), 2);
}

TEST_F(AudioSource, PlayWithoutAClipPlaysNothing) {
    eng::AudioSource source;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Null().plays().empty());
}

TEST_F(AudioSource, VolumeAndMuteReachEveryVoiceAtOnce) {
    eng::AudioSource source;
    source.SetClip(Clip(2.0f));
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(Clip(1.0f, "shot"), 0.5f);
    // The log is in order of starting, so the clip comes first and the one-shot second.
    const eng::VoiceId main = Null().plays()[0].voice;
    const eng::VoiceId shot = Null().plays()[1].voice;
    EXPECT_FLOAT_EQ(Null().AudibleVolume(main), 0.5f);
    // Source volume 0.5 times the one-shot's scale 0.5. When the source goes to 0.8, the shot
    // follows to 0.4, so the scale is kept apart from the source volume.
    EXPECT_FLOAT_EQ(Null().AudibleVolume(shot), 0.25f);
    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(Null().AudibleVolume(main), 0.8f);
    EXPECT_FLOAT_EQ(Null().AudibleVolume(shot), 0.4f);
    // The listener multiplies on top: 0.8 times 0.5 is 0.4.
    eng::AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Null().AudibleVolume(main), 0.4f);
    source.SetMute(true);
    EXPECT_EQ(Null().AudibleVolume(main), 0.0f);
    EXPECT_EQ(Null().AudibleVolume(shot), 0.0f);
}

TEST_F(AudioSource, SettingsAreKeptInRangeAndNaNIsRefused) {
    eng::Log::SetConsole(false);
    // Collects the messages while console output is off, so refusals can be counted without
    // filling the test output.
    eng::LogCapture capture;
    eng::AudioSource source;
    struct Case {
        float in;
        float volume;
        float pitch;
        float pan;
    };
    // One input goes to three settings with different ranges: volume 0 to 1, pitch MIN_PITCH to
    // MAX_PITCH, pan -1 to 1. So 2 is cut for volume and pan but fits as a pitch, and 0 is a valid
    // volume but too low for a pitch.
    const Case cases[] = {{-2.0f, 0.0f, eng::MIN_PITCH, -1.0f},
                          {0.0f, 0.0f, eng::MIN_PITCH, 0.0f},
                          {0.5f, 0.5f, 0.5f, 0.5f},
                          {2.0f, 1.0f, 2.0f, 1.0f},
                          {10.0f, 1.0f, eng::MAX_PITCH, 1.0f}};
    source.SetClip(Clip(100.0f));
    source.Play();
    const eng::VoiceId voice = Null().plays()[0].voice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        source.SetVolume(c.in);
        source.SetPitch(c.in);
        source.SetPanStereo(c.in);
        EXPECT_EQ(source.volume(), c.volume);
        EXPECT_EQ(source.pitch(), c.pitch);
        EXPECT_EQ(source.panStereo(), c.pan);
        // The voice already playing must get the limited values too, not just the source.
        const auto params = Null().Params(voice);
        ASSERT_TRUE(params.has_value());
        EXPECT_EQ(params->volume, c.volume);
        EXPECT_EQ(params->pitch, c.pitch);
        EXPECT_EQ(params->pan, c.pan);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.5 lies inside the range, so a NaN turned into either limit would be noticed. Pitch and pan
    // keep what the last row set, MAX_PITCH and 1.
    source.SetVolume(0.5f);
    source.SetVolume(nan);
    source.SetPitch(nan);
    source.SetPanStereo(nan);
    EXPECT_EQ(source.volume(), 0.5f);
    EXPECT_EQ(source.pitch(), eng::MAX_PITCH);
    EXPECT_EQ(source.panStereo(), 1.0f);
    EXPECT_EQ(capture.Count("NaN refused"), 3);
    eng::Log::SetConsole(true);
}

TEST_F(AudioSource, OneShotsCountAsPlayingAndStopWithTheSource) {
    eng::AudioSource source;
    auto shot = Clip(0.5f, "shot");
    source.PlayOneShot(shot);
    source.PlayOneShot(shot, 2.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f); // one-shots have no place on the source's clip
    // A one-shot's scale may go above 1; unlike the source volume it is not cut to 1 in the voice
    // settings.
    EXPECT_EQ(Null().plays()[1].params.volume, 2.0f);
    // Both shots began together and last 0.5 s, so the source falls silent with them.
    Step(0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(shot);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Null().ActiveCount(), 0);
}

TEST_F(AudioSource, PauseHoldsOneShotsToo) {
    eng::AudioSource source;
    source.PlayOneShot(Clip(0.5f, "shot"));
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Twice the length of the shot. It can still be playing afterwards only if the pause held its
    // place.
    Step(1.0f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSource, OneShotWithoutAClipIsLogged) {
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    eng::AudioSource source;
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(capture.Contains("PlayOneShot called with no clip"));
    EXPECT_TRUE(Null().plays().empty());
    eng::Log::SetConsole(true);
}

TEST_F(AudioSource, ListenerPauseFreezesVoicesThatStillCountAsPlaying) {
    eng::AudioSource source;
    source.SetClip(Clip(1.0f));
    source.Play();
    Step(0.25f);
    // Unlike Pause on a source, the global pause leaves isPlaying true while the position stands
    // still.
    eng::AudioListener::SetPause(true);
    Step(3.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-5);
    // A voice started under the global pause waits with the others.
    eng::AudioSource late;
    late.SetClip(Clip(0.1f));
    late.Play();
    // Ten times the length of the late clip, which must not have moved at all.
    Step(1.0f);
    EXPECT_TRUE(late.isPlaying());
    eng::AudioListener::SetPause(false);
    // Time runs again for both: the first goes from 0.25 to 0.75, and the late one passes its 0.1
    // s and ends.
    Step(0.5f);
    EXPECT_NEAR(source.time(), 0.75f, 1e-5);
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioSource, DestroyingASourceStopsItsSounds) {
    {
        eng::AudioSource source;
        source.SetClip(Clip(1.0f));
        // A looping clip does not end by itself, so its voice can only have been stopped by the
        // destructor.
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(Clip(1.0f, "shot"));
        EXPECT_EQ(Null().ActiveCount(), 2);
    }
    EXPECT_EQ(Null().ActiveCount(), 0);
}

TEST_F(AudioSource, ANewBackendEndsWhatTheOldOnePlayed) {
    eng::AudioSource source;
    source.SetClip(Clip(1.0f));
    source.SetLoop(true);
    source.Play();
    // Voices belong to a backend, so replacing it ends even a loop. The source keeps its clip and
    // can play again on the new one.
    eng::Audio::SetBackend(std::make_unique<eng::NullAudioBackend>());
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}
