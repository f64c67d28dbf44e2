// eng::Task<T>: an eagerly started, frame-driven C++20 coroutine with a result, awaitable from other tasks.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/task/TaskPromise.h"

namespace eng {

namespace detail {

/// `co_await task`: continues at once when the task is complete, else after it completes (same Tick).
template <class T, bool Move>
class TaskAwaiter : public Waiter {
public:
    explicit TaskAwaiter(std::coroutine_handle<TaskPromise<T>> task) : m_task(task) {}

    bool await_ready() const {
        ENG_ASSERT(m_task, "awaiting an empty task");
        return m_task.promise().IsCompleted();
    }
    void await_suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        m_task.promise().Awaiters().Add(*this);
    }
    decltype(auto) await_resume() {
        if (m_error) {
            std::rethrow_exception(m_error); // the awaited task was destroyed before it completed
        }
        TaskPromise<T>& promise = m_task.promise();
        promise.RethrowIfError();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (Move) {
            return T(std::move(*promise.m_value));
        } else {
            return static_cast<const T&>(*promise.m_value);
        }
    }

private:
    std::coroutine_handle<TaskPromise<T>> m_task;
};

/// Waits for a task to complete without taking its result or error; for WhenAny.
template <class T>
class CompletionAwaiter : public Waiter {
public:
    explicit CompletionAwaiter(std::coroutine_handle<TaskPromise<T>> task) : m_task(task) {}
    bool await_ready() const { return !m_task || m_task.promise().IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        m_task.promise().Awaiters().Add(*this);
    }
    void await_resume() const noexcept {}

private:
    std::coroutine_handle<TaskPromise<T>> m_task;
};

struct TaskAccess;

} // namespace detail

/// A coroutine that runs eagerly, like a C# async method, up to its first suspension; after that it is
/// resumed only by TaskScheduler::Tick. The Task owns the coroutine frame: destroying a Task whose
/// coroutine still runs frees it without resuming it (its awaiters end as Cancelled). Forget() hands the
/// frame to the scheduler instead. An error thrown in the body ends the task as Failed (OperationCanceled:
/// Cancelled) and is rethrown to an awaiting task; it never leaves a resume.
template <class T = void>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "a task returns values, not references");

public:
    using promise_type = detail::TaskPromise<T>;

    Task() noexcept = default;
    explicit Task(std::coroutine_handle<promise_type> handle) noexcept : m_handle(handle) {}
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    /// Whether this Task holds a coroutine (false when default-made, moved from or forgotten).
    [[nodiscard]] bool IsValid() const { return static_cast<bool>(m_handle); }
    /// An empty Task reads as Cancelled.
    [[nodiscard]] TaskState State() const { return m_handle ? m_handle.promise().State() : TaskState::Cancelled; }
    [[nodiscard]] bool IsCompleted() const { return State() != TaskState::Running; }

    /// The value of a succeeded task.
    template <class U = T>
        requires(!std::is_void_v<U>)
    [[nodiscard]] const U& Result() const {
        ENG_ASSERT(State() == TaskState::Succeeded, "Task::Result of a task that has not succeeded");
        return *m_handle.promise().m_value;
    }
    /// The error of a failed or cancelled task (null otherwise); reading it marks it observed.
    [[nodiscard]] std::exception_ptr Exception() const {
        return m_handle ? m_handle.promise().ObserveError() : std::exception_ptr();
    }

    /// Fire and forget: the scheduler keeps the frame until it finishes. An error that ends it is logged
    /// once as "unobserved task exception: <what>"; cancellation is not logged. This Task becomes empty.
    void Forget();

    detail::TaskAwaiter<T, false> operator co_await() & noexcept { return detail::TaskAwaiter<T, false>(m_handle); }
    detail::TaskAwaiter<T, true> operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(m_handle); }

private:
    friend struct detail::TaskAccess;

    void Release() noexcept {
        if (m_handle) {
            std::exchange(m_handle, {}).promise().Release();
        }
    }

    std::coroutine_handle<promise_type> m_handle;
};

namespace detail {

struct TaskAccess {
    /// Takes the frame out of the Task; null for an empty one.
    template <class T>
    [[nodiscard]] static PromiseBase* Take(Task<T>& task) noexcept {
        return task.m_handle ? &std::exchange(task.m_handle, {}).promise() : nullptr;
    }
    template <class T>
    [[nodiscard]] static CompletionAwaiter<T> Completion(Task<T>& task) noexcept {
        return CompletionAwaiter<T>(task.m_handle);
    }
};

/// Frames given to the scheduler (ownerAlive empty: fire and forget).
void Adopt(PromiseBase* promise, std::function<bool()> ownerAlive);

} // namespace detail

template <class T>
void Task<T>::Forget() {
    detail::Adopt(detail::TaskAccess::Take(*this), {});
}

} // namespace eng
