// Multicast events: listeners run in the order they were added, over a snapshot taken when the
// dispatch begins, so listeners added during a dispatch run from the next one and listeners removed
// during it are not called.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace eng {

template <typename... A>
class Event;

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
    [[nodiscard]] bool Connected() const { return static_cast<bool>(m_disconnect); }

private:
    std::function<void()> m_disconnect;
};

template <typename... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Appends a listener; duplicates are allowed, as with C# events.
    void Add(Handler handler) {
        if (handler) {
            m_state->entries.push_back(std::make_shared<Entry>(Entry{std::move(handler), false}));
        }
    }
    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }

    /// Removes the most recently added equal listener; false when there is none.
    bool Remove(const Handler& handler) {
        auto& entries = m_state->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!(*it)->removed && (*it)->handler == handler) {
                (*it)->removed = true;
                entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    /// Adds a listener that is removed when the returned connection goes.
    [[nodiscard]] Connection Connect(Handler handler) {
        if (!handler) {
            return {};
        }
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), false});
        m_state->entries.push_back(entry);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Connection([weakState, weakEntry] {
            auto state = weakState.lock();
            auto e = weakEntry.lock();
            if (state && e && !e->removed) {
                e->removed = true;
                auto& v = state->entries;
                v.erase(std::remove(v.begin(), v.end(), e), v.end());
            }
        });
    }

    void Invoke(A... args) {
        if (m_state->entries.empty()) {
            return;
        }
        // Keep the state alive even if the owner of this event dies during a listener.
        std::shared_ptr<State> state = m_state;
        std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
        for (const auto& entry : snapshot) {
            if (entry->removed) {
                continue;
            }
            if (!entry->handler.IsAlive()) {
                entry->removed = true;
                auto& v = state->entries;
                v.erase(std::remove(v.begin(), v.end(), entry), v.end());
                continue;
            }
            entry->handler(args...);
        }
    }
    void operator()(A... args) { Invoke(args...); }

    void Clear() {
        for (auto& e : m_state->entries) {
            e->removed = true;
        }
        m_state->entries.clear();
    }
    [[nodiscard]] std::size_t Count() const { return m_state->entries.size(); }
    [[nodiscard]] bool Empty() const { return m_state->entries.empty(); }
    [[nodiscard]] bool Contains(const Handler& handler) const {
        for (const auto& e : m_state->entries) {
            if (e->handler == handler) {
                return true;
            }
        }
        return false;
    }

private:
    struct Entry {
        Handler handler;
        bool removed;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> m_state;
};

} // namespace eng
