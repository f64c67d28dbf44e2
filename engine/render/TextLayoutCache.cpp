/*
 * Answers a request for laid-out text from a map of earlier layouts. Runs, style and box are
 * hashed into a key, and an entry is reused when its stored inputs also compare equal; otherwise
 * the text is laid out into that key's entry. Each lookup advances a tick that stamps the entry it
 * returns, and eviction compares those stamps.
 */
#include "engine/render/TextLayoutCache.h"

#include <algorithm>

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
    // Hashes the value's raw bytes, so it suits types without padding, whose stray bytes could
    // change the key.
    template <typename T> void Value(const T& v) { Bytes(&v, sizeof(v)); }
    void Color(const eng::Color& c) {
        Value(c.r);
        Value(c.g);
        Value(c.b);
        Value(c.a);
    }
    [[nodiscard]] std::uint64_t hash() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

std::uint64_t HashOf(std::span<const TextRun> runs, const TextLayoutStyle& s, Vec2 box) {
    Hasher h;
    for (const TextRun& r : runs) {
        h.Bytes(r.text.data(), r.text.size());
        // The length marks where a run ends: without it, runs "ab" and "c" would feed the same
        // text bytes as "a" and "bc".
        h.Value(r.text.size());
        h.Color(r.color);
        h.Value(r.hasColor);
        h.Value(r.size);
        h.Value(r.bold);
        h.Value(r.italic);
    }
    h.Value(s.fontSize);
    h.Value(s.bold);
    h.Value(s.italic);
    h.Value(s.alignment);
    h.Value(s.wrap);
    h.Value(s.truncate);
    h.Value(s.lineSpacing);
    h.Value(box.x);
    h.Value(box.y);
    return h.hash();
}

} // namespace

const TextLayoutResult& TextLayoutCache::Get(std::span<const TextRun> runs, const TextLayoutStyle& style, Vec2 box) {
    ++m_tick;
    const std::uint64_t key = HashOf(runs, style, box);
    if (const auto it = m_entries.find(key); it != m_entries.end()) {
        Entry& e = it->second;
        // Two inputs may share a hash, so the stored inputs decide. On a mismatch nothing is
        // evicted, because the entry is overwritten below and the map does not grow.
        if (e.result.built && e.style == style && e.box == box &&
            std::equal(runs.begin(), runs.end(), e.runs.begin(), e.runs.end())) {
            e.lastUsed = m_tick;
            return e.result;
        }
    } else if (m_entries.size() >= m_capacity) {
        Evict();
    }
    ++m_misses;
    Entry& e = m_entries[key];
    e.runs.assign(runs.begin(), runs.end());
    e.style = style;
    e.box = box;
    e.lastUsed = m_tick;
    m_layout.Build(runs, style, box, e.result);
    return e.result;
}

Vec2 TextLayoutCache::Measure(std::span<const TextRun> runs, const TextLayoutStyle& style, float maxWidth) {
    // Both fields are overwritten before hashing, so labels that differ only in alignment or
    // truncation share one measured entry.
    TextLayoutStyle unbounded = style;
    unbounded.truncate = false;
    unbounded.alignment = TextAnchor::UpperLeft;
    return Get(runs, unbounded, {maxWidth, 0.0f}).size;
}

void TextLayoutCache::Evict() {
    // Drops the older half, so eviction runs once per capacity / 2 new texts.
    const std::uint64_t cutoff = m_tick > m_capacity / 2 ? m_tick - m_capacity / 2 : 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // With capacity 1024 and tick 5000 the cutoff is 4488, so stamps 4488 to 4999 stay, at
        // most 512 entries since each tick stamps one.
        it = it->second.lastUsed < cutoff ? m_entries.erase(it) : std::next(it);
    }
}

} // namespace eng
