// The factories and the static control operations of Timer.
#include "framework/core/DelayFrameTimer.h"
#include "framework/core/DelayTimer.h"
#include "framework/core/LoopTimer.h"
#include "framework/core/TimerManager.h"

namespace BrineFramework {
namespace {

template <typename T> std::shared_ptr<T> Own(T* raw) {
    return std::shared_ptr<T>(raw);
}

} // namespace

std::shared_ptr<DelayTimer> Timer::DelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                               bool useRealTime, TimerOwner autoDestroyOwner) {
    return DelayAction(duration, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime),
                       std::move(autoDestroyOwner));
}

std::shared_ptr<DelayTimer> Timer::DelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                               UpdateMode updateMode, TimerOwner autoDestroyOwner) {
    if (duration <= 0.0f) {
        SafeCall(onUpdate, 0.0f);
        SafeCall(onComplete);
        return nullptr;
    }
    auto timer = Own(new DelayTimer(false, duration, std::move(onComplete), std::move(onUpdate), updateMode,
                                    std::move(autoDestroyOwner)));
    static_cast<Timer*>(timer.get())->Init();
    return timer;
}

std::shared_ptr<DelayFrameTimer> Timer::DelayFrameAction(int frame, Action onComplete, UpdateAction onUpdate,
                                                         TimerOwner autoDestroyOwner) {
    if (frame <= 0) {
        SafeCall(onUpdate, 0.0f);
        SafeCall(onComplete);
        return nullptr;
    }
    auto timer =
        Own(new DelayFrameTimer(false, frame, std::move(onComplete), std::move(onUpdate), std::move(autoDestroyOwner)));
    static_cast<Timer*>(timer.get())->Init();
    return timer;
}

std::shared_ptr<LoopTimer> Timer::LoopAction(float interval, Action onComplete, UpdateAction onUpdate, bool useRealTime,
                                             bool executeOnStart, TimerOwner autoDestroyOwner) {
    return LoopAction(interval, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime), executeOnStart,
                      std::move(autoDestroyOwner));
}

std::shared_ptr<LoopTimer> Timer::LoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                             UpdateMode updateMode, bool executeOnStart, TimerOwner autoDestroyOwner) {
    auto timer = Own(new LoopTimer(false, interval, std::move(onComplete), std::move(onUpdate), updateMode,
                                   executeOnStart, std::move(autoDestroyOwner)));
    static_cast<Timer*>(timer.get())->Init();
    return timer;
}

std::shared_ptr<DelayTimer> Timer::PersistenceDelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                                          bool useRealTime, TimerOwner autoDestroyOwner) {
    return PersistenceDelayAction(duration, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime),
                                  std::move(autoDestroyOwner));
}

std::shared_ptr<DelayTimer> Timer::PersistenceDelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                                          UpdateMode updateMode, TimerOwner autoDestroyOwner) {
    if (duration <= 0.0f) {
        SafeCall(onUpdate, 0.0f);
        SafeCall(onComplete);
        return nullptr;
    }
    auto timer = Own(new DelayTimer(true, duration, std::move(onComplete), std::move(onUpdate), updateMode,
                                    std::move(autoDestroyOwner)));
    static_cast<Timer*>(timer.get())->Init();
    return timer;
}

std::shared_ptr<DelayFrameTimer> Timer::PersistenceDelayFrameAction(int frame, Action onComplete, UpdateAction onUpdate,
                                                                    TimerOwner autoDestroyOwner) {
    if (frame <= 0) {
        SafeCall(onUpdate, 0.0f);
        SafeCall(onComplete);
        return nullptr;
    }
    auto timer =
        Own(new DelayFrameTimer(true, frame, std::move(onComplete), std::move(onUpdate), std::move(autoDestroyOwner)));
    static_cast<Timer*>(timer.get())->Init();
    return timer;
}

std::shared_ptr<LoopTimer> Timer::PersistenceLoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                                        bool useRealTime, bool executeOnStart,
                                                        TimerOwner autoDestroyOwner) {
    return PersistenceLoopAction(interval, std::move(onComplete), std::move(onUpdate), GetUpdateMode(useRealTime),
                                 executeOnStart, std::move(autoDestroyOwner));
}

std::shared_ptr<LoopTimer> Timer::PersistenceLoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                                        UpdateMode updateMode, bool executeOnStart,
                                                        TimerOwner autoDestroyOwner) {
    auto timer = Own(new LoopTimer(true, interval, std::move(onComplete), std::move(onUpdate), updateMode,
                                   executeOnStart, std::move(autoDestroyOwner)));
    static_cast<Timer*>(timer.get())->Init();
    return timer;
}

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

void Timer::Restart(const std::shared_ptr<Timer>& timer) {
    if (timer) {
        timer->Restart();
    }
}

void Timer::CancelAllRegisteredTimers() {
    TimerManager::Instance().CancelAllTimers();
}
void Timer::PauseAllRegisteredTimers() {
    TimerManager::Instance().PauseAllTimers();
}
void Timer::ResumeAllRegisteredTimers() {
    TimerManager::Instance().ResumeAllTimers();
}
void Timer::CancelAllRegisteredTimersByOwner(const TimerOwner& owner) {
    TimerManager::Instance().CancelAllTimersByOwner(owner);
}

} // namespace BrineFramework
