// The promise side of eng::Task: state, result, awaiters, and the hooks the scheduler relies on.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/task/TaskState.h"
#include "engine/task/Waiter.h"

namespace eng {
template <class T>
class Task;
}

namespace eng::detail {

class FrameList;

/// Bookkeeping of coroutines on the call stack: a frame is destroyed only while none runs.
void OnTaskResumed() noexcept;
/// May destroy frames whose release was deferred, once no coroutine runs.
void OnTaskSuspended() noexcept;

class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    /// Destroyed before it finished: its awaiters end with OperationCanceled.
    ~PromiseBase();

    [[nodiscard]] TaskState State() const { return m_state; }
    [[nodiscard]] bool IsCompleted() const { return m_state != TaskState::Running; }
    /// Rethrows the error of a failed or cancelled task; marks it observed.
    void RethrowIfError();
    /// The error, marked observed.
    [[nodiscard]] std::exception_ptr ObserveError();
    /// Logs "unobserved task exception: <what>" once for a failed task nobody looked at.
    void ReportUnobserved() noexcept;

    void OnException() noexcept;
    /// At the final suspension: wakes the awaiters; a frame kept by a list is freed here.
    void OnFinished() noexcept;

    /// Frees the frame now, or once no coroutine runs (the frame may be on the call stack).
    void Release() noexcept;

    [[nodiscard]] std::coroutine_handle<> Handle() const { return m_self; }
    WaiterList& Awaiters() { return m_awaiters; }

    /// Asked at each Tick for a frame the scheduler keeps; answering false (or throwing) frees the frame.
    std::function<bool()> m_ownerAlive;

protected:
    std::coroutine_handle<> m_self;

private:
    friend class FrameList;
    TaskState m_state = TaskState::Running;
    bool m_canceled = false;
    bool m_observed = false;
    std::exception_ptr m_error;
    WaiterList m_awaiters;
    FrameList* m_owner = nullptr;
    std::uint32_t m_ownerIndex = 0;
};

template <class A>
concept HasMemberCoAwait = requires(A&& a) { std::forward<A>(a).operator co_await(); };

/// Wraps every awaiter a task awaits, to keep count of coroutines on the call stack.
template <class A>
struct Tracked {
    A m_inner;
    bool m_suspended = false;

    bool await_ready() { return m_inner.await_ready(); }

    template <class P>
    auto await_suspend(std::coroutine_handle<P> handle) {
        using R = decltype(m_inner.await_suspend(handle));
        static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "awaiters of a task suspend with void or bool");
        m_suspended = true;
        if constexpr (std::is_void_v<R>) {
            m_inner.await_suspend(handle);
            OnTaskSuspended(); // may free this frame: nothing of it is touched after
        } else {
            const bool suspend = m_inner.await_suspend(handle);
            if (!suspend) {
                m_suspended = false;
                return false;
            }
            OnTaskSuspended();
            return true;
        }
    }

    decltype(auto) await_resume() {
        if (m_suspended) {
            OnTaskResumed();
        }
        return m_inner.await_resume();
    }
};

struct InitialAwaiter {
    [[nodiscard]] bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept { OnTaskResumed(); }
};

struct FinalAwaiter {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const noexcept {
        handle.promise().OnFinished();
    }
    void await_resume() const noexcept {}
};

/// Shared by the value and void promises.
template <class T>
class TaskPromiseCommon : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    /// Eager: the body runs up to its first suspension inside the call that starts it.
    InitialAwaiter initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { OnException(); }

    /// An awaitable that is its own awaiter is used in place: it lives until the end of the co_await.
    template <class A>
    auto await_transform(A&& awaitable) {
        if constexpr (HasMemberCoAwait<A>) {
            using R = decltype(std::forward<A>(awaitable).operator co_await());
            static_assert(!std::is_rvalue_reference_v<R>, "operator co_await returns a value or an lvalue");
            return Tracked<R>{std::forward<A>(awaitable).operator co_await()};
        } else {
            return Tracked<std::remove_reference_t<A>&>{awaitable};
        }
    }
};

template <class T>
class TaskPromise : public TaskPromiseCommon<T> {
public:
    void return_value(T value) { m_value.emplace(std::move(value)); }
    std::optional<T> m_value;
};

template <>
class TaskPromise<void> : public TaskPromiseCommon<void> {
public:
    void return_void() noexcept {}
};

template <class T>
Task<T> TaskPromiseCommon<T>::get_return_object() noexcept {
    auto handle = std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this));
    m_self = handle;
    return Task<T>(handle);
}

} // namespace eng::detail
