/*
 * Drives the SDL_mixer backend through the general audio interface, then looks at the mixer side:
 * which channel a voice holds, which voice owns the music stream and what was logged. Positions
 * and endings follow the game clock that the tests advance, not the speed at which the device
 * consumes sound. The fixture plays on a dummy driver, while the later tests choose a driver
 * through SDL hints to show the fallback to silence and the reopening of the device. Hints and the
 * log console belong to the whole process, so tests that change them here put them back.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace audiotest;

namespace {

/// Runs on SDL's dummy audio driver: a real mixer with no sound card.
class SdlAudioBackend : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Log::SetConsole(false);
        // Has to come before Create, because SDL picks the driver when the audio device is opened.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        m_backend = eng::SdlAudioBackend::Create();
        // Create falls back to the null backend when no device opens. The cast then gives null and
        // the assertion stops the test before any mixer call.
        m_sdl = dynamic_cast<eng::SdlAudioBackend*>(m_backend.get());
        ASSERT_NE(m_sdl, nullptr) << "the dummy audio driver did not open";
        // 44100 frames at 44100 Hz last 1 s, and 88200 frames last 2 s; the positions checked
        // below rely on these lengths.
        WriteFile(m_dir / "tap.wav", Wav(2, 44100, 44100, true));
        WriteFile(m_dir / "theme.wav", Wav(2, 44100, 88200));
        m_tap = m_backend->LoadClip(m_dir / "tap.wav");
        m_theme = m_backend->LoadClip(m_dir / "theme.wav");
        ASSERT_NE(m_tap, nullptr);
        ASSERT_NE(m_theme, nullptr);
    }
    // Runs even when SetUp stopped at an assertion. The clips are members that go only with the
    // fixture, so they outlive the backend and have to be releasable after it is gone. From the
    // reset on, m_sdl dangles.
    void TearDown() override {
        m_backend.reset();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        eng::Log::SetConsole(true);
    }

    TempDir m_dir;
    std::unique_ptr<eng::AudioBackend> m_backend;
    // Borrowed view of m_backend, for the queries that only the SDL class has.
    eng::SdlAudioBackend* m_sdl = nullptr;
    std::shared_ptr<eng::AudioClip> m_tap;
    std::shared_ptr<eng::AudioClip> m_theme;
};

} // namespace

TEST_F(SdlAudioBackend, SoundsPlayOnChannelsAndEndOnTheGameClock) {
    EXPECT_EQ(m_backend->Name(), "sdl");
    EXPECT_FLOAT_EQ(m_tap->length(), 1.0f);
    const eng::VoiceId a = m_backend->Play(m_tap, {});
    // At pitch 2 the 1 s clip is over after 0.5 s, so one advance of 0.5 leaves the first voice
    // halfway and ends this one.
    const eng::VoiceId b = m_backend->Play(m_tap, eng::VoiceParams{1.0f, 2.0f, false, false, false});
    EXPECT_GE(m_sdl->ChannelOf(a), 0);
    EXPECT_GE(m_sdl->ChannelOf(b), 0);
    EXPECT_NE(m_sdl->ChannelOf(a), m_sdl->ChannelOf(b));
    eng::Time::Advance(0.5f);
    EXPECT_TRUE(m_backend->IsActive(a));
    EXPECT_FALSE(m_backend->IsActive(b));
    EXPECT_NEAR(m_backend->Position(a), 0.5f, 1e-5);
    m_backend->Stop(a);
    EXPECT_FALSE(m_backend->IsActive(a));
    EXPECT_EQ(m_sdl->ChannelOf(a), -1);
}

TEST_F(SdlAudioBackend, MusicStreamsOneTrackAtATime) {
    const eng::VoiceParams music{0.7f, 1.5f, true, false, true};
    const eng::VoiceId first = m_backend->Play(m_theme, music);
    EXPECT_EQ(m_sdl->MusicVoice(), first);
    // Music goes through the mixer's separate music stream, so it holds no channel and cannot be
    // crowded out by effects.
    EXPECT_EQ(m_sdl->ChannelOf(first), -1);
    const eng::VoiceId effect = m_backend->Play(m_tap, {});
    const eng::VoiceId second = m_backend->Play(m_theme, music);
    EXPECT_FALSE(m_backend->IsActive(first));
    EXPECT_TRUE(m_backend->IsActive(effect));
    EXPECT_EQ(m_sdl->MusicVoice(), second);
    // The stream plays at pitch 1 whatever was asked, and its clock agrees.
    eng::Time::Advance(1.0f);
    // Following the requested pitch of 1.5, the clock would read 1.5 here and drift away from what
    // is heard.
    EXPECT_NEAR(m_backend->Position(second), 1.0f, 1e-5);
}

TEST_F(SdlAudioBackend, AVoiceStartedUnderTheGlobalPauseWaitsForIt) {
    m_backend->SetMasterPaused(true);
    const eng::VoiceId id = m_backend->Play(m_tap, {});
    EXPECT_TRUE(m_backend->IsActive(id));
    EXPECT_EQ(m_sdl->ChannelOf(id), -1);
    // Longer than the 1 s clip: had the voice's clock run during the pause, the voice would be
    // finished before it was heard. It gets its channel only when the pause is lifted, and starts
    // from 0.
    eng::Time::Advance(2.0f);
    m_backend->SetMasterPaused(false);
    EXPECT_GE(m_sdl->ChannelOf(id), 0);
    EXPECT_EQ(m_backend->Position(id), 0.0f);
}

TEST_F(SdlAudioBackend, PitchOrLoopChangesPlayOnFromThePosition) {
    const eng::VoiceId id = m_backend->Play(m_tap, {});
    eng::Time::Advance(0.25f);
    m_backend->SetParams(id, eng::VoiceParams{1.0f, 0.5f, false, false, false});
    EXPECT_GE(m_sdl->ChannelOf(id), 0);
    // Changing the pitch alters only the speed from now on; the position reached so far stays.
    EXPECT_NEAR(m_backend->Position(id), 0.25f, 1e-5);
    eng::Time::Advance(1.0f);
    // 0.25 plus 1 s at half speed makes 0.75.
    EXPECT_NEAR(m_backend->Position(id), 0.75f, 1e-5);
    m_backend->SetParams(id, eng::VoiceParams{1.0f, 0.5f, true, false, false});
    // Another second adds 0.5, making 1.25, which wraps to 0.25 in the 1 s clip. Without the loop
    // flag the voice would have ended at 1.0.
    eng::Time::Advance(1.0f);
    EXPECT_TRUE(m_backend->IsActive(id));
    EXPECT_NEAR(m_backend->Position(id), 0.25f, 1e-5);
}

TEST_F(SdlAudioBackend, EveryChannelBusyDropsTheSoundButKeepsItsClock) {
    eng::LogCapture capture;
    eng::VoiceId last = 0;
    eng::VoiceId lastWithAChannel = 0;
    // Runs one time more than there are channels. The voices loop, so no channel becomes free on
    // the way, and the last play is the one that finds none.
    for (int i = 0; i <= eng::SdlAudioBackend::CHANNEL_COUNT; ++i) {
        // Trails one play behind, so after the loop it holds the last voice that still fitted.
        lastWithAChannel = last;
        last = m_backend->Play(m_tap, eng::VoiceParams{1.0f, 1.0f, true, false, false});
    }
    EXPECT_NE(m_sdl->ChannelOf(lastWithAChannel), -1) << "the mixer has all the channels the backend names";
    EXPECT_EQ(m_sdl->ChannelOf(last), -1);
    // Callers see a normal voice even though it is silent, so game logic that waits on it still
    // works.
    EXPECT_TRUE(m_backend->IsActive(last));
    EXPECT_EQ(capture.Count("every mixer channel is busy"), 1);
}

TEST_F(SdlAudioBackend, FilesTheMixerCannotDecodeAreRefused) {
    eng::LogCapture capture;
    // The file exists but its content is no sound, so it must fail with a different message than
    // the absent one.
    WriteFile(m_dir / "noise.bin", "definitely not a sound file at all");
    EXPECT_EQ(m_backend->LoadClip(m_dir / "noise.bin"), nullptr);
    EXPECT_EQ(m_backend->LoadClip(m_dir / "absent.wav"), nullptr);
    EXPECT_TRUE(capture.Contains("noise.bin: cannot decode"));
    EXPECT_TRUE(capture.Contains("absent.wav: no such file"));
    // A clip without a file runs silent on its clock.
    auto silent = std::make_shared<eng::AudioClip>("silent", 0.5f, 2, 44100);
    const eng::VoiceId id = m_backend->Play(silent, {});
    EXPECT_TRUE(m_backend->IsActive(id));
    EXPECT_EQ(m_sdl->ChannelOf(id), -1);
}

TEST(SdlAudioBackendOpen, FallsBackToTheNullBackendWhenNoDeviceOpens) {
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    // Override priority: an SDL_AUDIODRIVER set in the environment (as CI does) beats a normal hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    const auto backend = eng::SdlAudioBackend::Create();
    // Clears the priority along with the value. Left at override priority, the hint would beat the
    // plain SDL_SetHint in the fixture.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(backend->Name(), "null");
    EXPECT_TRUE(capture.Contains("using the null backend"));
    EXPECT_EQ(capture.Count("audio:"), 1) << "one warning, nothing else";
    eng::Log::SetConsole(true);
}

TEST(SdlAudioBackendOpenDeathTest, ADeviceThatCannotOpenLeavesTheMixerUnloaded) {
    // A fresh process, so no earlier test has loaded the mixer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the backend fell back and the library is not mapped.
    // RTLD_NOLOAD makes dlopen find a library that is already loaded without loading it, so the
    // probe cannot cause what it looks for. The child never resets the hint or the console, as
    // both end with its process.
    EXPECT_EXIT(
        {
            eng::Log::SetConsole(false);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
            const auto backend = eng::SdlAudioBackend::Create();
            const bool mapped = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
            std::exit(backend->Name() == "null" && !mapped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SdlAudioBackendOpen, TheProgramOpensTheDeviceOnlyWithAWindowAndGoesOnSilentWithout) {
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    // Without a window the device is not even tried, so there is no warning to log.
    eng::InstallAudio(false);
    EXPECT_NE(eng::Audio::NullBackend(), nullptr) << "headless runs stay silent";
    EXPECT_EQ(capture.Count("audio:"), 0);

    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    eng::InstallAudio(true);
    EXPECT_EQ(eng::Audio::Backend().Name(), "sdl") << "window runs play through SDL_mixer";

    // Changing the hint does not touch the device already open; it takes effect at the next open.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    eng::InstallAudio(false); // closes the device before the failing open
    eng::InstallAudio(true);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_NE(eng::Audio::NullBackend(), nullptr);
    // Counted over the whole test: of the two installs with a window, only the second fails.
    EXPECT_EQ(capture.Count("could not open"), 1);
    eng::Audio::Shutdown();
    eng::Log::SetConsole(true);
}
