// Advances every registered timer once a frame: the normal timers, then the persistent ones.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/Timer.h"

namespace BrineFramework {

/// The one manager of the process. Its Update is called once a frame, after the clock has moved
/// (a persistent scene component calls it in the game; tests call it after eng::Time::Advance).
class Timer::TimerManager {
public:
    [[nodiscard]] static TimerManager& Instance();

    TimerManager() = default;
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    /// Waits for the next pass of its kind; nothing when already registered.
    void Register(const std::shared_ptr<Timer>& timer);
    /// Normal timers only.
    void CancelAllTimers();
    void PauseAllTimers();
    void ResumeAllTimers();
    /// Both kinds; only while the owner still exists.
    void CancelAllTimersByOwner(const TimerOwner& owner);

    /// One frame: UpdateTimers, then UpdatePersistenceTimers.
    void Update();
    void UpdateTimers();
    void UpdatePersistenceTimers();

    /// Cancels and forgets every timer of both kinds: for tests.
    void Reset();

    [[nodiscard]] int ActiveCount() const { return m_timers.size + m_persistenceTimers.size; }
    [[nodiscard]] int WaitingCount() const {
        return static_cast<int>(_timersToAdd.size() + _persistenceTimersToAdd.size());
    }

private:
    struct TimerList {
        Timer* head = nullptr;
        Timer* tail = nullptr;
        int size = 0;
        Timer* cursorNext = nullptr; ///< the walk's next node, kept right when nodes leave
    };

    void Pass(TimerList& list, std::vector<std::shared_ptr<Timer>>& waiting);
    static void LinkBack(TimerList& list, std::shared_ptr<Timer> timer);
    static void Unlink(TimerList& list, Timer& timer);
    static void CancelOwned(TimerList& list, std::vector<std::shared_ptr<Timer>>& waiting, const TimerOwner& owner);
    static void DropAll(TimerList& list, std::vector<std::shared_ptr<Timer>>& waiting);

    TimerList m_persistenceTimers; ///< _persistenceTimers
    TimerList m_timers;            ///< _timers
    std::vector<std::shared_ptr<Timer>> _timersToAdd;
    std::vector<std::shared_ptr<Timer>> _persistenceTimersToAdd;
    bool m_updating = false;
};

} // namespace BrineFramework
