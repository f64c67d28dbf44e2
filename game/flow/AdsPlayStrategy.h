// The interstitial pacing's facade: here the stored moment the app last went to the background.
#pragma once

class AdsPlayStrategy {
public:
    AdsPlayStrategy() = delete;

    /// Zeroes the background moment, so coming back from an ad never counts as a long absence.
    static void ClearBackgroundTime() { s_backgroundTime = 0.0; }
    static void SetBackgroundTime(double seconds) { s_backgroundTime = seconds; }
    [[nodiscard]] static double BackgroundTime() { return s_backgroundTime; }

private:
    static inline double s_backgroundTime = 0.0; ///< seconds, real time since start-up
};
