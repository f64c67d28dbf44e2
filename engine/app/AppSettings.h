// App and device settings: frame rate, vertical sync, screen sleep, background running, multi-touch,
// the device's memory and display, and the low-memory signal.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Event.h"

namespace eng {

struct RefreshRate {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 0; ///< 0/0 when the display is unknown
};

/// Main thread only. The values are kept here; the window platform reads them (a headless run keeps
/// its fixed step whatever the target frame rate says).
class AppSettings {
public:
    static constexpr int SLEEP_NEVER = -1;          ///< the screen never dims
    static constexpr int SLEEP_SYSTEM_SETTING = -2; ///< the screen follows the system's setting

    /// Frames per second the platform aims at; -1 for the platform's default.
    [[nodiscard]] static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    /// 0 off, else present every n-th vertical blank.
    [[nodiscard]] static int vSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int count) { s_vSyncCount = count < 0 ? 0 : count; }
    /// SLEEP_NEVER, SLEEP_SYSTEM_SETTING or seconds.
    [[nodiscard]] static int sleepTimeout() { return s_sleepTimeout; }
    static void SetSleepTimeout(int timeout) { s_sleepTimeout = timeout; }
    [[nodiscard]] static bool runInBackground() { return s_runInBackground; }
    static void SetRunInBackground(bool run) { s_runInBackground = run; }
    [[nodiscard]] static bool multiTouchEnabled() { return s_multiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { s_multiTouch = enabled; }

    /// The machine's memory in megabytes (the override when one is set).
    [[nodiscard]] static int systemMemorySize();
    static void SetSystemMemorySizeOverride(std::optional<int> megabytes) { s_memoryOverride = megabytes; }
    /// The current display's refresh rate, reported by the window platform; 0/0 when unknown.
    [[nodiscard]] static RefreshRate displayRefreshRate() { return s_refreshRate; }
    static void SetDisplayRefreshRate(RefreshRate rate) { s_refreshRate = rate; }

    /// Raised when the system reports that memory runs low.
    static inline Event<> lowMemory;
    static void RaiseLowMemory() { lowMemory.Invoke(); }

    /// Defaults, no overrides, no listeners: for tests.
    static void Reset();

private:
    static inline int s_targetFrameRate = -1;
    static inline int s_vSyncCount = 1;
    static inline int s_sleepTimeout = SLEEP_SYSTEM_SETTING;
    static inline bool s_runInBackground = false;
    static inline bool s_multiTouch = true;
    static inline std::optional<int> s_memoryOverride;
    static inline RefreshRate s_refreshRate;
};

} // namespace eng
