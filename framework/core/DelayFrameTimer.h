// A one-shot timer that calls back after a number of frames.
#pragma once

#include "framework/core/Timer.h"

namespace BrineFramework {

/// Made during frame F with N frames, it completes in the manager's pass of frame F + N.
class DelayFrameTimer : public Timer {
public:
    using Timer::Restart;
    void Restart(int newFrame);
    void Restart(int newFrame, Action newOnComplete, UpdateAction newOnUpdate);

protected:
    /// The number of the current frame.
    [[nodiscard]] double GetWorldTime() override;
    void Update() override;

private:
    friend class Timer;
    DelayFrameTimer(bool isPersistence, int frame, Action onComplete, UpdateAction onUpdate, TimerOwner owner);

    Action _onComplete;
};

} // namespace BrineFramework
