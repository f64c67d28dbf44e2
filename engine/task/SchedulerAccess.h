// The scheduler's entry points for the task system's own awaiters and promises.
#pragma once

#include <cstdint>
#include <exception>

namespace eng::detail {

class FrameList;
class PolledWaiter;
class PromiseBase;
class Waiter;
class WaiterList;

struct SchedulerAccess {
    /// Resumes the waiter in the current Tick's resume pass when one runs, else in the next Tick.
    static void Queue(Waiter& waiter);
    static void QueueAll(WaiterList& list, const std::exception_ptr& error = {});
    /// Checked at the start of every Tick after the current one.
    static void AddPolled(PolledWaiter& waiter);
    /// Moves a polled waiter to the resume queue (it was cancelled); does nothing otherwise.
    static void Wake(PolledWaiter& waiter);
    [[nodiscard]] static std::int64_t TickCount();
    /// Whether some coroutine is on the call stack (or the scheduler runs user predicates).
    [[nodiscard]] static bool InsideTask();
    /// Frees the frame once no coroutine runs; it is never resumed meanwhile.
    static void Doom(PromiseBase& promise);
    static void DoomAll(FrameList& frames);
};

} // namespace eng::detail
