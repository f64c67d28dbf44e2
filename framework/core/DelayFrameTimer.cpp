/*
 * Runs a timer on the frame number instead of seconds: Update reports progress, then completes the
 * timer once the due frame is reached.
 */
#include "framework/core/DelayFrameTimer.h"

#include "engine/time/Time.h"

namespace BrineFramework {

DelayFrameTimer::DelayFrameTimer(bool isPersistence, int frame, Action onComplete, UpdateAction onUpdate,
                                 TimerOwner owner)
    : Timer(static_cast<float>(frame), std::move(onUpdate), UpdateMode::GameTime, isPersistence, std::move(owner)),
      _onComplete(std::move(onComplete)) {}

double DelayFrameTimer::GetWorldTime() {
    return static_cast<double>(eng::Time::frameCount());
}

void DelayFrameTimer::Update() {
    if (!CheckUpdate()) {
        return;
    }
    if (HasOnUpdate()) {
        CallOnUpdate(GetTimeElapsed());
    }
    if (isDone()) {
        return;
    }
    // With _startTime 100 and 5 frames, 104.9999 is above frame 104 but not above 105, so it fires
    // at 105; the small margin absorbs rounding.
    if (_startTime + static_cast<double>(duration()) - 0.0001 <= GetWorldTime()) {
        // Marked before the call, so a Restart made inside _onComplete is not overwritten
        // afterwards.
        SetIsCompleted(true);
        SafeCall(_onComplete);
    }
}

void DelayFrameTimer::Restart(int newFrame) {
    SetDuration(static_cast<float>(newFrame));
    Timer::Restart();
}

void DelayFrameTimer::Restart(int newFrame, Action newOnComplete, UpdateAction newOnUpdate) {
    SetDuration(static_cast<float>(newFrame));
    _onComplete = std::move(newOnComplete);
    SetOnUpdate(std::move(newOnUpdate));
    Timer::Restart();
}

} // namespace BrineFramework
