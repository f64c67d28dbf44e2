/*
 * Steps through the source at startFrame + i × pitch and blends the two frames around each point,
 * channel by channel. Unusable input, NaN pitch included, gives an empty buffer.
 */
#include "engine/audio/Resample.h"

#include <cmath>

namespace eng {

std::vector<std::int16_t> ResampleS16(const std::int16_t* samples, std::size_t frames, int channels, double pitch,
                                      std::size_t startFrame, bool loop) {
    std::vector<std::int16_t> out;
    if (samples == nullptr || frames == 0 || channels <= 0 || !(pitch > 0.0) || startFrame >= frames) {
        return out;
    }
    const std::size_t ch = static_cast<std::size_t>(channels);
    const double span = static_cast<double>(loop ? frames : frames - startFrame);
    // From frame 10 of 100 at pitch 2, a one-shot gives 90 / 2 = 45 frames and a loop 100 / 2 =
    // 50.
    const auto outFrames = static_cast<std::size_t>(std::ceil(span / pitch));
    out.resize(outFrames * ch);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(startFrame) + static_cast<double>(i) * pitch;
        const double wrapped = loop ? std::fmod(at, static_cast<double>(frames)) : at;
        const auto f0 = static_cast<std::size_t>(wrapped);
        const double t = wrapped - static_cast<double>(f0);
        std::size_t f1 = f0 + 1;
        // Past the last frame a loop blends towards frame 0, while a one-shot holds its last
        // frame.
        if (f1 >= frames) {
            f1 = loop ? 0 : frames - 1;
        }
        for (std::size_t c = 0; c < ch; ++c) {
            const double a = samples[f0 * ch + c];
            const double b = samples[f1 * ch + c];
            out[i * ch + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

} // namespace eng
