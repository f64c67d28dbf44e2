// Builds the sample buffer a voice plays: resampled for pitch, started at an offset.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

/// Interleaved 16-bit samples of `frames` frames, played at `pitch` from `startFrame`, by
/// linear interpolation. A loop gives one whole turn that begins at the offset (so it can be
/// looped as is); otherwise the rest of the clip from the offset.
[[nodiscard]] std::vector<std::int16_t> ResampleS16(const std::int16_t* samples, std::size_t frames, int channels,
                                                    double pitch, std::size_t startFrame, bool loop);

} // namespace eng
