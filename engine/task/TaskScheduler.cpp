/*
 * Drives suspended coroutines from the frame loop through two waiter lists and two frame lists. A
 * wait starts in m_polled, moves to m_ready when due or cancelled, and is resumed from there;
 * completions go straight to m_ready. The m_running count, raised by coroutines on the call stack
 * and around user predicates, decides when the frames in m_doomed may be destroyed: only at zero.
 * Awaiters and promises reach these lists through SchedulerAccess, which works on the one Main
 * instance.
 */
#include "engine/task/TaskScheduler.h"

#include "engine/core/Assert.h"
#include "engine/task/PolledWait.h"
#include "engine/task/SchedulerAccess.h"
#include "engine/core/StaticResets.h"

namespace eng {

TaskScheduler& TaskScheduler::Main() {
    // Never destroyed: frames still alive at exit must not run their destructors after the log is gone.
    static TaskScheduler* scheduler = new TaskScheduler();
    return *scheduler;
}

void TaskScheduler::Tick() {
    ENG_FAIL_COND(m_ticking, "TaskScheduler::Tick called during a Tick");
    ENG_FAIL_COND(m_running > 0, "TaskScheduler::Tick called from inside a task");
    m_ticking = true;
    ++m_tickCount;
    FreeDeadOwners();
    Poll();
    Drain();
    m_ticking = false;
}

void TaskScheduler::Reset() {
    ENG_FAIL_COND(m_ticking || m_running > 0, "TaskScheduler::Reset called from inside a task or a Tick");
    // Destructors of freed frames may start or forget other tasks: repeat until nothing is left.
    while (m_owned.Count() > 0 || m_doomed.Count() > 0) {
        m_owned.DestroyAll();
        m_doomed.DestroyAll();
    }
    m_polled.DetachAll();
    m_ready.DetachAll();
    m_tickCount = 0;
}

int TaskScheduler::PendingCount() const {
    return static_cast<int>(m_polled.Count() + m_ready.Count());
}

int TaskScheduler::OwnedCount() const {
    return static_cast<int>(m_owned.Count() + m_doomed.Count());
}

void TaskScheduler::FreeDeadOwners() {
    ++m_running; // predicates are user code: frames they release are freed after the pass
    m_owned.MoveDeadTo(m_doomed);
    --m_running;
    FlushDoomed();
}

void TaskScheduler::Poll() {
    ++m_running;
    std::vector<detail::Waiter*>& items = m_polled.m_items;
    // The count is fixed before the loop, so waits added by a predicate are not checked in this
    // pass. Slots are read by index because such an add may reallocate the vector.
    const std::size_t count = items.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* waiter = static_cast<detail::PolledWaiter*>(items[i]);
        if (waiter == nullptr) {
            continue;
        }
        const bool due = waiter->Check();
        if (items[i] != waiter) {
            continue; // a predicate cancelled or removed it
        }
        if (due) {
            m_polled.Remove(*waiter);
            m_ready.Add(*waiter);
            continue;
        }
        // Closes gaps while keeping the order: with items [A, null, B] and nothing due, B moves
        // from slot 2 to slot 1 and its m_index becomes 1, so index and slot still agree.
        if (kept != i) {
            items[kept] = waiter;
            items[i] = nullptr;
            waiter->m_index = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    // Waits added by predicates during the pass follow the kept ones.
    for (std::size_t i = count; i < items.size(); ++i) {
        detail::Waiter* waiter = items[i];
        if (waiter == nullptr) {
            continue;
        }
        items[kept] = waiter;
        items[i] = nullptr;
        waiter->m_index = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    items.resize(kept);
    --m_running;
    FlushDoomed();
}

void TaskScheduler::Drain() {
    std::vector<detail::Waiter*>& items = m_ready.m_items;
    // By index: resumed tasks append to the queue while it is walked.
    for (std::size_t i = 0; i < items.size(); ++i) {
        detail::Waiter* waiter = items[i];
        if (waiter == nullptr) {
            continue;
        }
        // Unlinked before the resume because the awaiter is gone once its co_await ends; waiter
        // must not be used after the resume.
        m_ready.Remove(*waiter);
        waiter->m_handle.resume();
        FlushDoomed();
    }
    items.clear();
}

void TaskScheduler::FlushDoomed() noexcept {
    if (m_running == 0) {
        m_doomed.DestroyAll();
    }
}

namespace detail {

void SchedulerAccess::Queue(Waiter& waiter) {
    // A waiter sits in one list at a time, so it leaves its current one first.
    waiter.Unlink();
    TaskScheduler::Main().m_ready.Add(waiter);
}

void SchedulerAccess::QueueAll(WaiterList& list, const std::exception_ptr& error) {
    list.MoveAllTo(TaskScheduler::Main().m_ready, error);
}

void SchedulerAccess::AddPolled(PolledWaiter& waiter) {
    TaskScheduler::Main().m_polled.Add(waiter);
}

void SchedulerAccess::Wake(PolledWaiter& waiter) {
    TaskScheduler& scheduler = TaskScheduler::Main();
    if (waiter.m_list == &scheduler.m_polled) {
        scheduler.m_polled.Remove(waiter);
        scheduler.m_ready.Add(waiter);
    }
}

std::int64_t SchedulerAccess::TickCount() {
    return TaskScheduler::Main().m_tickCount;
}

bool SchedulerAccess::InsideTask() {
    return TaskScheduler::Main().m_running > 0;
}

void SchedulerAccess::Doom(PromiseBase& promise) {
    TaskScheduler::Main().m_doomed.Add(promise);
}

void SchedulerAccess::DoomAll(FrameList& frames) {
    frames.MoveAllTo(TaskScheduler::Main().m_doomed);
}

void OnTaskResumed() noexcept {
    ++TaskScheduler::Main().m_running;
}

void OnTaskSuspended() noexcept {
    TaskScheduler& scheduler = TaskScheduler::Main();
    // The decrement comes before the flush: the outermost coroutine takes the count from 1 to 0
    // and frees the doomed frames, while a nested one going from 2 to 1 leaves them alone.
    --scheduler.m_running;
    scheduler.FlushDoomed();
}

void Adopt(PromiseBase* promise, std::function<bool()> ownerAlive) {
    if (promise == nullptr) {
        return;
    }
    // Tasks start eagerly, so this one may have finished already; OnFinished will not run again to
    // free it, and it must not enter m_owned.
    if (promise->IsCompleted()) {
        promise->Release(); // logs an unobserved error, frees the frame
        return;
    }
    promise->m_ownerAlive = std::move(ownerAlive);
    TaskScheduler::Main().m_owned.Add(*promise);
}

} // namespace detail

} // namespace eng

namespace {
// The lambda looks up Main only when the reset is run, not while this entry is constructed.
const eng::StaticResetEntry s_staticReset("eng::TaskScheduler", [] { eng::TaskScheduler::Main().Reset(); }, eng::StaticResets::Layer::Engine);
} // namespace
