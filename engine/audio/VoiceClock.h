// The play position of one voice, kept on the unscaled game clock.
#pragma once

namespace eng {

/// Position in clip seconds advances by pitch × elapsed time while running. Every change folds
/// the position reached so far, so a change of pitch or a pause never moves the position.
class VoiceClock {
public:
    VoiceClock(double length, float pitch, bool loop, double now);

    void SetPaused(bool paused, double now);       ///< the voice's own pause
    void SetMasterPaused(bool paused, double now); ///< the global pause
    void SetPitch(float pitch, double now);
    void SetLoop(bool loop, double now);
    /// Moves to a position in clip seconds (kept within the clip).
    void Seek(double position, double now);

    /// Seconds into the clip: wraps for a loop, stops at the end otherwise.
    [[nodiscard]] double Position(double now) const;
    /// A non-looping voice that reached the end of its clip.
    [[nodiscard]] bool Finished(double now) const;
    [[nodiscard]] bool paused() const { return m_paused; }
    [[nodiscard]] bool loop() const { return m_loop; }
    [[nodiscard]] float pitch() const { return m_pitch; }

private:
    [[nodiscard]] bool Running() const { return !m_paused && !m_masterPaused; }
    [[nodiscard]] double Raw(double now) const;
    void Fold(double now);

    double m_length = 0.0;
    double m_base = 0.0;  ///< clip seconds reached at m_stamp
    double m_stamp = 0.0; ///< clock reading of the last fold
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_paused = false;
    bool m_masterPaused = false;
};

} // namespace eng
