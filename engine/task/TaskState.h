// Task states and the exception that ends a task as cancelled.
#pragma once

#include <exception>

namespace eng {

/// Where a task stands; every state but Running is final.
enum class TaskState : int { Running = 0, Succeeded = 1, Failed = 2, Cancelled = 3 };

/// Thrown into a task by a cancelled wait; ends the task (and its awaiters) as Cancelled, never logged.
class OperationCanceled : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "operation canceled"; }
};

namespace detail {
/// A shared OperationCanceled, for waits that end by cancellation.
[[nodiscard]] std::exception_ptr CanceledError();
/// The text of an exception: what() of a std::exception, else "unknown exception".
[[nodiscard]] const char* DescribeError(const std::exception_ptr& error) noexcept;
} // namespace detail

} // namespace eng
