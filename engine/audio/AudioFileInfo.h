// Reads the length and format of a WAV or Ogg (Vorbis, Opus) file from its bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class AudioFileFormat : int { Unknown = 0, Wav = 1, Ogg = 2 };

struct AudioFileInfo {
    AudioFileFormat format = AudioFileFormat::Unknown;
    float length = 0.0f; ///< seconds
    int channels = 0;
    int frequency = 0; ///< sample frames per second
};

/// The format the leading bytes claim; Unknown for anything else.
[[nodiscard]] AudioFileFormat SniffAudioFormat(std::string_view bytes);

/// Parses a whole file. Never trusts sizes in the file: truncated or hostile bytes give
/// nullopt with a reason in `error`, never a read past the end.
[[nodiscard]] std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view bytes, std::string* error = nullptr);

/// What a file on disk holds.
struct AudioFileProbe {
    bool found = false; ///< the file exists and could be read
    AudioFileFormat format = AudioFileFormat::Unknown;
    std::optional<AudioFileInfo> info; ///< set for a sound WAV or Ogg file
    std::string error;                 ///< why info is missing
};

[[nodiscard]] AudioFileProbe ProbeAudioFile(const std::filesystem::path& path);

} // namespace eng
