// The timer factories with a receiver, a scene node or component, that becomes the timer's owner.
#pragma once

#include <memory>

#include "framework/core/DelayFrameTimer.h"
#include "framework/core/DelayTimer.h"
#include "framework/core/LoopTimer.h"

namespace BrineFramework {

// Each factory takes the receiver first and forwards to the Timer factory of the same name, where
// the receiver converts to a TimerOwner and goes in as autoDestroyOwner. A timer whose owner is
// found destroyed counts as done, so it ends without a Cancel by the caller. The class keeps no
// state: callbacks are moved on, and the handle returned is the one Timer made.
class TimerExtensions {
public:
    using Action = Timer::Action;
    using UpdateAction = Timer::UpdateAction;
    using UpdateMode = Timer::UpdateMode;

    // A call with only a duration and a completion lands here, since the overload with an
    // UpdateMode has no default for onUpdate. With a duration of 0 both callbacks have run before
    // this returns null, and the receiver plays no part.
    static std::shared_ptr<DelayTimer> DelayAction(const eng::Object* receiver, float duration, Action onComplete,
                                                   UpdateAction onUpdate = {}, bool useRealTime = false) {
        return Timer::DelayAction(duration, std::move(onComplete), std::move(onUpdate), useRealTime, receiver);
    }
    // UpdateMode is a scoped enum, so a bool does not convert to it, nor it to a bool, and the two
    // overloads stay apart.
    static std::shared_ptr<DelayTimer> DelayAction(const eng::Object* receiver, float duration, Action onComplete,
                                                   UpdateAction onUpdate, UpdateMode updateMode) {
        return Timer::DelayAction(duration, std::move(onComplete), std::move(onUpdate), updateMode, receiver);
    }
    // Takes no clock, as the wait is given in frames. A count of 0 or less gives null once the
    // callbacks have run.
    static std::shared_ptr<DelayFrameTimer> DelayFrameAction(const eng::Object* receiver, int frame, Action onComplete,
                                                             UpdateAction onUpdate = {}) {
        return Timer::DelayFrameAction(frame, std::move(onComplete), std::move(onUpdate), receiver);
    }
    // Unlike the delays this does not return null: an interval of 0 still makes a timer, which the
    // caller can hold and cancel.
    static std::shared_ptr<LoopTimer> LoopAction(const eng::Object* receiver, float interval, Action onComplete,
                                                 UpdateAction onUpdate = {}, bool useRealTime = false,
                                                 bool executeOnStart = false) {
        // executeOnStart must be passed even when false: a receiver pointer in its place would
        // convert to bool without an error, and the loop would have no owner.
        return Timer::LoopAction(interval, std::move(onComplete), std::move(onUpdate), useRealTime, executeOnStart,
                                 receiver);
    }
    static std::shared_ptr<LoopTimer> LoopAction(const eng::Object* receiver, float interval, Action onComplete,
                                                 UpdateAction onUpdate, UpdateMode updateMode,
                                                 bool executeOnStart = false) {
        return Timer::LoopAction(interval, std::move(onComplete), std::move(onUpdate), updateMode, executeOnStart,
                                 receiver);
    }
    // Persistence shields the timer from the operations on all timers, not from its receiver: the
    // receiver's destruction or CancelAllTimer still ends it.
    static std::shared_ptr<DelayTimer> PersistenceDelayAction(const eng::Object* receiver, float duration,
                                                              Action onComplete, UpdateAction onUpdate = {},
                                                              bool useRealTime = false) {
        return Timer::PersistenceDelayAction(duration, std::move(onComplete), std::move(onUpdate), useRealTime,
                                             receiver);
    }
    static std::shared_ptr<DelayTimer> PersistenceDelayAction(const eng::Object* receiver, float duration,
                                                              Action onComplete, UpdateAction onUpdate,
                                                              UpdateMode updateMode) {
        return Timer::PersistenceDelayAction(duration, std::move(onComplete), std::move(onUpdate), updateMode,
                                             receiver);
    }
    static std::shared_ptr<DelayFrameTimer> PersistenceDelayFrameAction(const eng::Object* receiver, int frame,
                                                                        Action onComplete, UpdateAction onUpdate = {}) {
        return Timer::PersistenceDelayFrameAction(frame, std::move(onComplete), std::move(onUpdate), receiver);
    }
    static std::shared_ptr<LoopTimer> PersistenceLoopAction(const eng::Object* receiver, float interval,
                                                            Action onComplete, UpdateAction onUpdate = {},
                                                            bool useRealTime = false, bool executeOnStart = false) {
        return Timer::PersistenceLoopAction(interval, std::move(onComplete), std::move(onUpdate), useRealTime,
                                            executeOnStart, receiver);
    }
    // To choose a clock here, onUpdate has to be written out, as an empty {} when no update is
    // wanted.
    static std::shared_ptr<LoopTimer> PersistenceLoopAction(const eng::Object* receiver, float interval,
                                                            Action onComplete, UpdateAction onUpdate,
                                                            UpdateMode updateMode, bool executeOnStart = false) {
        return Timer::PersistenceLoopAction(interval, std::move(onComplete), std::move(onUpdate), updateMode,
                                            executeOnStart, receiver);
    }
    /// Cancels the receiver's timers of both kinds.
    static void CancelAllTimer(const eng::Object* receiver) { Timer::CancelAllRegisteredTimersByOwner(receiver); }
};

} // namespace BrineFramework
