// Tasks tied to an owner: a view keeps a TaskGroup member and its tasks die with it.
#pragma once

#include "engine/task/CancellationTokenSource.h"
#include "engine/task/FrameList.h"
#include "engine/task/Task.h"

namespace eng {

/// Keeps the frames of the tasks it starts until they finish; Stop() and destruction free the pending
/// ones without resuming them (their locals are destroyed; catch blocks and code after the current wait
/// never run). When a task of the group is on the call stack (it stops its own group), the frames are
/// freed as soon as it suspends, and are not resumed before. Errors are logged as for Task::Forget().
/// Neither copyable nor movable.
class TaskGroup {
public:
    TaskGroup() = default;
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;
    ~TaskGroup() { Stop(); }

    template <class T>
    void Start(Task<T> task) {
        Adopt(detail::TaskAccess::Take(task));
    }
    /// Cancels Token(), then frees every pending task. The group stays usable with a fresh token.
    void Stop();
    /// Cancelled by Stop(): for waits outside the group that should end with it.
    [[nodiscard]] CancellationToken Token() const { return m_source.Token(); }
    /// Tasks still pending.
    [[nodiscard]] int Count() const { return static_cast<int>(m_frames.Count()); }

private:
    void Adopt(detail::PromiseBase* promise);

    CancellationTokenSource m_source;
    detail::FrameList m_frames;
};

} // namespace eng
