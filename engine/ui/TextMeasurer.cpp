/*
 * Estimates the size of styled text without font data and hands out the measurer in use. Measure
 * decodes the runs, gathers narrow characters into a word, and passes words, spaces and line feeds
 * to Layout, which fills the current line and adds it to the totals when it closes. A word ends
 * only at a separator, a wide character or the end of the text, so it can span several runs.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

#include "engine/core/Utf16.h"

namespace eng {
namespace {

const TextMeasurer* s_current = nullptr;
unsigned s_generation = 0;

struct Line {
    float width = 0.0f;
    float maxSize = 0.0f;
};

class Layout {
public:
    Layout(const TextStyle& style, float wrapWidth) : m_style(style), m_wrap(wrapWidth) {}

    void AddWord(const std::vector<std::pair<float, float>>& glyphs) {
        float width = 0.0f;
        for (const auto& g : glyphs) {
            width += g.first;
        }
        // With wrap 50 and 5 per glyph, a line at 30 cannot take six more glyphs, so the word
        // moves down whole. The width test keeps a word from leaving a blank line above it when
        // the line is still empty.
        if (Wraps() && m_line.width > 0.0f && m_line.width + width > m_wrap) {
            NewLine();
        }
        for (const auto& [advance, size] : glyphs) {
            // Breaks inside a word longer than a line: of twelve glyphs 5 wide at wrap 50, ten
            // fill one line and two go to the next.
            if (Wraps() && m_line.width > 0.0f && m_line.width + advance > m_wrap) {
                NewLine();
            }
            m_line.width += advance;
            m_line.maxSize = std::max(m_line.maxSize, size);
        }
    }
    void AddSpace(float advance, float size) {
        // A space that overflows becomes the line break and is dropped, so the next line does not
        // start indented.
        if (Wraps() && m_line.width + advance > m_wrap) {
            NewLine();
            return;
        }
        m_line.width += advance;
        m_line.maxSize = std::max(m_line.maxSize, size);
    }
    void NewLine() {
        Close();
        m_line = {};
    }
    Vec2 Finish() {
        // The last line is still open here, so text ending in a line feed counts one more, empty
        // line.
        Close();
        return {m_width, m_height};
    }

private:
    [[nodiscard]] bool Wraps() const { return m_wrap > 0.0f; }
    void Close() {
        // A line without glyphs takes the style's size, so blank lines have height: size 10 at
        // spacing 1 gives 12.
        const float size = m_line.maxSize > 0.0f ? m_line.maxSize : m_style.fontSize;
        m_width = std::max(m_width, m_line.width);
        m_height += size * MonospaceTextMeasurer::LINE_HEIGHT * m_style.lineSpacing;
    }

    const TextStyle& m_style;
    float m_wrap;
    Line m_line;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

} // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const MonospaceTextMeasurer estimate;
    return s_current != nullptr ? *s_current : estimate;
}

void TextMeasurer::Set(const TextMeasurer* measurer) {
    s_current = measurer;
    // Raised even for the same pointer, which makes sizes cached under the old number stale.
    ++s_generation;
}

unsigned TextMeasurer::generation() { return s_generation; }

bool MonospaceTextMeasurer::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

Vec2 MonospaceTextMeasurer::Measure(std::span<const TextRun> runs, const TextStyle& style, float wrapWidth) const {
    bool any = false;
    for (const TextRun& r : runs) {
        any = any || !r.text.empty();
    }
    // Without this, empty text would measure one line high, because Finish closes a line
    // regardless.
    if (!any) {
        return {};
    }
    Layout layout(style, wrapWidth);
    std::vector<std::pair<float, float>> word; // advance, size
    const auto flush = [&] {
        if (!word.empty()) {
            layout.AddWord(word);
            word.clear();
        }
    };
    for (const TextRun& run : runs) {
        const float size = run.size > 0.0f ? run.size : style.fontSize;
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            const char32_t c = DecodeUtf8(run.text, pos);
            if (c == U'\n') {
                flush();
                layout.NewLine();
            } else if (c == U' ' || c == U'\t') {
                flush();
                layout.AddSpace(size * NARROW_ADVANCE, size);
            } else if (IsWide(c)) {
                // Flushing before and after makes the wide character a word of its own, so a line
                // can break on either side of it.
                flush();
                word.emplace_back(size, size);
                flush();
            } else if (c != U'\r') {
                word.emplace_back(size * NARROW_ADVANCE, size);
            }
        }
    }
    flush();
    return layout.Finish();
}

} // namespace eng
