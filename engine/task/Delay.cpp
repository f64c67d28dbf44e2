/*
 * Builds the waits for time and frames: each fixes its due point when constructed, and IsDue()
 * compares the current clock or tick count with it.
 */
#include "engine/task/Delay.h"

#include "engine/task/SchedulerAccess.h"

namespace eng {

// The test is written so that NaN fails it and counts as 0; a NaN due time would never be reached.
DelayAwaiter::DelayAwaiter(float seconds, TimeKind kind, CancellationToken token)
    : CancellableWait(std::move(token)), m_due(Time::Now(kind) + (seconds > 0.0f ? seconds : 0.0f)), m_kind(kind) {}

bool DelayAwaiter::IsDue() {
    return Time::Now(m_kind) >= m_due;
}

// At tick 10, 3 frames are due at tick 13, while 0 or a negative count is due at tick 11.
FramesAwaiter::FramesAwaiter(int frames, CancellationToken token)
    : CancellableWait(std::move(token)), m_dueTick(detail::SchedulerAccess::TickCount() + (frames > 1 ? frames : 1)) {}

bool FramesAwaiter::IsDue() {
    return detail::SchedulerAccess::TickCount() >= m_dueTick;
}

DelayAwaiter Delay(float seconds, TimeKind kind, CancellationToken token) {
    return DelayAwaiter(seconds, kind, std::move(token));
}

FramesAwaiter DelayFrames(int frames, CancellationToken token) {
    return FramesAwaiter(frames, std::move(token));
}

FramesAwaiter NextFrame(CancellationToken token) {
    return FramesAwaiter(1, std::move(token));
}

} // namespace eng
