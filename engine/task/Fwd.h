// Forward declarations of the task module.
#pragma once

namespace eng {
template <class T>
class Task;
template <class T>
class TaskCompletionSource;
class TaskScheduler;
class TaskGroup;
class CancellationToken;
class CancellationTokenSource;
class CancellationRegistration;
class OperationCanceled;
enum class TaskState : int;
} // namespace eng
