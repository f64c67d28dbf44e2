// Laid-out texts kept between lookups, so a label that does not change is laid out once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"

namespace eng {

class TextLayoutCache {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 1024;

    explicit TextLayoutCache(FontMetrics& metrics, std::size_t capacity = DEFAULT_CAPACITY)
        : m_layout(metrics), m_capacity(capacity) {}

    /// The layout of the runs in a box; valid until the next Get or Measure. Once full, entries not
    /// looked up in the last capacity / 2 lookups are dropped.
    [[nodiscard]] const TextLayoutResult& Get(std::span<const TextRun> runs, const TextLayoutStyle& style, Vec2 box);
    /// The size the runs need wrapped at maxWidth (0 or less: unwrapped), through the cache.
    [[nodiscard]] Vec2 Measure(std::span<const TextRun> runs, const TextLayoutStyle& style, float maxWidth);
    void Clear() { m_entries.clear(); }

    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    /// Lookups that had to lay the text out.
    [[nodiscard]] std::uint64_t misses() const { return m_misses; }

private:
    struct Entry {
        std::vector<TextRun> runs;
        TextLayoutStyle style;
        Vec2 box;
        TextLayoutResult result;
        std::uint64_t lastUsed = 0;
    };

    void Evict();

    TextLayout m_layout;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::size_t m_capacity;
    std::uint64_t m_tick = 0;
    std::uint64_t m_misses = 0;
};

} // namespace eng
