/*
 * Builds clip metadata, turning negative or non-finite lengths and negative formats into 0, and
 * passes loading on to Audio's cache.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"

#include <cmath>
#include <utility>

namespace eng {

AudioClip::AudioClip(std::string name, float lengthSeconds, int channels, int frequency)
    : AudioClip(std::move(name), {}, lengthSeconds, channels, frequency) {}

AudioClip::AudioClip(std::string name, std::filesystem::path path, float lengthSeconds, int channels, int frequency)
    : m_name(std::move(name)),
      m_path(std::move(path)),
      m_length(std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f),
      m_channels(channels > 0 ? channels : 0),
      m_frequency(frequency > 0 ? frequency : 0) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) { return Audio::LoadClip(path); }

// Multiplied as double because a float cannot hold every whole number above 16777216, and 400 s at
// 44100 Hz is already 17640000 frames.
long long AudioClip::samples() const { return std::llround(static_cast<double>(m_length) * m_frequency); }

} // namespace eng
