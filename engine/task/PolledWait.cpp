/*
 * Ties a polled wait to its token: suspending registers it with both the scheduler and the token,
 * and whichever fires first queues the single resume.
 */
#include "engine/task/PolledWait.h"

#include "engine/task/SchedulerAccess.h"

namespace eng::detail {

bool PolledWaiter::Check() noexcept {
    try {
        return IsDue();
    } catch (...) {
        m_error = std::current_exception();
        return true;
    }
}

void CancellableWait::await_suspend(std::coroutine_handle<> handle) {
    m_handle = handle;
    SchedulerAccess::AddPolled(*this);
    if (m_token.CanBeCanceled()) {
        m_token.State()->Add(*this);
    }
}

void CancellableWait::await_resume() {
    UnlinkCancel();
    if (m_error) {
        std::rethrow_exception(m_error);
    }
    // Cancelled after it fell due but before it resumed: cancellation still wins.
    m_token.ThrowIfCancellationRequested();
}

void CancellableWait::OnCancel() {
    // Wake acts only while the waiter is still in the polled list, so one already queued is not
    // queued twice.
    SchedulerAccess::Wake(*this);
}

} // namespace eng::detail
