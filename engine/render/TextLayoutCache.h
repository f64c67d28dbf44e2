// Laid-out texts kept between frames, so a label that does not change is laid out once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/TextLayout.h"

namespace eng {

class TextLayoutCache {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 1024;

    explicit TextLayoutCache(FontMetrics& metrics, std::size_t capacity = DEFAULT_CAPACITY)
        : m_layout(metrics), m_capacity(capacity) {}

    /// The layout of text in a box; valid until the next Get or EndFrame.
    [[nodiscard]] const TextLayoutResult& Get(std::string_view text, const TextStyle& style, Vec2 box);
    /// The size the text needs wrapped at maxWidth (0 or less: unwrapped), through the cache.
    [[nodiscard]] Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth);
    /// Ends a frame: over capacity, entries not used in this frame or the last are dropped.
    void EndFrame();
    void Clear() { m_entries.clear(); }

    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] std::uint64_t misses() const { return m_misses; }

private:
    struct Entry {
        std::string text;
        TextStyle style;
        Vec2 box;
        TextLayoutResult result;
        std::uint64_t lastUsed = 0;
    };

    TextLayout m_layout;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::size_t m_capacity;
    std::uint64_t m_frame = 0;
    std::uint64_t m_misses = 0;
};

} // namespace eng
