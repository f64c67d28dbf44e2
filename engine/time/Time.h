// The frame clock: scaled, unscaled and real time, the time scale and the fixed step.
#pragma once

#include <cstdint>

namespace eng {

/// Which clock a timer, tween or task runs on.
enum class TimeKind : int { Scaled = 0, Unscaled = 1, Real = 2 };

/// Read by game code; advanced only by the frame loop (or a test through Time::Advance).
class Time {
public:
    [[nodiscard]] static float deltaTime() { return s_deltaTime; }              ///< seconds, scaled, this frame
    [[nodiscard]] static float unscaledDeltaTime() { return s_unscaledDelta; } ///< seconds, this frame
    [[nodiscard]] static double time() { return s_time; }                       ///< seconds of scaled time
    [[nodiscard]] static double unscaledTime() { return s_unscaledTime; }
    /// Seconds since start-up, read fresh: wall time, or the virtual clock in headless runs.
    [[nodiscard]] static double realtimeSinceStartup();
    [[nodiscard]] static std::int64_t frameCount() { return s_frameCount; }
    [[nodiscard]] static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] static float fixedDeltaTime() { return s_fixedDelta; }
    static void SetFixedDeltaTime(float seconds) { s_fixedDelta = seconds > 0.0f ? seconds : s_fixedDelta; }
    [[nodiscard]] static double fixedTime() { return s_fixedTime; }
    /// The current reading of the given clock.
    [[nodiscard]] static double Now(TimeKind kind);

    /// Virtual clock: real time advances only through Advance (headless runs and tests).
    static void SetVirtual(bool on);
    [[nodiscard]] static bool IsVirtual() { return s_virtual; }

    /// Starts a new frame of the given unscaled length; scaled time follows the time scale.
    static void Advance(float unscaledSeconds);
    /// One fixed step of scaled time (called by the frame loop).
    static void AdvanceFixed() { s_fixedTime += s_fixedDelta; }
    /// Back to zero: for tests.
    static void Reset();

private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDelta = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_virtualReal = 0.0;
    static inline std::int64_t s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline float s_fixedDelta = 0.02f;
    static inline double s_fixedTime = 0.0;
    static inline bool s_virtual = true;
};

} // namespace eng
