// The frame-driven scheduler that resumes every suspended task; ticked once per frame by the frame loop.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/task/FrameList.h"
#include "engine/task/Task.h"
#include "engine/task/Waiter.h"

namespace eng {

namespace detail {
struct SchedulerAccess;
}

/// Tick order: (1) frames whose owner predicate answers false are freed; (2) every wait registered
/// before this Tick is checked (delays against the clock as it reads now, frame counts, predicates) and
/// the due ones join the resume queue after the completions queued since the last Tick; (3) the queue
/// is resumed in order. A task that completes, a completion source that is set or a wait that is
/// cancelled during (3) queues its awaiters at the end, so they run later in the same Tick, never inside
/// the call that completed them. Waits begun during a Tick are checked from the next Tick on.
/// Steady state allocates nothing: the lists keep their capacity.
class TaskScheduler {
public:
    /// The one scheduler; every awaiter of the task system registers here.
    [[nodiscard]] static TaskScheduler& Main();

    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Resumes everything due; once per frame, after Time::Advance. Refused inside a task or a Tick.
    void Tick();
    /// For tests: frees every frame the scheduler keeps without resuming it and forgets all waits
    /// (tasks still held elsewhere then never resume). Refused inside a task or a Tick.
    void Reset();

    /// Waits the scheduler will resume: delays, frame waits, predicates and queued resumes.
    [[nodiscard]] int PendingCount() const;
    /// Frames kept alive by the scheduler: forgotten tasks and owner-bound tasks.
    [[nodiscard]] int OwnedCount() const;
    /// Ticks run since start-up or the last Reset.
    [[nodiscard]] std::int64_t TickCount() const { return m_tickCount; }
    [[nodiscard]] bool IsTicking() const { return m_ticking; }

    /// Keeps the task running like Forget() while ownerAlive answers true; at the first Tick where it
    /// answers false (or throws) the frame is freed without being resumed.
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved on to the task's frame
    void Start(std::function<bool()> ownerAlive, Task<T> task) {
        detail::Adopt(detail::TaskAccess::Take(task), std::move(ownerAlive));
    }

private:
    friend struct detail::SchedulerAccess;
    friend void detail::Adopt(detail::PromiseBase*, std::function<bool()>);
    friend void detail::OnTaskResumed() noexcept;
    friend void detail::OnTaskSuspended() noexcept;

    TaskScheduler() = default;
    ~TaskScheduler() = default;

    void FreeDeadOwners();
    void Poll();
    void Drain();
    void FlushDoomed() noexcept;

    detail::WaiterList m_polled{false}; ///< delays, frame waits and predicates
    detail::WaiterList m_ready{false};  ///< resumes queued for the current or next Tick
    detail::FrameList m_owned;          ///< forgotten and owner-bound frames
    detail::FrameList m_doomed;         ///< frames to free once no coroutine runs
    std::int64_t m_tickCount = 0;
    int m_running = 0; ///< coroutines on the call stack, plus scheduler passes that run user code
    bool m_ticking = false;
};

} // namespace eng
