// Suspension records: a suspended coroutine linked into one of the task system's wait lists.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace eng {
class TaskScheduler;
}

namespace eng::detail {

class WaiterList;
struct SchedulerAccess;

/// One suspended coroutine; linked into at most one list at a time; unlinks itself when destroyed.
class Waiter {
public:
    Waiter() = default;
    /// Awaiters are moved only before they suspend.
    Waiter(Waiter&& other) noexcept;
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    Waiter& operator=(Waiter&&) = delete;
    ~Waiter() { Unlink(); }

    void Unlink() noexcept;
    [[nodiscard]] bool IsLinked() const { return m_list != nullptr; }

    std::coroutine_handle<> m_handle; ///< the coroutine to resume
    std::exception_ptr m_error;       ///< rethrown by the awaiter on resume when set

private:
    friend class WaiterList;
    friend class eng::TaskScheduler;
    friend struct SchedulerAccess;
    WaiterList* m_list = nullptr;
    std::uint32_t m_index = 0;
};

/// An ordered list of waiters with O(1) removal (removed slots become holes).
class WaiterList {
public:
    /// shrink: drop trailing holes and empty out when the last waiter leaves (lists never walked by index).
    explicit WaiterList(bool shrink = true) : m_shrink(shrink) {}
    WaiterList(const WaiterList&) = delete;
    WaiterList& operator=(const WaiterList&) = delete;
    ~WaiterList() { DetachAll(); }

    void Add(Waiter& waiter);
    void Remove(Waiter& waiter) noexcept;
    /// Moves every waiter, in order, to the end of target; sets error on each when given.
    void MoveAllTo(WaiterList& target, const std::exception_ptr& error = {});
    /// Unlinks every waiter without resuming it.
    void DetachAll() noexcept;
    [[nodiscard]] std::size_t Count() const { return m_live; }
    [[nodiscard]] bool Empty() const { return m_live == 0; }

private:
    friend class eng::TaskScheduler;
    std::vector<Waiter*> m_items;
    std::size_t m_live = 0;
    bool m_shrink = true;
};

} // namespace eng::detail
