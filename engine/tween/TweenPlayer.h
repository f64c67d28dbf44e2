// Moves tween records along their timelines: delays, loops, nested sequence children and callbacks
// (internal to the tween module).
#pragma once

#include <cstdint>
#include <functional>

namespace eng::detail {

struct TweenRecord;

/// One walk over a root record. Calls that may run callbacks answer false once a callback killed,
/// completed, restarted or otherwise took over the root; the walk then stops where it is.
class TweenPlayer {
public:
    /// Positions within this many seconds of an end count as the end.
    static constexpr double END_TOLERANCE = 1.0e-6;

    explicit TweenPlayer(TweenRecord& root);

    /// Moves r to `to` seconds since its start (delay included); callbacks run when `playback`.
    bool Advance(TweenRecord& r, double to, bool playback);
    [[nodiscard]] bool Aborted() const;

    /// Back to the start without callbacks; what had started shows its start values again.
    static void Rewind(TweenRecord& r);
    /// A From tween: `current` becomes the end, the from value (relative or not) the start, applied now.
    static void StartFrom(TweenRecord& r, const float* current);

private:
    bool MoveBack(TweenRecord& r, double to, bool playback);
    /// Finishes every loop before `loop`: its end value, OnStepComplete, the next loop's start.
    bool CrossLoopEnds(TweenRecord& r, int loop, bool playback);
    /// Applies the value (or moves the children) for a loop and a position in it; OnUpdate runs
    /// when `update`.
    bool Render(TweenRecord& r, int loop, double pos, bool playback, bool update);
    bool MoveChildren(TweenRecord& seq, double to, bool playback);
    bool MoveChildrenBack(TweenRecord& seq, double to, bool playback);
    bool Finish(TweenRecord& r, bool playback);
    bool StepEmptyLoop(TweenRecord& r, bool playback);
    bool Fire(TweenRecord& r, std::function<void()>& slot);

    static void Begin(TweenRecord& r);
    static void RenderValue(TweenRecord& r, int loop, double pos);
    static void RewindChildren(TweenRecord& seq);
    static double SequenceTime(const TweenRecord& seq, double cyclePos);
    static void LoopAndPos(const TweenRecord& r, double to, int& loop, double& pos, bool& done);

    TweenRecord& m_root;
    std::uint32_t m_epoch;
};

} // namespace eng::detail
