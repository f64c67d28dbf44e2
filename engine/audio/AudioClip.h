// A sound clip: its name, length and format, loaded by file path.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

/// Metadata of a sound file; the decoded samples, when any, stay in the backend that plays it.
class AudioClip {
public:
    /// A clip with no file (tests, silence): the backend plays it on its clock only.
    AudioClip(std::string name, float lengthSeconds, int channels, int frequency);
    AudioClip(std::string name, std::filesystem::path path, float lengthSeconds, int channels, int frequency);

    /// Loads through the current backend, cached by path; nullptr (and a log line) when it fails.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] float length() const { return m_length; } ///< seconds at pitch 1
    [[nodiscard]] int channels() const { return m_channels; }
    [[nodiscard]] int frequency() const { return m_frequency; } ///< sample frames per second
    /// Sample frames in the clip.
    [[nodiscard]] long long samples() const;

private:
    std::string m_name;
    std::filesystem::path m_path;
    float m_length = 0.0f;
    int m_channels = 0;
    int m_frequency = 0;
};

} // namespace eng
