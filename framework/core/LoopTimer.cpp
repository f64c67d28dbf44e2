/*
 * Runs a callback once per interval. Each Update asks CheckUpdate whether to go on, calls the
 * per-frame callback, then lets CatchUp run the due periods and move _startTime forward. Callbacks
 * may stop, pause or restart the timer, so Update and CatchUp read its state again after calling
 * one.
 */
#include "framework/core/LoopTimer.h"

namespace BrineFramework {

LoopTimer::LoopTimer(bool isPersistence, float interval, Action onComplete, UpdateAction onUpdate,
                     UpdateMode updateMode, bool executeOnStart, TimerOwner owner)
    : Timer(interval, std::move(onUpdate), updateMode, isPersistence, std::move(owner)),
      _onComplete(std::move(onComplete)), m_executeOnStart(executeOnStart) {}

void LoopTimer::OnInit() {
    if (m_executeOnStart) {
        Complete();
    }
}

void LoopTimer::OnRestart() {
    if (m_executeOnStart) {
        Complete();
    }
}

void LoopTimer::Complete() {
    SafeCall(_onComplete);
    OnComplete();
}

void LoopTimer::Update() {
    if (!CheckUpdate()) {
        return;
    }
    if (HasOnUpdate()) {
        CallOnUpdate(GetTimeElapsed());
    }
    // The per-frame callback may have stopped or paused the timer; no period may run after that.
    if (isDone() || isPaused()) {
        return;
    }
    CatchUp();
}

void LoopTimer::CatchUp() {
    if (duration() <= 0.0f) {
        // No interval to catch up on: one period per frame.
        Complete();
        if (!isDone()) {
            _startTime = GetWorldTime();
        }
        return;
    }
    for (;;) {
        double overshoot = GetWorldTime() - GetFireTime();
        if (overshoot < 0.0) {
            return;
        }
        double before = _startTime;
        Complete();
        // Stopped, paused or restarted by its own callback.
        if (isDone() || isPaused() || _startTime != before) {
            return;
        }
        // Steps to the old fire time, not to now, to keep the phase: with a fire time of 11.0 and
        // a clock at 13.5 the overshoot is 2.5 and the next period starts at 11.0.
        double next = GetWorldTime() - overshoot;
        if (next <= before) {
            // The interval is below the clock's resolution: the loop would never end.
            _startTime = GetWorldTime();
            return;
        }
        _startTime = next;
    }
}

void LoopTimer::Restart(float newInterval) {
    SetDuration(newInterval);
    Timer::Restart();
}

void LoopTimer::Restart(float newInterval, Action newOnComplete, UpdateAction newOnUpdate, bool newUsesRealTime,
                        bool newExecuteOnStart) {
    SetDuration(newInterval);
    _onComplete = std::move(newOnComplete);
    SetOnUpdate(std::move(newOnUpdate));
    m_executeOnStart = newExecuteOnStart;
    Timer::Restart(newUsesRealTime);
}

void LoopTimer::Restart(float newInterval, Action newOnComplete, UpdateAction newOnUpdate, UpdateMode newUpdateMode,
                        bool newExecuteOnStart) {
    // Interval, callbacks and start flag are replaced before the base class restarts, because
    // OnRestart reads the flag and may run the new callback at once.
    SetDuration(newInterval);
    _onComplete = std::move(newOnComplete);
    SetOnUpdate(std::move(newOnUpdate));
    m_executeOnStart = newExecuteOnStart;
    Timer::Restart(newUpdateMode);
}

} // namespace BrineFramework
