// A static event whose subscription list is replaced, never changed in place, by compare-and-exchange.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace eng::native {

/// Subscribing appends (duplicates allowed); unsubscribing removes the last equal delegate. Both build a
/// new list and store it only when the event still holds the list they read, retrying otherwise. A
/// dispatch walks the list held when it began, so changes made during it count from the next one.
template <typename... A>
class AtomicEvent {
public:
    using Handler = Delegate<void(A...)>;
    using List = std::vector<Handler>;

    AtomicEvent() = default;
    AtomicEvent(const AtomicEvent&) = delete;
    AtomicEvent& operator=(const AtomicEvent&) = delete;

    void Add(const Handler& handler) {
        if (!handler) {
            return;
        }
        std::shared_ptr<const List> current = m_list.load();
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(handler);
            if (m_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) {
                return;
            }
        }
    }

    void Remove(const Handler& handler) {
        std::shared_ptr<const List> current = m_list.load();
        for (;;) {
            if (!current) {
                return;
            }
            auto found = current->rend();
            for (auto it = current->rbegin(); it != current->rend(); ++it) {
                if (*it == handler) {
                    found = it;
                    break;
                }
            }
            if (found == current->rend()) {
                return;
            }
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
            std::shared_ptr<const List> stored = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
            if (m_list.compare_exchange_weak(current, stored)) {
                return;
            }
        }
    }

    /// Calls every subscription of the list held now, in order. False when there was none.
    bool Invoke(A... args) const {
        const std::shared_ptr<const List> list = m_list.load();
        if (!list || list->empty()) {
            return false;
        }
        for (const Handler& handler : *list) {
            handler(args...);
        }
        return true;
    }

    [[nodiscard]] bool Empty() const {
        const auto list = m_list.load();
        return !list || list->empty();
    }
    [[nodiscard]] std::size_t Count() const {
        const auto list = m_list.load();
        return list ? list->size() : 0;
    }
    [[nodiscard]] std::size_t CountOf(const Handler& handler) const {
        const auto list = m_list.load();
        std::size_t n = 0;
        if (list) {
            for (const Handler& h : *list) {
                n += h == handler ? 1 : 0;
            }
        }
        return n;
    }
    void Clear() { m_list.store(nullptr); }

private:
    std::atomic<std::shared_ptr<const List>> m_list;
};

} // namespace eng::native
