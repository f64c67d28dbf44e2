/*
 * Derives a voice's position from a base, a time stamp and the caller's clock reading, so nothing
 * needs a tick per frame. Setters first fold the progress made under the old settings into the
 * base, then change one setting.
 */
#include "engine/audio/VoiceClock.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Frame deltas are floats: a clip that ends exactly on a frame must not linger for one more.
constexpr double END_TOLERANCE = 1e-6;

} // namespace

VoiceClock::VoiceClock(double length, float pitch, bool loop, double now)
    : m_length(std::max(0.0, length)), m_stamp(now), m_pitch(pitch), m_loop(loop) {}

double VoiceClock::Raw(double now) const {
    if (!Running()) {
        return m_base;
    }
    return m_base + std::max(0.0, now - m_stamp) * m_pitch;
}

void VoiceClock::Fold(double now) {
    m_base = Position(now);
    m_stamp = now;
}

void VoiceClock::SetPaused(bool paused, double now) {
    Fold(now);
    m_paused = paused;
}

void VoiceClock::SetMasterPaused(bool paused, double now) {
    Fold(now);
    m_masterPaused = paused;
}

void VoiceClock::SetPitch(float pitch, double now) {
    Fold(now);
    m_pitch = pitch;
}

// Folding comes first: a 3 s loop with a raw position of 7 s folds to 1 s, so turning the loop off
// leaves 2 s to play.
void VoiceClock::SetLoop(bool loop, double now) {
    Fold(now);
    m_loop = loop;
}

void VoiceClock::Seek(double position, double now) {
    m_base = std::clamp(position, 0.0, m_length);
    m_stamp = now;
}

double VoiceClock::Position(double now) const {
    const double raw = Raw(now);
    if (m_length <= 0.0) {
        return 0.0;
    }
    if (m_loop) {
        return std::fmod(raw, m_length);
    }
    return std::min(raw, m_length);
}

// A one-shot of length 0 is finished at once.
bool VoiceClock::Finished(double now) const { return !m_loop && Raw(now) >= m_length - END_TOLERANCE; }

} // namespace eng
