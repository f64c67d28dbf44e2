/*
 * Drives a one-shot delay: each Update that passes CheckUpdate reports progress and then compares
 * the timer's clock with its fire time. The Restart overloads store the new duration and callbacks
 * first and call the base Restart last, so the new run begins with them in place.
 */
#include "framework/core/DelayTimer.h"

namespace BrineFramework {

DelayTimer::DelayTimer(bool isPersistence, float duration, Action onComplete, UpdateAction onUpdate,
                       UpdateMode updateMode, TimerOwner owner)
    : Timer(duration, std::move(onUpdate), updateMode, isPersistence, std::move(owner)),
      _onComplete(std::move(onComplete)) {}

void DelayTimer::Update() {
    if (!CheckUpdate()) {
        return;
    }
    if (HasOnUpdate()) {
        // Also runs on the pass that completes the timer, so the last progress call comes just
        // before _onComplete.
        CallOnUpdate(GetTimeElapsed());
    }
    // A cancel from the progress callback holds.
    if (isDone()) {
        return;
    }
    if (GetWorldTime() >= GetFireTime()) {
        // Done before the callback, so the callback may restart it.
        SetIsCompleted(true);
        SafeCall(_onComplete);
    }
}

void DelayTimer::Restart(float newDuration) {
    SetDuration(newDuration);
    Timer::Restart();
}

void DelayTimer::Restart(float newDuration, bool newUseRealTime) {
    SetDuration(newDuration);
    Timer::Restart(newUseRealTime);
}

void DelayTimer::Restart(float newDuration, UpdateMode newUpdateMode) {
    SetDuration(newDuration);
    Timer::Restart(newUpdateMode);
}

void DelayTimer::Restart(float newDuration, Action newOnComplete, UpdateAction newOnUpdate, bool newUseRealTime) {
    SetDuration(newDuration);
    // Both callbacks are replaced, not merged: passing an empty one drops the old one.
    _onComplete = std::move(newOnComplete);
    SetOnUpdate(std::move(newOnUpdate));
    Timer::Restart(newUseRealTime);
}

void DelayTimer::Restart(float newDuration, Action newOnComplete, UpdateAction newOnUpdate, UpdateMode newUpdateMode) {
    SetDuration(newDuration);
    _onComplete = std::move(newOnComplete);
    SetOnUpdate(std::move(newOnUpdate));
    Timer::Restart(newUpdateMode);
}

} // namespace BrineFramework
