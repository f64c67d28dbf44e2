// The factories and the static control operations of Timer.
#include "framework/core/DelayFrameTimer.h"
#include "framework/core/DelayTimer.h"
#include "framework/core/LoopTimer.h"
#include "framework/core/TimerManager.h"

namespace BrineFramework {

// The one place where timers are built, so each gets the same two steps: ownership by a
// shared_ptr, then Init. The arguments are forwarded, so the callbacks and the owner are moved
// into the constructor and not copied.
template <class T, class... A> std::shared_ptr<T> Timer::Start(A&&... args) {
    // The constructors are private to the factories, so make_shared cannot reach them.
    std::shared_ptr<T> timer(new T(std::forward<A>(args)...));
    // Init has to wait until the shared_ptr exists, because shared_from_this works only from then
    // on; called from the constructor it would throw. The cast names Timer's own Init whatever T
    // declares.
    static_cast<Timer*>(timer.get())->Init();
    return timer;
}

// Each callback has its own SafeCall, so the guard around the update has ended before the
// completion starts. No timer exists at this point, so there is nothing for a callback to cancel.
void Timer::RunAtOnce(const UpdateAction& onUpdate, const Action& onComplete) {
    SafeCall(onUpdate, 0.0f);
    SafeCall(onComplete);
}

// Both clock-based delays, normal and persistent, end here. The test comes before the moves, so
// RunAtOnce still finds the callbacks intact. A duration of 0.5 makes a timer; 0 or -1 runs the
// callbacks inside the call and gives null. As a started delay has a duration above 0, the ratio
// getters do not divide by zero at first.
std::shared_ptr<DelayTimer> Timer::MakeDelay(bool persistent, float duration, Action onComplete,
                                             UpdateAction onUpdate, UpdateMode updateMode, TimerOwner owner) {
    if (duration <= 0.0f) {
        RunAtOnce(onUpdate, onComplete);
        return nullptr;
    }
    return Start<DelayTimer>(persistent, duration, std::move(onComplete), std::move(onUpdate), updateMode,
                             std::move(owner));
}

// The same split as MakeDelay, on a whole number of frames: 1 makes a timer that has to wait for
// the manager, while 0 completes before the caller gets control back. There is no update mode to
// pass on.
std::shared_ptr<DelayFrameTimer> Timer::MakeDelayFrame(bool persistent, int frame, Action onComplete,
                                                       UpdateAction onUpdate, TimerOwner owner) {
    if (frame <= 0) {
        RunAtOnce(onUpdate, onComplete);
        return nullptr;
    }
    return Start<DelayFrameTimer>(persistent, frame, std::move(onComplete), std::move(onUpdate), std::move(owner));
}

// No shortcut for an interval of 0 or less: a loop has further periods to run, so it needs a
// registered timer in any case. The result is therefore not null.
std::shared_ptr<LoopTimer> Timer::MakeLoop(bool persistent, float interval, Action onComplete, UpdateAction onUpdate,
                                           UpdateMode updateMode, bool executeOnStart, TimerOwner owner) {
    return Start<LoopTimer>(persistent, interval, std::move(onComplete), std::move(onUpdate), updateMode,
                            executeOnStart, std::move(owner));
}

// The false is the persistence flag. It decides which of the manager's two lists the timer joins,
// and so whether CancelAllRegisteredTimers can reach it.
std::shared_ptr<DelayTimer> Timer::DelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                               bool useRealTime, TimerOwner autoDestroyOwner) {
    return MakeDelay(false, duration, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime),
                     std::move(autoDestroyOwner));
}

std::shared_ptr<DelayTimer> Timer::DelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                               UpdateMode updateMode, TimerOwner autoDestroyOwner) {
    return MakeDelay(false, duration, std::move(onComplete), std::move(onUpdate), updateMode,
                     std::move(autoDestroyOwner));
}

// A caller that keeps the result must allow for null, which is what a frame count of 0 or less
// gives.
std::shared_ptr<DelayFrameTimer> Timer::DelayFrameAction(int frame, Action onComplete, UpdateAction onUpdate,
                                                         TimerOwner autoDestroyOwner) {
    return MakeDelayFrame(false, frame, std::move(onComplete), std::move(onUpdate), std::move(autoDestroyOwner));
}

// GetUpdateMode turns the bool into a mode first, so MakeLoop and the timer deal with modes only.
std::shared_ptr<LoopTimer> Timer::LoopAction(float interval, Action onComplete, UpdateAction onUpdate, bool useRealTime,
                                             bool executeOnStart, TimerOwner autoDestroyOwner) {
    return MakeLoop(false, interval, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime),
                    executeOnStart, std::move(autoDestroyOwner));
}

std::shared_ptr<LoopTimer> Timer::LoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                             UpdateMode updateMode, bool executeOnStart, TimerOwner autoDestroyOwner) {
    return MakeLoop(false, interval, std::move(onComplete), std::move(onUpdate), updateMode, executeOnStart,
                    std::move(autoDestroyOwner));
}

// Differs from DelayAction only in the true, so a change to the delay rules in MakeDelay reaches
// both kinds.
std::shared_ptr<DelayTimer> Timer::PersistenceDelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                                          bool useRealTime, TimerOwner autoDestroyOwner) {
    return MakeDelay(true, duration, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime),
                     std::move(autoDestroyOwner));
}

std::shared_ptr<DelayTimer> Timer::PersistenceDelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                                          UpdateMode updateMode, TimerOwner autoDestroyOwner) {
    return MakeDelay(true, duration, std::move(onComplete), std::move(onUpdate), updateMode,
                     std::move(autoDestroyOwner));
}

std::shared_ptr<DelayFrameTimer> Timer::PersistenceDelayFrameAction(int frame, Action onComplete, UpdateAction onUpdate,
                                                                    TimerOwner autoDestroyOwner) {
    return MakeDelayFrame(true, frame, std::move(onComplete), std::move(onUpdate), std::move(autoDestroyOwner));
}

// A global cancel passes this loop by, so it has to be ended through its handle or its owner.
std::shared_ptr<LoopTimer> Timer::PersistenceLoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                                        bool useRealTime, bool executeOnStart,
                                                        TimerOwner autoDestroyOwner) {
    return MakeLoop(true, interval, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime),
                    executeOnStart, std::move(autoDestroyOwner));
}

std::shared_ptr<LoopTimer> Timer::PersistenceLoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                                        UpdateMode updateMode, bool executeOnStart,
                                                        TimerOwner autoDestroyOwner) {
    return MakeLoop(true, interval, std::move(onComplete), std::move(onUpdate), updateMode, executeOnStart,
                    std::move(autoDestroyOwner));
}

// The null test lets a caller pass on whatever a factory returned, including the null of a delay
// that completed at once. Pause, Resume and Restart below follow the same rule.
void Timer::Cancel(const std::shared_ptr<Timer>& timer) {
    if (timer) {
        timer->Cancel();
    }
}

void Timer::Pause(const std::shared_ptr<Timer>& timer) {
    if (timer) {
        timer->Pause();
    }
}

void Timer::Resume(const std::shared_ptr<Timer>& timer) {
    if (timer) {
        timer->Resume();
    }
}

// A delay that ran at once left no timer, so it cannot be run again from here; it has to be made
// anew.
void Timer::Restart(const std::shared_ptr<Timer>& timer) {
    if (timer) {
        timer->Restart();
    }
}

// Reaches normal timers still waiting for their first pass as well as the linked ones, so one made
// earlier in the same frame is cancelled too.
void Timer::CancelAllRegisteredTimers() {
    TimerManager::Instance().CancelAllTimers();
}
void Timer::PauseAllRegisteredTimers() {
    TimerManager::Instance().PauseAllTimers();
}
void Timer::ResumeAllRegisteredTimers() {
    TimerManager::Instance().ResumeAllTimers();
}
// The only one of these group operations that also reaches persistent timers. It does nothing once
// the owner no longer exists.
void Timer::CancelAllRegisteredTimersByOwner(const TimerOwner& owner) {
    TimerManager::Instance().CancelAllTimersByOwner(owner);
}

} // namespace BrineFramework
