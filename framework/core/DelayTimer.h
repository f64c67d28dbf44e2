// A one-shot timer that calls back once its delay has passed on its clock.
#pragma once

#include "framework/core/Timer.h"

namespace BrineFramework {

class DelayTimer : public Timer {
public:
    using Timer::Restart;
    void Restart(float newDuration);
    void Restart(float newDuration, bool newUseRealTime);
    void Restart(float newDuration, UpdateMode newUpdateMode);
    void Restart(float newDuration, Action newOnComplete, UpdateAction newOnUpdate, bool newUseRealTime);
    void Restart(float newDuration, Action newOnComplete, UpdateAction newOnUpdate, UpdateMode newUpdateMode);

protected:
    void Update() override;

private:
    friend class Timer;
    DelayTimer(bool isPersistence, float duration, Action onComplete, UpdateAction onUpdate, UpdateMode updateMode,
               TimerOwner owner);

    Action _onComplete;
};

} // namespace BrineFramework
