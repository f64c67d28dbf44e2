/*
 * Takes a task from the end of its body to the freeing of its frame. An escaped exception is
 * stored by OnException, then OnFinished settles the state, queues the awaiters and destroys the
 * frame if a list owns it. Other frames stay until Release, which puts off destroying an
 * unfinished one while a coroutine runs.
 */
#include "engine/task/TaskPromise.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/task/FrameList.h"
#include "engine/task/SchedulerAccess.h"

namespace eng::detail {

std::exception_ptr CanceledError() {
    static const std::exception_ptr error = std::make_exception_ptr(OperationCanceled());
    return error;
}

const char* DescribeError(const std::exception_ptr& error) noexcept {
    if (!error) {
        return "no exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

PromiseBase::~PromiseBase() {
    if (m_owner != nullptr) {
        m_owner->Remove(*this);
    }
    if (m_state == TaskState::Running) {
        m_state = TaskState::Cancelled;
        SchedulerAccess::QueueAll(m_awaiters, CanceledError());
    }
}

void PromiseBase::RethrowIfError() {
    if (m_error) {
        m_observed = true;
        std::rethrow_exception(m_error);
    }
}

std::exception_ptr PromiseBase::ObserveError() {
    m_observed = true;
    return m_error;
}

void PromiseBase::ReportUnobserved() noexcept {
    if (m_state != TaskState::Failed || m_observed) {
        return;
    }
    m_observed = true;
    try {
        Log::Error(std::string("unobserved task exception: ") + DescribeError(m_error));
    } catch (...) {
        // Nothing may leave a resume; a log that cannot be written is dropped.
    }
}

void PromiseBase::OnException() noexcept {
    m_error = std::current_exception();
    // Rethrowing lets the handlers sort the stored exception by type: OperationCanceled will end
    // the task as Cancelled, whatever else as Failed.
    try {
        throw;
    } catch (const OperationCanceled&) {
        m_canceled = true;
    } catch (...) {
        m_canceled = false;
    }
}

void PromiseBase::OnFinished() noexcept {
    m_state = !m_error ? TaskState::Succeeded : (m_canceled ? TaskState::Cancelled : TaskState::Failed);
    try {
        SchedulerAccess::QueueAll(m_awaiters);
    } catch (...) {
        m_awaiters.DetachAll(); // out of memory: the awaiters stay suspended until their frames go
    }
    if (m_owner != nullptr) {
        m_owner->Remove(*this);
        ReportUnobserved();
        m_self.destroy(); // frees this promise
    }
    // Also reached when this promise has just been destroyed, so nothing here may touch a member.
    // It takes back the count added when the body last started or resumed.
    OnTaskSuspended();
}

void PromiseBase::Release() noexcept {
    // A completed frame is parked at its final suspension, so it can go at once even while other
    // coroutines run.
    if (IsCompleted()) {
        ReportUnobserved();
        m_self.destroy();
    } else if (SchedulerAccess::InsideTask()) {
        try {
            SchedulerAccess::Doom(*this);
        } catch (...) {
            // Out of memory: the frame is leaked rather than freed under a running coroutine.
        }
    } else {
        m_self.destroy();
    }
}

} // namespace eng::detail
