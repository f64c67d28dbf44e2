// A listener list with C# event semantics: duplicates allowed, removal of the last equal one, dispatch over
// the list as it stood when the dispatch began; changes replace the list whole, so any thread may make them.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

template <typename... A> class ListenerList {
public:
    using Handler = eng::Delegate<void(A...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    /// Appends the handler; the same handler may be added more than once.
    void Add(Handler handler) {
        if (!handler) {
            return;
        }
        std::lock_guard lock(m_mutex);
        auto next = std::make_shared<List>(m_list ? *m_list : List{});
        next->push_back(std::move(handler));
        m_list = std::move(next);
    }

    /// Removes the last registration equal to the handler (same object and method, or a copy of the same
    /// callable); false when there is none.
    bool Remove(const Handler& handler) {
        std::lock_guard lock(m_mutex);
        if (!m_list) {
            return false;
        }
        for (std::size_t i = m_list->size(); i-- > 0;) {
            if ((*m_list)[i] == handler) {
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(next);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        std::lock_guard lock(m_mutex);
        m_list.reset();
    }

    /// Calls every handler of the list as it stands now, in the order added; handlers whose guard answers
    /// false are skipped. An exception from a handler ends the dispatch and reaches the caller.
    void Invoke(A... args) const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        if (!snapshot) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            if (handler.IsAlive()) {
                handler(args...);
            }
        }
    }

    [[nodiscard]] std::size_t Count() const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        return snapshot ? snapshot->size() : 0;
    }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

private:
    using List = std::vector<Handler>;

    [[nodiscard]] std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(m_mutex);
        return m_list;
    }

    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_list; ///< never changed in place: each change swaps in a new list
};
