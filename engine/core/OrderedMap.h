// A map that enumerates its entries in insertion order, as C# dictionaries do when nothing is removed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

namespace detail {

/// Text keys are looked up by std::string_view as well, without building a string.
struct TextKeyHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class K> struct OrderedMapIndex { using Type = std::unordered_map<K, std::size_t>; };
template <> struct OrderedMapIndex<std::string> {
    using Type = std::unordered_map<std::string, std::size_t, TextKeyHash, std::equal_to<>>;
};

} // namespace detail

/// Entries live in a vector in insertion order; a hash index maps each key to its slot, so lookups are
/// O(1) on average. Overwriting a key keeps its position; erasing shifts the later entries up, keeping
/// their order. Iteration yields std::pair<K, V>&: change the value freely, never the key.
template <class K, class V> class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) {
            Insert(item.first, item.second);
        }
    }

    /// The value of key; a default value is appended first when the key is absent.
    V& operator[](const K& key) {
        if (V* found = Find(key)) {
            return *found;
        }
        return Append(key, V{});
    }

    /// Adds the entry unless the key is present; false (and nothing changed) when it is.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) {
            return false;
        }
        Append(key, std::move(value));
        return true;
    }

    /// Sets the value of key: an existing entry keeps its position, a new one goes last.
    V& Insert(const K& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return *found;
        }
        return Append(key, std::move(value));
    }

    /// The value of key, or nullptr when absent. Valid until the map changes.
    template <class Q> [[nodiscard]] V* Find(const Q& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    template <class Q> [[nodiscard]] const V* Find(const Q& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    [[nodiscard]] V* Find(const K& key) { return Find<K>(key); }
    [[nodiscard]] const V* Find(const K& key) const { return Find<K>(key); }

    template <class Q> [[nodiscard]] bool Contains(const Q& key) const { return m_index.find(key) != m_index.end(); }
    [[nodiscard]] bool Contains(const K& key) const { return Contains<K>(key); }

    /// The value of key, or fallback when absent.
    [[nodiscard]] V GetOr(const K& key, V fallback) const {
        const V* found = Find(key);
        return found ? *found : std::move(fallback);
    }

    /// Position of key in insertion order, or -1.
    [[nodiscard]] int IndexOf(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? -1 : static_cast<int>(it->second);
    }

    /// Removes key; the other entries keep their order. False when absent.
    bool Erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) {
            return false;
        }
        const std::size_t slot = it->second;
        m_index.erase(it);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(slot));
        for (std::size_t i = slot; i < m_items.size(); ++i) {
            m_index.find(m_items[i].first)->second = i;
        }
        return true;
    }

    void Clear() {
        m_items.clear();
        m_index.clear();
    }
    void Reserve(std::size_t n) {
        m_items.reserve(n);
        m_index.reserve(n);
    }

    [[nodiscard]] std::size_t Size() const { return m_items.size(); }
    [[nodiscard]] bool Empty() const { return m_items.empty(); }

    /// The keys in insertion order.
    [[nodiscard]] std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(m_items.size());
        for (const auto& item : m_items) {
            keys.push_back(item.first);
        }
        return keys;
    }
    /// The values in insertion order.
    [[nodiscard]] std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(m_items.size());
        for (const auto& item : m_items) {
            values.push_back(item.second);
        }
        return values;
    }

    /// The entry at a position in insertion order.
    [[nodiscard]] value_type& At(std::size_t position) { return m_items.at(position); }
    [[nodiscard]] const value_type& At(std::size_t position) const { return m_items.at(position); }

    [[nodiscard]] iterator begin() { return m_items.begin(); }
    [[nodiscard]] iterator end() { return m_items.end(); }
    [[nodiscard]] const_iterator begin() const { return m_items.begin(); }
    [[nodiscard]] const_iterator end() const { return m_items.end(); }

    /// Equal when both hold the same entries in the same order.
    [[nodiscard]] bool operator==(const OrderedMap& other) const { return m_items == other.m_items; }

private:
    V& Append(const K& key, V value) {
        m_items.emplace_back(key, std::move(value));
        m_index.emplace(key, m_items.size() - 1);
        return m_items.back().second;
    }

    std::vector<value_type> m_items;
    typename detail::OrderedMapIndex<K>::Type m_index;
};

} // namespace eng
