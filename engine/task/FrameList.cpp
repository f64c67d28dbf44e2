/*
 * Keeps coroutine frames in an unordered list, where each promise stores its list and its index in
 * it. Add, Remove and the moves keep both in step with the entries, so a frame is on one list at a
 * time and leaves it without a search.
 */
#include "engine/task/FrameList.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/task/TaskPromise.h"

namespace eng::detail {

void FrameList::Add(PromiseBase& promise) {
    if (promise.m_owner != nullptr) {
        promise.m_owner->Remove(promise);
    }
    promise.m_owner = this;
    promise.m_ownerIndex = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back(&promise);
}

void FrameList::Remove(PromiseBase& promise) noexcept {
    if (promise.m_owner != this) {
        return;
    }
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], with C's index set to
    // 0. If the promise is itself the last, it is simply popped.
    PromiseBase* last = m_entries.back();
    m_entries[promise.m_ownerIndex] = last;
    last->m_ownerIndex = promise.m_ownerIndex;
    m_entries.pop_back();
    promise.m_owner = nullptr;
}

void FrameList::DestroyAll() noexcept {
    // Taken off the list before it dies, so destructors that stop this list again do not see it.
    while (!m_entries.empty()) {
        PromiseBase* promise = m_entries.back();
        Remove(*promise);
        promise->Handle().destroy();
    }
}

void FrameList::MoveAllTo(FrameList& target) {
    while (!m_entries.empty()) {
        // Add takes the frame off this list first, which is what ends the loop; target must
        // therefore be a different list.
        target.Add(*m_entries.back());
    }
}

void FrameList::MoveDeadTo(FrameList& target) {
    // Runs from the back because a move fills slot i with the last entry, which has been checked
    // by then: moving B out of [A, B, C] gives [A, C], and A is next.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (i >= m_entries.size()) {
            continue; // the predicates removed frames
        }
        PromiseBase* promise = m_entries[i];
        // A frame without an owner predicate is not bound to an owner and stays.
        if (!promise->m_ownerAlive) {
            continue;
        }
        bool alive = false;
        try {
            alive = promise->m_ownerAlive();
        } catch (...) {
            Log::Error(std::string("task owner check failed: ") + DescribeError(std::current_exception()));
            alive = false;
        }
        if (!alive && promise->m_owner == this) {
            target.Add(*promise);
        }
    }
}

} // namespace eng::detail
