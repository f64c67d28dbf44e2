#include "engine/render/TextLayoutCache.h"

#include <cstring>

namespace eng {
namespace {

class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash = (m_hash ^ p[i]) * 1099511628211ull;
        }
    }
    template <typename T> void Value(const T& v) { Bytes(&v, sizeof(v)); }
    [[nodiscard]] std::uint64_t hash() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

std::uint64_t HashOf(std::string_view text, const TextStyle& s, Vec2 box) {
    Hasher h;
    h.Bytes(text.data(), text.size());
    h.Value(s.fontSize);
    h.Value(s.bold);
    h.Value(s.italic);
    h.Value(s.color.r);
    h.Value(s.color.g);
    h.Value(s.color.b);
    h.Value(s.color.a);
    h.Value(s.alignment);
    h.Value(s.wrap);
    h.Value(s.truncate);
    h.Value(s.lineSpacing);
    h.Value(s.richText);
    h.Value(s.bestFit);
    h.Value(s.minSize);
    h.Value(s.maxSize);
    h.Value(box.x);
    h.Value(box.y);
    return h.hash();
}

} // namespace

const TextLayoutResult& TextLayoutCache::Get(std::string_view text, const TextStyle& style, Vec2 box) {
    Entry& entry = m_entries[HashOf(text, style, box)];
    entry.lastUsed = m_frame;
    if (entry.text == text && entry.style == style && entry.box == box && entry.result.fontSize > 0.0f) {
        return entry.result;
    }
    ++m_misses;
    entry.text.assign(text);
    entry.style = style;
    entry.box = box;
    m_layout.Build(text, style, box, entry.result);
    return entry.result;
}

Vec2 TextLayoutCache::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    TextStyle unbounded = style;
    unbounded.truncate = false;
    unbounded.bestFit = false;
    unbounded.alignment = TextAnchor::UpperLeft;
    return Get(text, unbounded, {maxWidth, 0.0f}).size;
}

void TextLayoutCache::EndFrame() {
    if (m_entries.size() > m_capacity) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            it = it->second.lastUsed + 1 < m_frame ? m_entries.erase(it) : std::next(it);
        }
    }
    ++m_frame;
}

} // namespace eng
