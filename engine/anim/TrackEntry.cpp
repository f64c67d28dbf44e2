/*
 * Keeps the clock of one play and derives the shown frame and the Complete and End events from it.
 * Advance moves the clock and fires Complete, while AnimationTime and CurrentFrame compute from
 * that clock on demand. Finish closes the entry, after which Advance does nothing.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

TrackEntry::TrackEntry(std::string animationName, std::shared_ptr<const AnimationClip> clip, bool loop)
    : m_name(std::move(animationName)), m_clip(std::move(clip)), m_loop(loop) {}

void TrackEntry::SetTimeScale(float scale) {
    if (std::isnan(scale) || scale < 0.0f) {
        Log::Warning("animation " + m_name + ": time scale " + std::to_string(scale) + " taken as 1");
        scale = 1.0f;
    }
    m_timeScale = scale;
}

float TrackEntry::AnimationTime() const {
    const float d = duration();
    if (d <= 0.0f) {
        return 0.0f;
    }
    // The clock of a looping play is not wrapped: at 5 s in a 2 s clip this gives 1 s.
    const float t = m_loop ? std::fmod(m_time, d) : std::min(m_time, d);
    return m_reverse ? d - t : t;
}

const std::string* TrackEntry::CurrentFrame() const {
    if (m_clip == nullptr || m_clip->frames.empty()) {
        return nullptr;
    }
    const auto count = m_clip->frames.size();
    const float d = duration();
    std::size_t index = 0;
    if (d > 0.0f) {
        // With 4 frames over 1 s, 0.6 s gives index 2; exactly 1 s gives 4, which the clamp below
        // turns into 3.
        index = static_cast<std::size_t>(AnimationTime() / d * static_cast<float>(count));
    } else if (m_reverse) {
        index = 0;
    } else {
        index = count - 1;
    }
    return &m_clip->frames[std::min(index, count - 1)];
}

void TrackEntry::Advance(float dt) {
    // A looping clip without length passes this check and completes once on every update.
    if (m_ended || (m_complete && !m_loop)) {
        return;
    }
    const float d = duration();
    if (d <= 0.0f) {
        // Nothing to play: the play completes at once, so whoever waits for it goes on.
        m_complete = true;
        ++m_loops;
        Complete.Invoke();
        return;
    }
    if (std::isfinite(dt) && dt > 0.0f) {
        m_time += dt * m_timeScale;
    }
    if (!m_loop) {
        if (m_time >= d) {
            m_time = d;
            m_complete = true;
            m_loops = 1;
            Complete.Invoke();
        }
        return;
    }
    const int due = static_cast<int>(std::floor(m_time / d));
    // A handler may replace this play, so m_ended is checked before each event.
    for (int fired = 0; m_loops < due && fired < MAX_COMPLETES_PER_UPDATE && !m_ended; ++fired) {
        ++m_loops;
        Complete.Invoke();
    }
    // Loops beyond the event limit are counted without an event, so they do not fire on later
    // updates.
    m_loops = std::max(m_loops, due);
}

void TrackEntry::Finish() {
    if (m_ended) {
        return;
    }
    // Set before End fires, so a handler that calls Finish again changes nothing.
    m_ended = true;
    End.Invoke();
}

} // namespace eng
