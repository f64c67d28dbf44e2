#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

VoiceParams VoiceParams::Sanitized() const {
    VoiceParams out = *this;
    out.volume = std::isnan(volume) ? 0.0f : std::max(volume, 0.0f);
    out.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    return out;
}

VoiceId AudioBackend::NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1);
}

} // namespace eng
