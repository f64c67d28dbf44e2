/*
 * Brings voice parameters into range and hands out voice ids from one process-wide counter
 * starting at 1.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

VoiceParams VoiceParams::Sanitized() const {
    VoiceParams out = *this;
    // NaN is tested first because comparisons with it are false, and clamp would return it
    // unchanged.
    out.volume = std::isnan(volume) ? 0.0f : std::max(volume, 0.0f);
    out.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    out.pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    return out;
}

VoiceId AudioBackend::NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1);
}

} // namespace eng
