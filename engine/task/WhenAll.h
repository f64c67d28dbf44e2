// Combinators over tasks: WhenAll waits for every task, WhenAny for the first to complete.
#pragma once

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"

namespace eng {

namespace detail {

/// Remembers the first error among several awaits; failures win over cancellations.
class ErrorPick {
public:
    void Note(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceled&) {
            if (!m_canceled) {
                m_canceled = std::move(error);
            }
        } catch (...) {
            if (!m_failed) {
                m_failed = std::move(error);
            }
        }
    }
    void RethrowIfAny() const {
        if (m_failed) {
            std::rethrow_exception(m_failed);
        }
        if (m_canceled) {
            std::rethrow_exception(m_canceled);
        }
    }

private:
    std::exception_ptr m_failed;
    std::exception_ptr m_canceled;
};

template <class T>
Task<void> AwaitNoting(Task<T>& task, ErrorPick& errors) {
    try {
        co_await task;
    } catch (...) {
        errors.Note(std::current_exception());
    }
}

template <class T>
Task<void> SignalCompletion(Task<T>& task, TaskCompletionSource<int> first, int index) {
    co_await TaskAccess::Completion(task);
    first.TrySetResult(index);
}

} // namespace detail

/// Completes once every task has completed. Then: the first failure (in argument order) is rethrown,
/// else OperationCanceled when one was cancelled. Every task's error counts as observed.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    detail::ErrorPick errors;
    for (Task<void>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            errors.Note(std::current_exception());
        }
    }
    errors.RethrowIfAny();
}

/// As above; the results in the order of the tasks.
template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    detail::ErrorPick errors;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (Task<T>& task : tasks) {
        try {
            results.push_back(co_await std::move(task));
        } catch (...) {
            errors.Note(std::current_exception());
        }
    }
    errors.RethrowIfAny();
    co_return results;
}

/// WhenAll over tasks of any result types; the results stay unread.
template <class... Ts>
    requires(sizeof...(Ts) > 0)
Task<void> WhenAll(Task<Ts>... tasks) {
    detail::ErrorPick errors;
    (co_await detail::AwaitNoting(tasks, errors), ...);
    errors.RethrowIfAny();
}

/// The index of the first of the tasks to complete (any final state; read it from tasks[index]), or of
/// the first already complete. The tasks stay with the caller and must outlive the returned task; the
/// others go on running. An empty list fails with std::invalid_argument.
template <class T>
Task<int> WhenAny(std::vector<Task<T>>& tasks) {
    if (tasks.empty()) {
        throw std::invalid_argument("WhenAny over no tasks");
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].IsCompleted()) {
            co_return static_cast<int>(i);
        }
    }
    TaskCompletionSource<int> first;
    std::vector<Task<void>> watchers;
    watchers.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        watchers.push_back(detail::SignalCompletion(tasks[i], first, static_cast<int>(i)));
    }
    co_return co_await first;
}

} // namespace eng
