/*
 * Holds the registered timers and steps them frame by frame. A timer first goes to the waiting
 * vector of its kind; the next pass links it into the active list, calls its Update and unlinks it
 * once it is done. Normal timers pass before persistent ones, so a persistent timer registered in
 * a normal timer's callback runs in the same frame, while a normal one waits for the next.
 * Callbacks may cancel timers during a pass, which is why each list carries a cursor that Unlink
 * corrects.
 */
#include "framework/core/TimerManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace BrineFramework {

Timer::TimerManager& Timer::TimerManager::Instance() {
    static TimerManager manager;
    return manager;
}

// A linked timer holds a shared_ptr to itself, so the lists must be emptied here or those timers
// would never be freed.
Timer::TimerManager::~TimerManager() {
    DropAll(m_timers, _timersToAdd);
    DropAll(m_persistenceTimers, _persistenceTimersToAdd);
}

// _isInManager is true both while waiting and while linked. It keeps a timer from being queued
// twice, which would link its single node twice and break the list.
void Timer::TimerManager::Register(const std::shared_ptr<Timer>& timer) {
    if (!timer || timer->_isInManager) {
        return;
    }
    timer->_isInManager = true;
    (timer->m_isPersistence ? _persistenceTimersToAdd : _timersToAdd).push_back(timer);
}

void Timer::TimerManager::LinkBack(TimerList& list, std::shared_ptr<Timer> timer) {
    LinkedListNode& node = timer->_linkedListNode;
    node.prev = list.tail;
    node.next = nullptr;
    node.list = &list;
    if (list.tail != nullptr) {
        list.tail->_linkedListNode.next = timer.get();
    } else {
        list.head = timer.get();
    }
    list.tail = timer.get();
    ++list.size;
    // Must come last: the move empties the parameter, and the lines above still read it.
    node.hold = std::move(timer);
}

void Timer::TimerManager::Unlink(TimerList& list, Timer& timer) {
    LinkedListNode& node = timer._linkedListNode;
    // Keeps a running pass on course. With A, B, C linked and A's callback cancelling all timers
    // of B's owner, the cursor moves from B to C before B's links are cleared.
    if (list.cursorNext == &timer) {
        list.cursorNext = node.next;
    }
    (node.prev != nullptr ? node.prev->_linkedListNode.next : list.head) = node.next;
    (node.next != nullptr ? node.next->_linkedListNode.prev : list.tail) = node.prev;
    node.prev = node.next = nullptr;
    node.list = nullptr;
    --list.size;
    std::shared_ptr<Timer> released = std::move(node.hold); // may be the last reference: let go last
}

void Timer::TimerManager::Pass(TimerList& list, std::vector<std::shared_ptr<Timer>>& waiting) {
    for (std::shared_ptr<Timer>& timer : waiting) {
        LinkBack(list, std::move(timer));
    }
    waiting.clear();
    for (Timer* timer = list.head; timer != nullptr; timer = list.cursorNext) {
        list.cursorNext = timer->_linkedListNode.next;
        std::shared_ptr<Timer> alive = timer->_linkedListNode.hold; // a callback may drop it from the list
        timer->Update();
        // The list test comes first because a callback may have unlinked the timer already, and a
        // second Unlink would spoil the ends and the size. One that was removed and registered
        // again is in the waiting vector and must be left there.
        if (timer->_linkedListNode.list == &list && timer->isDone()) {
            timer->_isInManager = false;
            Unlink(list, *timer);
        }
    }
    list.cursorNext = nullptr;
}

void Timer::TimerManager::Update() {
    // A list has one cursor, so a nested pass would overwrite that of the pass already running.
    if (m_updating) {
        eng::Log::Error("TimerManager.Update called from inside a timer callback; ignored");
        return;
    }
    m_updating = true;
    Pass(m_timers, _timersToAdd);
    Pass(m_persistenceTimers, _persistenceTimersToAdd);
    m_updating = false;
}

void Timer::TimerManager::UpdateTimers() {
    if (!m_updating) {
        m_updating = true;
        Pass(m_timers, _timersToAdd);
        m_updating = false;
    }
}

void Timer::TimerManager::UpdatePersistenceTimers() {
    if (!m_updating) {
        m_updating = true;
        Pass(m_persistenceTimers, _persistenceTimersToAdd);
        m_updating = false;
    }
}

void Timer::TimerManager::CancelAllTimers() {
    while (Timer* timer = m_timers.head) {
        timer->Cancel();
        // Cleared before Unlink, which may destroy the timer.
        timer->_isInManager = false;
        Unlink(m_timers, *timer);
    }
    for (const std::shared_ptr<Timer>& timer : _timersToAdd) {
        timer->Cancel();
        timer->_isInManager = false;
    }
    _timersToAdd.clear();
}

void Timer::TimerManager::PauseAllTimers() {
    for (Timer* timer = m_timers.head; timer != nullptr; timer = timer->_linkedListNode.next) {
        timer->Pause();
    }
    for (const std::shared_ptr<Timer>& timer : _timersToAdd) {
        timer->Pause();
    }
}

void Timer::TimerManager::ResumeAllTimers() {
    for (Timer* timer = m_timers.head; timer != nullptr; timer = timer->_linkedListNode.next) {
        timer->Resume();
    }
    for (const std::shared_ptr<Timer>& timer : _timersToAdd) {
        timer->Resume();
    }
}

void Timer::TimerManager::CancelOwned(TimerList& list, std::vector<std::shared_ptr<Timer>>& waiting,
                                      const TimerOwner& owner) {
    for (Timer* timer = list.head; timer != nullptr;) {
        // Read now, since Unlink clears the link and may free the timer.
        Timer* next = timer->_linkedListNode.next;
        if (timer->m_autoDestroyOwner == owner && !timer->isDone()) {
            timer->Cancel();
            timer->_isInManager = false;
            Unlink(list, *timer);
        }
        timer = next;
    }
    // Runs from the back so that erasing shifts only entries already checked: of three, removing
    // index 1 moves the old index 2, seen before it.
    for (std::size_t i = waiting.size(); i-- > 0;) {
        Timer& timer = *waiting[i];
        if (timer.m_autoDestroyOwner == owner && !timer.isDone()) {
            timer.Cancel();
            timer._isInManager = false;
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Timer::TimerManager::CancelAllTimersByOwner(const TimerOwner& owner) {
    // Nothing is lost by returning: timers whose owner is destroyed count as done and leave in
    // their next pass.
    if (!owner.Exists()) {
        return;
    }
    CancelOwned(m_timers, _timersToAdd, owner);
    CancelOwned(m_persistenceTimers, _persistenceTimersToAdd, owner);
}

void Timer::TimerManager::DropAll(TimerList& list, std::vector<std::shared_ptr<Timer>>& waiting) {
    while (Timer* timer = list.head) {
        timer->Cancel();
        timer->_isInManager = false;
        Unlink(list, *timer);
    }
    for (const std::shared_ptr<Timer>& timer : waiting) {
        timer->Cancel();
        timer->_isInManager = false;
    }
    waiting.clear();
}

void Timer::TimerManager::Reset() {
    DropAll(m_timers, _timersToAdd);
    DropAll(m_persistenceTimers, _persistenceTimersToAdd);
}

} // namespace BrineFramework

namespace {
// The manager is fetched inside the lambda, so making this entry does not construct it.
const eng::StaticResetEntry s_staticReset("BrineFramework::Timer::TimerManager", [] { BrineFramework::Timer::TimerManager::Instance().Reset(); }, eng::StaticResets::Layer::Framework);
} // namespace
