/*
 * Works out format, channels, rate and length from the bytes of a WAV or Ogg file without decoding
 * any sound. ProbeAudioFile reads the whole file into memory, and ReadAudioFileInfo chooses
 * ReadWav or ReadOgg by the leading bytes. Le and Le64 do no bounds checks, so the readers test
 * sizes before calling them. Failures leave through Fail, which fills the error text if the caller
 * wants one and gives an empty result.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

// Reads the highest byte first so that the first byte ends up lowest: 44 AC gives (0xAC << 8) |
// 0x44 = 44100. The unsigned cast keeps bytes from 0x80 up from being sign-extended.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// Eight FF bytes come out as -1, which Ogg uses for a page where no packet ends; ReadOgg passes
// over such pages.
std::int64_t Le64(std::string_view b, std::size_t at) {
    const std::uint64_t lo = Le(b, at, 4);
    const std::uint64_t hi = Le(b, at + 4, 4);
    return static_cast<std::int64_t>((hi << 32) | lo);
}

std::optional<AudioFileInfo> Fail(std::string* error, const char* reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return std::nullopt;
}

struct WavFormat {
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
};

std::optional<AudioFileInfo> ReadWav(std::string_view b, std::string* error) {
    if (b.size() < 12) {
        return Fail(error, "WAV file shorter than its header");
    }
    std::optional<WavFormat> fmt;
    // Chunks begin after the 12-byte RIFF header. Each has a 4-byte id, a 4-byte size and then its
    // body.
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::string_view id = b.substr(pos, 4);
        const std::uint64_t size = Le(b, pos + 4, 4);
        const std::size_t body = pos + 8;
        const std::size_t available = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) {
                return Fail(error, "WAV fmt chunk is too short");
            }
            // Channels, sample rate and byte rate sit at offsets 2, 4 and 8 of the body, within
            // the 16 bytes checked above.
            fmt = WavFormat{static_cast<int>(Le(b, body + 2, 2)), Le(b, body + 4, 4), Le(b, body + 8, 4)};
            if (fmt->channels <= 0 || fmt->rate == 0 || fmt->byteRate == 0) {
                return Fail(error, "WAV fmt chunk has no channels, rate or byte rate");
            }
        } else if (id == "data") {
            if (!fmt) {
                return Fail(error, "WAV data chunk comes before its fmt chunk");
            }
            // Writers that stream leave the size unset or too large: count what is there.
            const std::uint64_t bytes = size < available ? size : available;
            // The length is bytes over byte rate: 352800 bytes at 176400 per second give 2 s. The
            // byte rate was checked to be non-zero when the fmt chunk was read.
            AudioFileInfo info{AudioFileFormat::Wav, static_cast<float>(static_cast<double>(bytes) / fmt->byteRate),
                               fmt->channels, static_cast<int>(fmt->rate)};
            return info;
        }
        if (size > available) {
            break;
        }
        // Chunk bodies are padded to an even size, and the stored size leaves the pad out: a body
        // at 20 with size 5 puts the next chunk at 26.
        pos = body + static_cast<std::size_t>(size) + (size & 1u);
    }
    return Fail(error, fmt ? "WAV file has no data chunk" : "WAV file has no fmt chunk");
}

struct OggPage {
    std::int64_t granule = -1;
    std::uint32_t serial = 0;
    std::size_t dataStart = 0;
    std::size_t dataSize = 0;
};

/// The page at `at`, when a whole page header and its segment table fit.
std::optional<OggPage> PageAt(std::string_view b, std::size_t at) {
    // The fixed part of a page header is 27 bytes; byte 4 is the version, and byte 26 counts the
    // segment table's entries. The page's data may still run past the end of b, so a caller that
    // reads it must check.
    if (at + 27 > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) {
        return std::nullopt;
    }
    const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (at + 27 + segments > b.size()) {
        return std::nullopt;
    }
    std::size_t dataSize = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        // The data size is the sum of the table: entries 255, 255 and 10 make 520 bytes.
        dataSize += static_cast<unsigned char>(b[at + 27 + i]);
    }
    return OggPage{Le64(b, at + 6), Le(b, at + 14, 4), at + 27 + segments, dataSize};
}

std::optional<AudioFileInfo> ReadOgg(std::string_view b, std::string* error) {
    const std::optional<OggPage> first = PageAt(b, 0);
    if (!first || first->dataStart + first->dataSize > b.size()) {
        return Fail(error, "Ogg file is truncated in its first page");
    }
    const std::string_view head = b.substr(first->dataStart, first->dataSize);
    AudioFileInfo info{AudioFileFormat::Ogg, 0.0f, 0, 0};
    std::int64_t preSkip = 0;
    if (head.size() >= 16 && head.substr(0, 7) == "\x01vorbis") {
        info.channels = static_cast<unsigned char>(head[11]);
        info.frequency = static_cast<int>(Le(head, 12, 4));
    } else if (head.size() >= 19 && head.substr(0, 8) == "OpusHead") {
        info.channels = static_cast<unsigned char>(head[9]);
        // Opus counts in its granules the frames a decoder drops at the start, so they are
        // subtracted from the total later.
        preSkip = Le(head, 10, 2);
        info.frequency = 48000; // Opus granules count 48 kHz frames whatever the input rate
    } else {
        return Fail(error, "Ogg file holds neither Vorbis nor Opus");
    }
    if (info.channels <= 0 || info.frequency <= 0) {
        return Fail(error, "Ogg stream header has no channels or rate");
    }
    // The last page of the stream carries the total frame count.
    for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        const std::optional<OggPage> page = PageAt(b, at);
        // The search steps back one byte at a time, so the first match is the last usable page.
        // Comparing serials skips pages of other streams in the same file.
        if (page && page->serial == first->serial && page->granule >= 0) {
            // For Opus, a granule of 96312 with a pre-skip of 312 leaves 96000 frames, or 2 s at
            // 48000.
            const std::int64_t frames = page->granule - preSkip;
            info.length = frames > 0 ? static_cast<float>(static_cast<double>(frames) / info.frequency) : 0.0f;
            return info;
        }
        // at is unsigned, so the loop must leave at 0 before the decrement wraps it round.
        if (at == 0) {
            break;
        }
    }
    return Fail(error, "Ogg file has no page with a frame count");
}

} // namespace

AudioFileFormat SniffAudioFormat(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
        return AudioFileFormat::Wav;
    }
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") {
        return AudioFileFormat::Ogg;
    }
    return AudioFileFormat::Unknown;
}

std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view bytes, std::string* error) {
    switch (SniffAudioFormat(bytes)) {
    case AudioFileFormat::Wav: return ReadWav(bytes, error);
    case AudioFileFormat::Ogg: return ReadOgg(bytes, error);
    case AudioFileFormat::Unknown: break;
    }
    return Fail(error, "not a WAV or Ogg file");
}

AudioFileProbe ProbeAudioFile(const std::filesystem::path& path) {
    AudioFileProbe probe;
    std::error_code ec;
    // The error_code form does not throw; a folder or a failed lookup also counts as no such file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        probe.error = "no such file";
        return probe;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        probe.error = "cannot open the file";
        return probe;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        probe.error = "cannot read the file";
        return probe;
    }
    // Set before parsing, so found with an empty info means the file was read but its contents
    // were refused, with the reason in error.
    probe.found = true;
    probe.format = SniffAudioFormat(bytes);
    probe.info = ReadAudioFileInfo(bytes, &probe.error);
    return probe;
}

} // namespace eng
