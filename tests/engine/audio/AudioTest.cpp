/*
 * Checks the global side of audio: the clip cache, the choice of backend and the listener's volume
 * and pause. Clips are loaded from small WAV files in a temporary folder, and whether a load came
 * from the cache is told by comparing pointers. The cache and the listener outlive a test, so the
 * fixture resets them.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsole(false);
        eng::AudioListener::Reset();
        eng::Audio::SetBackend(nullptr);
    }
    void TearDown() override {
        eng::AudioListener::Reset();
        eng::Audio::ClearClipCache();
        eng::Log::SetConsole(true);
    }
    TempDir m_dir;
};

} // namespace

TEST_F(Audio, ClipsAreCachedByPath) {
    WriteFile(m_dir / "tap.wav", Wav(1, 8000, 800));
    const auto a = eng::AudioClip::Load(m_dir / "tap.wav");
    // Another spelling of the same path, through the other load function, must find the same
    // entry; "sub" is never created.
    const auto b = eng::Audio::LoadClip(m_dir / "sub" / ".." / "tap.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    eng::Audio::ClearClipCache();
    // The first clip is still held by a and b, so a fresh one cannot land at its address and the
    // comparison is reliable.
    EXPECT_NE(eng::AudioClip::Load(m_dir / "tap.wav"), a);
}

TEST_F(Audio, AFailedLoadIsLoggedOnce) {
    eng::LogCapture capture;
    // Later tries must go on returning null without repeating the message.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eng::AudioClip::Load(m_dir / "absent.wav"), nullptr);
    }
    EXPECT_EQ(capture.Count("absent.wav"), 1);
}

TEST_F(Audio, ANewBackendGetsTheListenerStateAndAnEmptyCache) {
    WriteFile(m_dir / "tap.wav", Wav(1, 8000, 800));
    const auto before = eng::AudioClip::Load(m_dir / "tap.wav");
    // Set before the swap, because the point is that a new backend takes over a state it did not
    // see being set.
    eng::AudioListener::SetVolume(0.25f);
    eng::AudioListener::SetPause(true);
    eng::Audio::SetBackend(std::make_unique<eng::NullAudioBackend>());
    ASSERT_NE(eng::Audio::NullBackend(), nullptr);
    EXPECT_EQ(eng::Audio::NullBackend()->masterVolume(), 0.25f);
    EXPECT_TRUE(eng::Audio::NullBackend()->masterPaused());
    // The old clip is still held, so a different pointer means the file was loaded again.
    EXPECT_NE(eng::AudioClip::Load(m_dir / "tap.wav"), before);
}

TEST_F(Audio, ListenerVolumeIsKeptInRange) {
    const float cases[][2] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {4.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        eng::AudioListener::SetVolume(c[0]);
        EXPECT_EQ(eng::AudioListener::volume(), c[1]);
        EXPECT_EQ(eng::Audio::NullBackend()->masterVolume(), c[1]);
    }
    // The last row was cut to 1, and NaN must leave that value in place.
    eng::AudioListener::SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
}
