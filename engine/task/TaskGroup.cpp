/*
 * Holds the frames of unfinished tasks and drops them together on Stop, at once or after the
 * running coroutine suspends.
 */
#include "engine/task/TaskGroup.h"

#include "engine/task/SchedulerAccess.h"
#include "engine/task/TaskPromise.h"

namespace eng {

void TaskGroup::Stop() {
    CancellationTokenSource old = std::move(m_source);
    // The fresh source is in place before the old one is cancelled, so whatever Cancel triggers
    // sees the new token.
    m_source = CancellationTokenSource();
    old.Cancel();
    if (detail::SchedulerAccess::InsideTask()) {
        detail::SchedulerAccess::DoomAll(m_frames);
    } else {
        m_frames.DestroyAll();
    }
}

void TaskGroup::Adopt(detail::PromiseBase* promise) {
    if (promise == nullptr) {
        return;
    }
    if (promise->IsCompleted()) {
        promise->Release();
        return;
    }
    m_frames.Add(*promise);
}

} // namespace eng
