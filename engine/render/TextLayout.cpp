/*
 * Lays out runs of styled text as lines of positioned glyphs. The runs are first decoded into one
 * list of characters with font, advance and kerning; line breaking and line output then take turns
 * over that list until it is used up. Lines are placed from the origin with y growing downwards,
 * and only afterwards cut to the box height and shifted to their alignment. Measuring takes the
 * same path into a scratch result, so both calls replace the decoded list of the call before.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Utf16.h"

namespace eng {
namespace {

// Slack for float rounding, so a line whose summed advances just equal the box width does not
// wrap.
constexpr float WIDTH_TOLERANCE = 0.01f;

/// Closing marks that never start a line, and opening marks that never end one.
constexpr std::u32string_view NO_LINE_START = U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09"
                                              U"\u300D\u300F\u300B\u3009\u3011\u2026\u30FC";
constexpr std::u32string_view NO_LINE_END = U"([{\uFF08\u300C\u300E\u300A\u3008\u3010";

// These characters get no glyph, but EmitLine still moves the pen by their advance.
bool IsInvisible(char32_t c) {
    return c < 0x20 || TextLayout::IsBreakingSpace(c) || c == 0x200B || c == 0xFEFF;
}

int PixelSize(float size) {
    // Written as a negated >= so that NaN also ends up at 1 and never reaches lround.
    if (!(size >= 1.0f)) {
        return 1;
    }
    return static_cast<int>(std::lround(std::min(size, TextLayoutStyle::MAX_FONT_SIZE)));
}

// Anchors count row by row, three to a row: value 5 is column 2 and row 1, giving factors 1.0 here
// and 0.5 in RowFactor.
float ColumnFactor(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float RowFactor(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; // NOLINT(bugprone-integer-division): the row, 0 to 2
}

} // namespace

bool TextLayout::IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

void TextLayout::Decode(std::span<const TextRun> runs, const TextLayoutStyle& style) {
    m_chars.clear();
    for (const TextRun& run : runs) {
        const int size = PixelSize(run.size > 0.0f ? run.size : style.fontSize);
        const bool bold = run.bold || style.bold;
        const bool italic = run.italic || style.italic;
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            CharInfo info;
            info.codePoint = DecodeUtf8(run.text, pos);
            // Dropping '\r' makes "\r\n" a single break.
            if (info.codePoint == U'\r') {
                continue;
            }
            info.font = {m_metrics.FamilyFor(info.codePoint), bold, italic, size};
            info.color = run.color;
            info.hasColor = run.hasColor;
            if (info.codePoint != U'\n') {
                info.advance = m_metrics.Advance(info.font, info.codePoint);
            }
            // Kerning is stored on the right-hand character of a pair, and only when both share a
            // font. The pair may span two runs.
            if (!m_chars.empty() && m_chars.back().font == info.font) {
                info.kerning = m_metrics.Kerning(info.font, m_chars.back().codePoint, info.codePoint);
            }
            m_chars.push_back(info);
        }
    }
}

// Answers the index where the line starting at start ends, exclusive: a '\n', a place to break, or
// the end of the text. With 10-wide characters and maxWidth 50, "abc defg" overflows at 'e' (60),
// so the line ends at the space, index 3.
int TextLayout::FindLineEnd(int start, float maxWidth) const {
    const int n = static_cast<int>(m_chars.size());
    float x = 0.0f;
    int lastBreak = -1;
    for (int i = start; i < n; ++i) {
        const char32_t c = m_chars[i].codePoint;
        if (c == U'\n') {
            return i;
        }
        const float w = (i > start ? m_chars[i].kerning : 0.0f) + m_chars[i].advance;
        // Requiring i > start gives each line at least one character, without which Build would
        // not move on in a very narrow box. Spaces may hang over the edge. If no break was seen,
        // the word is cut at i.
        if (maxWidth > 0.0f && i > start && !IsBreakingSpace(c) && x + w > maxWidth + WIDTH_TOLERANCE) {
            return lastBreak > start ? lastBreak : i;
        }
        x += w;
        const char32_t next = i + 1 < n ? m_chars[i + 1].codePoint : 0;
        if (IsBreakingSpace(c)) {
            if (i > start) {
                lastBreak = i;
            }
        } else if ((IsCjk(c) || IsCjk(next)) && next != 0 && NO_LINE_START.find(next) == std::u32string_view::npos &&
                   NO_LINE_END.find(c) == std::u32string_view::npos) {
            // Text with a CJK character on either side may break between c and next, so the break
            // falls after c, unless one of the marks above forbids it.
            lastBreak = i + 1;
        }
    }
    return n;
}

// Appends the characters [start, end) as one line at top, then moves top down by the line's height
// for the next call.
void TextLayout::EmitLine(int start, int end, float& top, const TextLayoutStyle& style, TextLayoutResult& out) const {
    LineMetrics m{};
    FontKey last{};
    bool any = false;
    for (int i = start; i < end; ++i) {
        // Neighbours with the same font need no second metrics lookup; the line takes the largest
        // values among its fonts.
        if (any && m_chars[i].font == last) {
            continue;
        }
        last = m_chars[i].font;
        const LineMetrics lm = m_metrics.Line(last);
        m = any ? LineMetrics{std::max(m.ascent, lm.ascent), std::max(m.descent, lm.descent),
                              std::max(m.lineHeight, lm.lineHeight)}
                : lm;
        any = true;
    }
    // An empty line has no font of its own, so the style's gives it a height.
    if (!any) {
        m = m_metrics.Line({FontFamily::Latin, style.bold, style.italic, PixelSize(style.fontSize)});
    }
    TextLine line;
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    line.top = top;
    line.baseline = std::round(top + m.ascent);
    // Negative spacing counts as 0, and NaN or infinity as 1.
    line.height = m.lineHeight * (std::isfinite(style.lineSpacing) ? std::max(0.0f, style.lineSpacing) : 1.0f);
    float x = 0.0f;
    for (int i = start; i < end; ++i) {
        const CharInfo& c = m_chars[i];
        x += i > start ? c.kerning : 0.0f;
        if (!IsInvisible(c.codePoint)) {
            out.glyphs.push_back({c.codePoint, c.font, {x, line.baseline}, c.color, c.hasColor});
            // Set at visible characters only, so trailing spaces do not widen the line or shift
            // its alignment.
            line.width = x + c.advance;
        }
        x += c.advance;
    }
    line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
    out.size.x = std::max(out.size.x, line.width);
    top += line.height;
    out.size.y = top;
}

void TextLayout::Truncate(float height, TextLayoutResult& out) const {
    std::size_t keep = 0;
    while (keep < out.lines.size() && out.lines[keep].top + out.lines[keep].height <= height + 0.5f) {
        ++keep;
    }
    if (keep == out.lines.size()) {
        return;
    }
    // This must come before lines.resize, which removes the line whose firstGlyph marks the cut.
    out.glyphs.resize(static_cast<std::size_t>(out.lines[keep].firstGlyph));
    out.lines.resize(keep);
    out.size = {0.0f, keep > 0 ? out.lines.back().top + out.lines.back().height : 0.0f};
    for (const TextLine& line : out.lines) {
        out.size.x = std::max(out.size.x, line.width);
    }
}

void TextLayout::Align(const TextLayoutStyle& style, Vec2 box, TextLayoutResult& out) const {
    // A box side of zero or less stands for the text's own size. Text larger than the box gives a
    // negative offset, so centred text overhangs on both sides.
    const float width = box.x > 0.0f ? box.x : out.size.x;
    const float height = box.y > 0.0f ? box.y : out.size.y;
    const float dy = std::round((height - out.size.y) * RowFactor(style.alignment));
    for (TextLine& line : out.lines) {
        const float dx = std::round((width - line.width) * ColumnFactor(style.alignment));
        line.x = dx;
        line.top += dy;
        line.baseline += dy;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            out.glyphs[g].pen.x += dx;
            out.glyphs[g].pen.y += dy;
        }
    }
}

void TextLayout::Build(std::span<const TextRun> runs, const TextLayoutStyle& style, Vec2 box, TextLayoutResult& out) {
    out.Clear();
    out.built = true;
    Decode(runs, style);
    const float maxWidth = style.wrap ? box.x : 0.0f;
    const int n = static_cast<int>(m_chars.size());
    float top = 0.0f;
    int start = 0;
    // The body runs once even for empty text; the line that this emits is removed after the loop.
    do {
        const int end = FindLineEnd(start, maxWidth);
        EmitLine(start, end, top, style, out);
        start = end;
        if (start < n && m_chars[start].codePoint == U'\n') {
            ++start;
            if (start == n) {
                EmitLine(start, start, top, style, out); // a final break opens an empty line
            }
        } else {
            // Spaces are skipped only after a wrap; those after a '\n' stay as indentation.
            while (start < n && IsBreakingSpace(m_chars[start].codePoint)) {
                ++start;
            }
        }
    } while (start < n);
    if (n == 0) {
        out.lines.clear();
        out.size = {};
    }
    if (style.truncate && box.y > 0.0f) {
        Truncate(box.y, out);
    }
    Align(style, box, out);
}

// The width limit applies only when the style wraps. Truncation is turned off so that the full
// height is reported.
Vec2 TextLayout::Measure(std::span<const TextRun> runs, const TextLayoutStyle& style, float maxWidth) {
    TextLayoutStyle unbounded = style;
    unbounded.truncate = false;
    Build(runs, unbounded, {maxWidth, 0.0f}, m_scratch);
    return m_scratch.size;
}

} // namespace eng
