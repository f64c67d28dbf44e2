/*
 * Checks what is read from WAV and Ogg headers: format, length, channels and rate, or a reason for
 * refusing. The inputs are built byte by byte with the audio test helpers, so expected lengths
 * follow from the frame counts put in. Further tests feed in cut-off files and probe paths on
 * disk.
 */
#include "engine/audio/AudioFileInfo.h"

#include "engine/audio/AudioTestFiles.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace {

struct GoodCase {
    const char* name;
    std::string bytes;
    eng::AudioFileFormat format;
    float length;
    int channels;
    int frequency;
};

struct BadCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

} // namespace

TEST(AudioFileInfo, ReadsLengthChannelsAndRate) {
    const std::string stereo = Wav(2, 44100, 22050);
    // A data size left unset by a streaming writer: only the bytes present count.
    std::string unsized = Riff(Chunk("fmt ", FmtBody(1, 8000)) + "data" + std::string("\xff\xff\xff\xff", 4) +
                               std::string(8000, '\0'));
    // The three-byte body is followed by a padding byte that its size does not count; a reader
    // that forgets it would look for the fmt chunk one byte too early. The 4000 data bytes are
    // 2000 mono frames, 0.25 s at 8000 Hz.
    const std::string listFirst =
        Riff(Chunk("LIST", "odd") + Chunk("fmt ", FmtBody(1, 8000)) + Chunk("data", std::string(4000, '\0')));
    // The last page ends at 48312; less the 312 samples of pre-skip that leaves 48000, 1 s at 48
    // kHz.
    const std::string opus = OggPage(0, 3, OpusHead(2, 312), 2) + OggPage(48000 + 312, 3, "zz", 4);
    // The added page has serial 8 while the stream uses 7. Its count of 999999 must not replace
    // 44100, which at 22050 Hz gives 2 s.
    const std::string otherStreamLast = OggVorbis(1, 22050, 44100) + OggPage(999999, 8, "q", 4);
    // In the unsized case the 8000 bytes present make 4000 frames of 16-bit mono, 0.5 s at 8000
    // Hz.
    const GoodCase cases[] = {
        {"stereo wav", stereo, eng::AudioFileFormat::Wav, 0.5f, 2, 44100},
        {"unsized data chunk", unsized, eng::AudioFileFormat::Wav, 0.5f, 1, 8000},
        {"odd chunk before fmt", listFirst, eng::AudioFileFormat::Wav, 0.25f, 1, 8000},
        {"ogg vorbis", OggVorbis(2, 44100, 88200), eng::AudioFileFormat::Ogg, 2.0f, 2, 44100},
        {"ogg opus less pre-skip", opus, eng::AudioFileFormat::Ogg, 1.0f, 2, 48000},
        {"page of another stream ignored", otherStreamLast, eng::AudioFileFormat::Ogg, 2.0f, 1, 22050},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto info = eng::ReadAudioFileInfo(c.bytes, &error);
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(info->format, c.format);
        EXPECT_FLOAT_EQ(info->length, c.length);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->frequency, c.frequency);
    }
}

TEST(AudioFileInfo, BrokenHeadersGiveAReason) {
    const std::string fmtOnly = Riff(Chunk("fmt ", FmtBody(1, 8000)));
    const std::string dataFirst = Riff(Chunk("data", "abcd") + Chunk("fmt ", FmtBody(1, 8000)));
    const std::string noChannels = Riff(Chunk("fmt ", FmtBody(0, 8000)) + Chunk("data", "abcd"));
    // Four bytes stand where FmtBody writes sixteen.
    const std::string shortFmt = Riff(Chunk("fmt ", "abcd") + Chunk("data", "abcd"));
    // A chunk claiming 4 GB: the reader must stop at the end of the bytes.
    const std::string hugeChunk = Riff(std::string("JUNK\xff\xff\xff\x7f", 8) + "abc");
    // The literal is split because a hex escape takes in every hex digit that follows, and the F
    // of FLAC is one.
    const std::string flac = OggPage(0, 1, "\x7F" "FLAC....", 2);
    // The cut Ogg keeps 40 bytes: 28 of page header and lacing, then 12 of the 30-byte
    // identification packet, so the cut falls inside the first packet.
    const BadCase cases[] = {
        {"not audio", "hello world, this is text", "not a WAV or Ogg"},
        {"no data chunk", fmtOnly, "no data chunk"},
        {"data before fmt", dataFirst, "before its fmt"},
        {"zero channels", noChannels, "no channels"},
        {"short fmt", shortFmt, "too short"},
        {"huge chunk size", hugeChunk, "no fmt chunk"},
        {"other ogg codec", flac, "neither Vorbis nor Opus"},
        {"ogg cut in first page", OggVorbis(2, 44100, 10).substr(0, 40), "truncated"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(eng::ReadAudioFileInfo(c.bytes, &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioFileInfo, EveryTruncationIsReadSafely) {
    const std::string files[] = {Wav(2, 44100, 64), OggVorbis(2, 44100, 88200)};
    for (const std::string& whole : files) {
        // Runs from the empty prefix up to the whole file. A prefix may be refused or accepted,
        // but an accepted one must give a usable length and channel count.
        for (std::size_t n = 0; n <= whole.size(); ++n) {
            const auto info = eng::ReadAudioFileInfo(std::string_view(whole).substr(0, n));
            if (info) {
                EXPECT_GE(info->length, 0.0f);
                EXPECT_GT(info->channels, 0);
            }
        }
    }
}

TEST(AudioFileInfo, ProbeTellsAMissingFileFromAnUnknownFormat) {
    TempDir dir;
    // The bytes start with neither RIFF nor OggS, so the file is found but its format stays
    // unknown.
    WriteFile(dir / "sound.mp3", "ID3 not really");
    const eng::AudioFileProbe missing = eng::ProbeAudioFile(dir / "absent.wav");
    EXPECT_FALSE(missing.found);
    // A folder exists on disk yet counts as not found, because there is no file to open.
    const eng::AudioFileProbe folder = eng::ProbeAudioFile(dir.path());
    EXPECT_FALSE(folder.found);
    const eng::AudioFileProbe other = eng::ProbeAudioFile(dir / "sound.mp3");
    EXPECT_TRUE(other.found);
    EXPECT_EQ(other.format, eng::AudioFileFormat::Unknown);
    EXPECT_FALSE(other.info.has_value());
}
