/*
 * Exercises a backend that makes no sound: what a clip loaded from disk reports, which plays are
 * recorded, and how long a voice counts as active. A test either writes a small file and loads it
 * or builds a clip in memory, then plays it and reads the backend's state back. Voices end by game
 * time, which the tests move forward by hand, so nothing waits in real time. The temp folder and
 * the backend are new for each test, but the clock and the log console are shared by the process,
 * so the fixture resets the one and restores the other.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace {

class NullAudioBackend : public ::testing::Test {
protected:
    // The clock is global: without the reset, the start time of 1.5 checked below would include
    // time advanced by earlier tests.
    void SetUp() override {
        eng::Time::Reset();
        eng::Log::SetConsole(false);
    }
    void TearDown() override { eng::Log::SetConsole(true); }

    TempDir m_dir;
    eng::NullAudioBackend m_backend;
};

} // namespace

TEST_F(NullAudioBackend, LoadsLengthFromTheFileOrTakesTheDefault) {
    // Length is frames over rate: 11025 / 22050 gives 0.5 s for the WAV and 441000 / 44100 gives
    // 10 s for the Ogg. The MP3 holds plain text, and loading it still succeeds with the three
    // default values.
    WriteFile(m_dir / "tap.wav", Wav(1, 22050, 11025));
    WriteFile(m_dir / "theme.ogg", OggVorbis(2, 44100, 441000));
    WriteFile(m_dir / "jingle.mp3", "ID3 something the real backend decodes");
    struct Case {
        const char* file;
        const char* name;
        float length;
        int channels;
        int frequency;
    };
    const Case cases[] = {
        {"tap.wav", "tap", 0.5f, 1, 22050},
        {"theme.ogg", "theme", 10.0f, 2, 44100},
        {"jingle.mp3", "jingle", eng::NullAudioBackend::DEFAULT_CLIP_LENGTH, eng::NullAudioBackend::DEFAULT_CHANNELS,
         eng::NullAudioBackend::DEFAULT_FREQUENCY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto clip = m_backend.LoadClip(m_dir / c.file);
        // Fatal, because the checks below dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->path(), m_dir / c.file);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
    }
}

TEST_F(NullAudioBackend, MissingOrBrokenFilesAreLoggedAndGiveNothing) {
    eng::LogCapture capture;
    WriteFile(m_dir / "broken.wav", Riff(Chunk("fmt ", FmtBody(0, 0))));
    EXPECT_EQ(m_backend.LoadClip(m_dir / "absent.wav"), nullptr);
    EXPECT_EQ(m_backend.LoadClip(m_dir / "broken.wav"), nullptr);
    EXPECT_TRUE(capture.Contains("absent.wav: no such file"));
    EXPECT_TRUE(capture.Contains("broken.wav: WAV fmt chunk has no channels"));
}

TEST_F(NullAudioBackend, RecordsEveryPlayWithItsSettings) {
    auto clip = std::make_shared<eng::AudioClip>("mj_choose", 0.2f, 2, 44100);
    eng::Time::Advance(1.5f);
    m_backend.Play(clip, eng::VoiceParams{0.5f, 1.2f, false, false, false});
    m_backend.Play(clip, eng::VoiceParams{1.0f, 0.8f, true, true, false});
    ASSERT_EQ(m_backend.plays().size(), 2u);
    const eng::PlayRecord& first = m_backend.plays()[0];
    EXPECT_EQ(first.clip, "mj_choose");
    // Compared exactly, since the settings have to be stored as given, without clamping or
    // rescaling.
    EXPECT_EQ(first.params.volume, 0.5f);
    EXPECT_EQ(first.params.pitch, 1.2f);
    EXPECT_DOUBLE_EQ(first.at, 1.5);
    EXPECT_TRUE(m_backend.plays()[1].params.loop);
    // Counted by clip name, so both plays add up although their settings differ; a name that was
    // never played gives 0.
    EXPECT_EQ(m_backend.PlayCount("mj_choose"), 2);
    EXPECT_EQ(m_backend.PlayCount("other"), 0);
    m_backend.ClearPlays();
    EXPECT_TRUE(m_backend.plays().empty());
}

TEST_F(NullAudioBackend, ANewMusicVoiceReplacesThePlayingOne) {
    auto theme = std::make_shared<eng::AudioClip>("theme", 60.0f, 2, 44100);
    auto sfx = std::make_shared<eng::AudioClip>("sfx", 1.0f, 2, 44100);
    // The last flag marks the voice as music. Only another music voice may push it out, which is
    // why an effect is started in between.
    const eng::VoiceParams music{1.0f, 1.0f, true, false, true};
    const eng::VoiceId first = m_backend.Play(theme, music);
    const eng::VoiceId effect = m_backend.Play(sfx, {});
    const eng::VoiceId second = m_backend.Play(theme, music);
    EXPECT_FALSE(m_backend.IsActive(first));
    EXPECT_TRUE(m_backend.IsActive(second));
    EXPECT_TRUE(m_backend.IsActive(effect));
}

TEST_F(NullAudioBackend, UnknownAndStoppedVoicesAreIgnored) {
    auto clip = std::make_shared<eng::AudioClip>("sfx", 1.0f, 2, 44100);
    const eng::VoiceId id = m_backend.Play(clip, {});
    m_backend.Stop(id);
    // From here on the id is stale. Each call has to do nothing, and the queries answer with 0 or
    // an empty optional.
    m_backend.Stop(id);
    m_backend.SetPaused(id, true);
    m_backend.SetParams(id, {});
    m_backend.Stop(0);
    EXPECT_FALSE(m_backend.IsActive(id));
    EXPECT_EQ(m_backend.Position(id), 0.0f);
    EXPECT_FALSE(m_backend.Params(id).has_value());
    EXPECT_EQ(m_backend.ActiveCount(), 0);
}

TEST_F(NullAudioBackend, FinishedVoicesAreDroppedSoTheTableStaysSmall) {
    auto clip = std::make_shared<eng::AudioClip>("tick", 0.1f, 2, 44100);
    // Each voice lasts exactly as long as the step, so it must count as finished once its full
    // length has passed. If finished voices were still counted, the total would reach 1000.
    for (int i = 0; i < 1000; ++i) {
        m_backend.Play(clip, {});
        eng::Time::Advance(0.1f);
    }
    EXPECT_EQ(m_backend.ActiveCount(), 0);
    const eng::VoiceId last = m_backend.Play(clip, {});
    EXPECT_TRUE(m_backend.IsActive(last));
    EXPECT_EQ(m_backend.ActiveCount(), 1);
}
