/*
 * Links suspended coroutines into wait lists by pointer. Each waiter keeps its list and slot
 * index, so either side can undo the link without a search, and a waiter must stay at its address
 * while linked.
 */
#include "engine/task/Waiter.h"

#include "engine/core/Assert.h"

namespace eng::detail {

Waiter::Waiter(Waiter&& other) noexcept : m_handle(other.m_handle), m_error(std::move(other.m_error)) {
    ENG_ASSERT(!other.IsLinked(), "a suspended awaiter was moved");
}

void Waiter::Unlink() noexcept {
    if (m_list != nullptr) {
        m_list->Remove(*this);
    }
}

void WaiterList::Add(Waiter& waiter) {
    ENG_ASSERT(waiter.m_list == nullptr, "a waiter is in two lists");
    waiter.m_index = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back(&waiter);
    waiter.m_list = this;
    ++m_live;
}

void WaiterList::Remove(Waiter& waiter) noexcept {
    if (waiter.m_list != this) {
        return;
    }
    // Leaves a hole instead of erasing, because a shift would make the stored indices of later
    // waiters wrong.
    m_items[waiter.m_index] = nullptr;
    waiter.m_list = nullptr;
    --m_live;
    if (m_shrink) {
        while (!m_items.empty() && m_items.back() == nullptr) {
            m_items.pop_back();
        }
    }
}

void WaiterList::MoveAllTo(WaiterList& target, const std::exception_ptr& error) {
    // Emptied first so this list reads as empty while the waiters join the target.
    std::vector<Waiter*> items;
    items.swap(m_items);
    m_live = 0;
    for (Waiter* waiter : items) {
        if (waiter == nullptr) {
            continue;
        }
        // Cleared before Add, which asserts that the waiter is in no list and gives it a new
        // index; holes are dropped on the way.
        waiter->m_list = nullptr;
        if (error) {
            waiter->m_error = error;
        }
        target.Add(*waiter);
    }
}

void WaiterList::DetachAll() noexcept {
    for (Waiter* waiter : m_items) {
        if (waiter != nullptr) {
            waiter->m_list = nullptr;
        }
    }
    m_items.clear();
    m_live = 0;
}

} // namespace eng::detail
