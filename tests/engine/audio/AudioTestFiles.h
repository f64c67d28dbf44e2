// Test helpers: a fresh temporary folder and synthetic WAV and Ogg bytes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TestFolder.h"

namespace audiotest {

/// A folder of its own for one test, removed with the object.
class TempDir : public eng::test::TestFolder {
public:
    [[nodiscard]] const std::filesystem::path& path() const { return Path(); }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return Path() / name; }
};

// Writes the lowest byte first, as WAV and Ogg expect: 44100, which is 0xAC44, in four bytes
// becomes 44 AC 00 00. Higher bytes that do not fit the width are dropped.
inline void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Bytes past the eighth are zero padding (a shift by 64 or more is undefined).
        out.push_back(i < 8 ? static_cast<char>((value >> (8 * i)) & 0xFFu) : '\0');
    }
}

// The size field holds the body length without the padding byte. "odd" gives 4 bytes of id, 4 of
// size holding 3, the 3 letters and one zero, 12 in total.
inline std::string Chunk(std::string_view id, std::string_view body) {
    std::string out(id);
    PutLe(out, body.size(), 4);
    out += body;
    if (body.size() % 2 != 0) {
        out.push_back('\0');
    }
    return out;
}

inline std::string FmtBody(int channels, int rate, int bits = 16) {
    std::string fmt;
    // Bytes per frame: 2 channels of 16 bits give 4, and at 44100 Hz a byte rate of 176400. With
    // zero channels both become 0, which the tests use for a bad header.
    const int blockAlign = channels * bits / 8;
    // Format tag 1 stands for uncompressed PCM.
    PutLe(fmt, 1, 2);
    PutLe(fmt, static_cast<std::uint64_t>(channels), 2);
    PutLe(fmt, static_cast<std::uint64_t>(rate), 4);
    PutLe(fmt, static_cast<std::uint64_t>(rate * blockAlign), 4);
    PutLe(fmt, static_cast<std::uint64_t>(blockAlign), 2);
    PutLe(fmt, static_cast<std::uint64_t>(bits), 2);
    return fmt;
}

inline std::string Riff(std::string_view chunks) {
    std::string out = "RIFF";
    // The size counts what follows it: the 4 bytes of "WAVE" and the chunks, not the first 8
    // bytes.
    PutLe(out, 4 + chunks.size(), 4);
    out += "WAVE";
    out += chunks;
    return out;
}

/// A 16-bit PCM WAV of silence (or a ramp) with the given frames.
inline std::string Wav(int channels, int rate, std::size_t frames, bool ramp = false) {
    std::string data;
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // The ramp puts the same sample in every channel of a frame and wraps at 16 bits:
            // frame 9363 would be 65541 and is stored as 5.
            PutLe(data, ramp ? static_cast<std::uint16_t>(f * 7) : 0u, 2);
        }
    }
    return Riff(Chunk("fmt ", FmtBody(channels, rate)) + Chunk("data", data));
}

// Builds a page holding one whole packet. Header type 2 marks the first page of a stream and 4 the
// last; pages with the same serial belong together.
inline std::string OggPage(std::int64_t granule, std::uint32_t serial, std::string_view packet,
                           std::uint8_t headerType = 0) {
    std::string page = "OggS";
    page.push_back('\0');
    page.push_back(static_cast<char>(headerType));
    PutLe(page, static_cast<std::uint64_t>(granule), 8);
    PutLe(page, serial, 4);
    PutLe(page, 0, 4); // sequence
    PutLe(page, 0, 4); // checksum, not checked by the reader
    std::vector<std::uint8_t> lacing;
    std::size_t left = packet.size();
    // A packet is cut into segments of 255 bytes, and a shorter one ends it, so 300 becomes 255
    // and 45, while exactly 255 needs a 0 after it. The segment count is a single byte, which
    // limits a packet to 65024 bytes.
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    page.push_back(static_cast<char>(lacing.size()));
    for (std::uint8_t l : lacing) {
        page.push_back(static_cast<char>(l));
    }
    page += packet;
    return page;
}

inline std::string VorbisIdHeader(int channels, int rate) {
    std::string h = "\x01vorbis";
    PutLe(h, 0, 4);
    h.push_back(static_cast<char>(channels));
    PutLe(h, static_cast<std::uint64_t>(rate), 4);
    PutLe(h, 0, 12); // bitrates
    h.push_back('\x88');
    h.push_back('\x01');
    return h;
}

inline std::string OpusHead(int channels, int preSkip) {
    std::string h = "OpusHead";
    h.push_back('\x01');
    h.push_back(static_cast<char>(channels));
    PutLe(h, static_cast<std::uint64_t>(preSkip), 2);
    // The sample rate of the original input, which does not set the playback rate: the length test
    // passes this header and expects 48000.
    PutLe(h, 44100, 4);
    PutLe(h, 0, 2);
    h.push_back('\0');
    return h;
}

/// An Ogg Vorbis stream whose last page counts `frames` frames.
inline std::string OggVorbis(int channels, int rate, std::int64_t frames) {
    // Three pages of stream 7: the identification header, a filler packet and the last page. Both
    // earlier ones carry position 0, so the length comes from the last.
    return OggPage(0, 7, VorbisIdHeader(channels, rate), 2) + OggPage(0, 7, std::string(40, 'x')) +
           OggPage(frames, 7, std::string(300, 'y'), 4);
}

// Replaces an existing file. The folder must already exist. Writing by size in binary mode keeps
// zero bytes and line ends as they are.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace audiotest
