// A repeating timer: one period every interval of its clock, catching up on missed periods.
#pragma once

#include "framework/core/Timer.h"

namespace BrineFramework {

/// Each period starts one interval after the last, so the phase holds; a loop that fell behind runs
/// every missed period in one frame. An interval of 0 or less (or one too small for the clock to
/// tell apart) runs one period per frame.
class LoopTimer : public Timer {
public:
    using Timer::Restart;
    void Restart(float newInterval);
    void Restart(float newInterval, Action newOnComplete, UpdateAction newOnUpdate, bool newUsesRealTime,
                 bool newExecuteOnStart);
    void Restart(float newInterval, Action newOnComplete, UpdateAction newOnUpdate, UpdateMode newUpdateMode,
                 bool newExecuteOnStart);

    [[nodiscard]] bool executeOnStart() const { return m_executeOnStart; }

protected:
    void OnInit() override;
    void Update() override;
    void OnRestart() override;
    /// Called after each period's callback.
    virtual void OnComplete() {}

private:
    friend class Timer;
    LoopTimer(bool isPersistence, float interval, Action onComplete, UpdateAction onUpdate, UpdateMode updateMode,
              bool executeOnStart, TimerOwner owner);

    /// One period: the callback, then OnComplete.
    void Complete();
    void CatchUp();

    Action _onComplete;
    bool m_executeOnStart;
};

} // namespace BrineFramework
