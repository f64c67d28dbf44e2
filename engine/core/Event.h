// Multicast events: listeners run in the order they were added, over the list as it stood when the
// dispatch began, so listeners added during a dispatch run from the next one and listeners removed
// during it are not called. `Event` is for the main thread; `SyncEvent` takes changes from any thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Fwd.h"

namespace eng {

/// Removes its listener when disconnected or destroyed (a scoped connection).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : m_disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : m_disconnect(std::move(other.m_disconnect)) { other.m_disconnect = {}; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_disconnect = std::move(other.m_disconnect);
            other.m_disconnect = {};
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (m_disconnect) {
            auto fn = std::move(m_disconnect);
            m_disconnect = {};
            fn();
        }
    }
    /// Hands the listener over to the event for good: it stays until removed by other means.
    void Release() { m_disconnect = {}; }
    [[nodiscard]] bool Connected() const { return static_cast<bool>(m_disconnect); }

private:
    std::function<void()> m_disconnect;
};

namespace detail {
/// The main-thread event: no lock; a listener removed during a dispatch is not called by it, and a
/// listener whose guard answers false is dropped.
struct NoLock {
    static constexpr bool REMOVAL_STOPS_DISPATCH = true;
    static constexpr bool DROPS_DEAD = true;
    void lock() {}
    void unlock() {}
};
/// The thread-safe event, exactly as a C# event: a dispatch calls the list as it stood when it began
/// (removals too wait for the next one), and a guard that answers false only skips its listener.
struct SharedLock {
    static constexpr bool REMOVAL_STOPS_DISPATCH = false;
    static constexpr bool DROPS_DEAD = false;
    void lock() { m.lock(); }
    void unlock() { m.unlock(); }
    std::mutex m;
};
} // namespace detail

/// C# event semantics: duplicates allowed, removal of the most recent equal listener, dispatch over a
/// snapshot; the policy says how removals during a dispatch and dead guards are treated. Changes replace
/// the list whole, so a dispatch takes no copy and allocates nothing. An exception from a listener ends
/// the dispatch and reaches the caller.
template <typename Policy, typename... A>
class BasicEvent {
public:
    using Handler = Delegate<void(A...)>;

    BasicEvent() : m_state(std::make_shared<State>()) {}
    BasicEvent(const BasicEvent&) = delete;
    BasicEvent& operator=(const BasicEvent&) = delete;
    /// Field-style assignment, as of a C# delegate field: the listener replaces every other.
    BasicEvent& operator=(Handler handler) {
        Clear();
        Add(std::move(handler));
        return *this;
    }

    /// Appends a listener; duplicates are allowed, as with C# events.
    void Add(Handler handler) {
        if (handler) {
            Append(std::make_shared<Entry>(std::move(handler)));
        }
    }
    BasicEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }

    /// Removes the most recently added equal listener; false when there is none.
    bool Remove(const Handler& handler) {
        std::lock_guard lock(m_state->mutex);
        const List& list = *m_state->list;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!list[i]->removed && list[i]->handler == handler) {
                list[i]->removed = true;
                auto next = std::make_shared<List>(list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_state->list = std::move(next);
                return true;
            }
        }
        return false;
    }
    BasicEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    /// Adds a listener that is removed when the returned connection goes.
    [[nodiscard]] Connection Connect(Handler handler) {
        if (!handler) {
            return {};
        }
        auto entry = std::make_shared<Entry>(std::move(handler));
        Append(entry);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Connection([weakState, weakEntry] {
            auto state = weakState.lock();
            auto e = weakEntry.lock();
            if (state && e) {
                std::lock_guard lock(state->mutex);
                Drop(*state, [&e](const std::shared_ptr<Entry>& x) { return x == e; });
            }
        });
    }

    void Invoke(A... args) const {
        // Holds the state, so the owner of this event may die during a listener.
        const std::shared_ptr<State> state = m_state;
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(state->mutex);
            snapshot = state->list;
        }
        bool dead = false;
        for (const auto& entry : *snapshot) {
            if (Policy::REMOVAL_STOPS_DISPATCH && entry->removed) {
                continue;
            }
            if (!entry->handler.IsAlive()) {
                dead = Policy::DROPS_DEAD;
                continue;
            }
            entry->handler(args...);
        }
        if (dead) {
            std::lock_guard lock(state->mutex);
            Drop(*state, [](const std::shared_ptr<Entry>& x) { return !x->handler.IsAlive(); });
        }
    }
    void operator()(A... args) const { Invoke(args...); }

    void Clear() {
        std::lock_guard lock(m_state->mutex);
        for (const auto& e : *m_state->list) {
            e->removed = true;
        }
        m_state->list = EmptyList();
    }
    [[nodiscard]] std::size_t Count() const { return Snapshot()->size(); }
    [[nodiscard]] bool Empty() const { return Count() == 0; }
    [[nodiscard]] bool Contains(const Handler& handler) const {
        const std::shared_ptr<const List> list = Snapshot();
        return std::any_of(list->begin(), list->end(), [&](const auto& e) { return e->handler == handler; });
    }

private:
    struct Entry {
        explicit Entry(Handler h) : handler(std::move(h)) {}
        Handler handler;
        std::atomic<bool> removed{false};
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct State {
        Policy mutex;
        std::shared_ptr<const List> list = EmptyList();
    };

    static std::shared_ptr<const List> EmptyList() { return std::make_shared<const List>(); }

    template <typename Pred>
    static void Drop(State& state, Pred pred) {
        auto next = std::make_shared<List>();
        for (const auto& e : *state.list) {
            if (!e->removed && pred(e)) {
                e->removed = true;
            } else {
                next->push_back(e);
            }
        }
        state.list = std::move(next);
    }

    void Append(std::shared_ptr<Entry> entry) {
        std::lock_guard lock(m_state->mutex);
        auto next = std::make_shared<List>(*m_state->list);
        next->push_back(std::move(entry));
        m_state->list = std::move(next);
    }

    [[nodiscard]] std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->list;
    }

    std::shared_ptr<State> m_state;
};

// Event<A...>, the main-thread event, is BasicEvent<detail::NoLock, A...> (declared in Fwd.h).

/// The same event for lists that other threads change or raise.
template <typename... A>
using SyncEvent = BasicEvent<detail::SharedLock, A...>;

} // namespace eng
