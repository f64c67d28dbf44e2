/*
 * Keeps the frame clocks as static state that Advance moves once per frame. Real time comes either
 * from the steady clock, measured from a movable start point, or from the sum of the advanced
 * frames.
 */
#include "engine/time/Time.h"

#include <chrono>

namespace eng {
namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point& StartPoint() {
    static SteadyClock::time_point start = SteadyClock::now();
    return start;
}

} // namespace

double Time::realtimeSinceStartup() {
    if (s_virtual) {
        return s_virtualReal;
    }
    return std::chrono::duration<double>(SteadyClock::now() - StartPoint()).count();
}

double Time::Now(TimeKind kind) {
    switch (kind) {
    case TimeKind::Scaled: return s_time;
    case TimeKind::Unscaled: return s_unscaledTime;
    case TimeKind::Real: return realtimeSinceStartup();
    }
    return s_time;
}

void Time::SetVirtual(bool on) {
    if (s_virtual && !on) {
        // Moves the start point back by the virtual reading, so real time carries on from there:
        // after 5 virtual seconds the wall clock also starts at 5.
        StartPoint() = SteadyClock::now() - std::chrono::duration_cast<SteadyClock::duration>(
                                                std::chrono::duration<double>(s_virtualReal));
    }
    s_virtual = on;
}

void Time::Advance(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) {
        unscaledSeconds = 0.0f;
    }
    s_unscaledDelta = unscaledSeconds;
    // With a time scale of 0.5, a 0.5 s frame adds 0.25 s of scaled time.
    s_deltaTime = unscaledSeconds * s_timeScale;
    s_unscaledTime += unscaledSeconds;
    s_time += s_deltaTime;
    s_virtualReal += unscaledSeconds;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_unscaledDelta = 0.0f;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_virtualReal = 0.0;
    s_frameCount = 0;
    s_timeScale = 1.0f;
    s_fixedDelta = 0.02f;
    s_fixedTime = 0.0;
    s_virtual = true;
    StartPoint() = SteadyClock::now();
}

} // namespace eng
