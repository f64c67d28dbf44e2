// The listener's global volume and pause, applied to every voice of the backend.
#pragma once

namespace eng {

class AudioListener {
public:
    [[nodiscard]] static float volume() { return s_volume; }
    /// Kept within 0..1; NaN is refused with a log line.
    static void SetVolume(float volume);
    [[nodiscard]] static bool pause() { return s_pause; }
    /// Freezes every voice where it is; sources keep reporting that they play.
    static void SetPause(bool pause);
    /// Volume 1, not paused: for tests.
    static void Reset();

private:
    static inline float s_volume = 1.0f;
    static inline bool s_pause = false;
};

} // namespace eng
