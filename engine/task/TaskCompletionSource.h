// A task completed from outside, by a callback: SetResult, SetException or SetCanceled.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/task/SchedulerAccess.h"
#include "engine/task/Task.h"
#include "engine/task/Waiter.h"

namespace eng {

namespace detail {

template <class T>
struct TcsState {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;

    bool Complete(TaskState state, std::exception_ptr error) {
        if (m_state != TaskState::Running) {
            return false;
        }
        m_state = state;
        m_error = std::move(error);
        SchedulerAccess::QueueAll(m_waiters);
        return true;
    }

    TaskState m_state = TaskState::Running;
    std::optional<Value> m_value;
    std::exception_ptr m_error;
    WaiterList m_waiters;
};

template <class T>
class TcsAwaiter : public Waiter {
public:
    explicit TcsAwaiter(std::shared_ptr<TcsState<T>> state) : m_state(std::move(state)) {}
    [[nodiscard]] bool await_ready() const { return m_state->m_state != TaskState::Running; }
    void await_suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        m_state->m_waiters.Add(*this);
    }
    T await_resume() const {
        if (m_state->m_error) {
            std::rethrow_exception(m_state->m_error);
        }
        if constexpr (!std::is_void_v<T>) {
            return *m_state->m_value;
        }
    }

private:
    std::shared_ptr<TcsState<T>> m_state;
};

} // namespace detail

/// Copyable handle to one shared completion: callbacks capture it by value. It completes once; tasks
/// awaiting it resume in the next Tick's resume pass (later in the same Tick when completed during one),
/// never inside the Set call. Awaiting a completed source continues at once. Each awaiter gets a copy
/// of the value.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_state(std::make_shared<detail::TcsState<T>>()) {}

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(std::type_identity_t<U> value) {
        if (m_state->m_state != TaskState::Running) {
            return false;
        }
        m_state->m_value.emplace(std::move(value));
        return m_state->Complete(TaskState::Succeeded, {});
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return m_state->Complete(TaskState::Succeeded, {});
    }
    /// A null error is refused.
    bool TrySetException(std::exception_ptr error) {
        ENG_FAIL_COND_V(!error, false, "TaskCompletionSource::SetException without an exception");
        return m_state->Complete(TaskState::Failed, std::move(error));
    }
    bool TrySetCanceled() { return m_state->Complete(TaskState::Cancelled, detail::CanceledError()); }

    /// As the Try forms; completing twice is logged as an error and changes nothing.
    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(std::type_identity_t<U> value) {
        Check(TrySetResult<U>(std::move(value)));
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        Check(TrySetResult());
    }
    void SetException(std::exception_ptr error) {
        ENG_FAIL_COND(!error, "TaskCompletionSource::SetException without an exception");
        Check(TrySetException(std::move(error)));
    }
    void SetCanceled() { Check(TrySetCanceled()); }

    [[nodiscard]] TaskState State() const { return m_state->m_state; }
    [[nodiscard]] bool IsCompleted() const { return m_state->m_state != TaskState::Running; }

    /// A task that completes with this source (fails or is cancelled with it).
    [[nodiscard]] eng::Task<T> Task() const { return AwaitState(m_state); }
    [[nodiscard]] detail::TcsAwaiter<T> operator co_await() const { return detail::TcsAwaiter<T>(m_state); }

private:
    static void Check(bool completed) {
        ENG_FAIL_COND(!completed, "TaskCompletionSource is already completed");
    }
    static eng::Task<T> AwaitState(std::shared_ptr<detail::TcsState<T>> state) {
        co_return co_await detail::TcsAwaiter<T>(std::move(state));
    }

    std::shared_ptr<detail::TcsState<T>> m_state;
};

} // namespace eng
