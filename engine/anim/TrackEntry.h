// One play of a clip on an animation track: its clock, loop, speed, direction and events.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Event.h"

namespace eng {

/// Held by the track until it is replaced or cleared, and by whoever keeps the shared pointer.
/// A play that does not loop always completes: at its end, or on its first update when its clip
/// is missing or has no length. Complete fires once per loop for a looping play.
class TrackEntry {
public:
    /// Looping plays fire at most this many Complete events per update (a very long frame).
    static constexpr int MAX_COMPLETES_PER_UPDATE = 16;

    TrackEntry(std::string animationName, std::shared_ptr<const AnimationClip> clip, bool loop);

    [[nodiscard]] const std::string& animationName() const { return m_name; }
    [[nodiscard]] const AnimationClip* clip() const { return m_clip.get(); }
    [[nodiscard]] bool loop() const { return m_loop; }
    [[nodiscard]] float duration() const { return m_clip != nullptr ? m_clip->duration : 0.0f; }
    /// Seconds played, time scale applied.
    [[nodiscard]] float trackTime() const { return m_time; }
    [[nodiscard]] float timeScale() const { return m_timeScale; }
    /// 0 holds the play still; a negative or NaN speed is taken as 1 (logged).
    void SetTimeScale(float scale);
    [[nodiscard]] bool reverse() const { return m_reverse; }
    /// Plays the clip from its end to its start.
    void SetReverse(bool reverse) { m_reverse = reverse; }

    /// The place in the clip shown now, in seconds (from the end when reversed).
    [[nodiscard]] float AnimationTime() const;
    /// The frame shown now, or nullptr for a clip without frames.
    [[nodiscard]] const std::string* CurrentFrame() const;

    [[nodiscard]] bool IsComplete() const { return m_complete; }
    /// Replaced by another play or cleared; its events have stopped.
    [[nodiscard]] bool IsEnded() const { return m_ended; }
    [[nodiscard]] int CompletedLoops() const { return m_loops; }

    Event<> Complete;
    Event<> End;

    /// Advances the clock by dt seconds (times the speed) and fires what falls due.
    void Advance(float dt);
    /// Marks the entry ended and fires End once.
    void Finish();

private:
    std::string m_name;
    std::shared_ptr<const AnimationClip> m_clip;
    bool m_loop = false;
    bool m_reverse = false;
    float m_timeScale = 1.0f;
    float m_time = 0.0f;
    int m_loops = 0;
    bool m_complete = false;
    bool m_ended = false;
};

} // namespace eng
