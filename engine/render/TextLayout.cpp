#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {
namespace {

constexpr float WIDTH_TOLERANCE = 0.01f;

/// Closing marks that never start a line, and opening marks that never end one.
constexpr std::u32string_view NO_LINE_START = U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09"
                                              U"\u300D\u300F\u300B\u3009\u3011\u2026\u30FC";
constexpr std::u32string_view NO_LINE_END = U"([{\uFF08\u300C\u300E\u300A\u3008\u3010";

bool IsInvisible(char32_t c) { return c < 0x20 || TextLayout::IsBreakingSpace(c) || c == 0x200B || c == 0xFEFF; }

int PixelSize(float size) {
    if (!(size >= 1.0f)) {
        return 1;
    }
    return static_cast<int>(std::lround(std::min(size, TextStyle::MAX_FONT_SIZE)));
}

float ColumnFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float RowFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

} // namespace

bool TextLayout::IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

void TextLayout::MeasureChars(float fontSize) {
    m_fontSize = fontSize;
    m_info.clear();
    m_info.reserve(static_cast<std::size_t>(m_rich.size()));
    for (int i = 0; i < m_rich.size(); ++i) {
        const char32_t c = m_rich.CharAt(i);
        const SpanStyle& span = m_rich.StyleAt(i);
        CharInfo info;
        info.font = {m_metrics.FamilyFor(c), span.bold, span.italic, PixelSize(span.size)};
        if (c != U'\n' && c != U'\r') {
            info.advance = m_metrics.Advance(info.font, c);
        }
        if (i > 0 && m_info.back().font == info.font) {
            info.kerning = m_metrics.Kerning(info.font, m_rich.CharAt(i - 1), c);
        }
        m_info.push_back(info);
    }
}

int TextLayout::FindLineEnd(int start, float maxWidth) const {
    const int n = m_rich.size();
    float x = 0.0f;
    int lastBreak = -1;
    for (int i = start; i < n; ++i) {
        const char32_t c = m_rich.CharAt(i);
        if (c == U'\n') {
            return i;
        }
        const float w = (i > start ? m_info[i].kerning : 0.0f) + m_info[i].advance;
        if (maxWidth > 0.0f && i > start && !IsBreakingSpace(c) && x + w > maxWidth + WIDTH_TOLERANCE) {
            return lastBreak > start ? lastBreak : i;
        }
        x += w;
        const char32_t next = i + 1 < n ? m_rich.CharAt(i + 1) : 0;
        if (IsBreakingSpace(c)) {
            if (i > start) {
                lastBreak = i;
            }
        } else if ((IsCjk(c) || IsCjk(next)) && next != 0 && NO_LINE_START.find(next) == std::u32string_view::npos &&
                   NO_LINE_END.find(c) == std::u32string_view::npos) {
            lastBreak = i + 1;
        }
    }
    return n;
}

void TextLayout::EmitLine(int start, int end, float& top, const TextStyle& style, TextLayoutResult& out) const {
    LineMetrics m{};
    FontKey last{};
    bool any = false;
    for (int i = start; i < end; ++i) {
        if (any && m_info[i].font == last) {
            continue;
        }
        last = m_info[i].font;
        const LineMetrics lm = m_metrics.Line(last);
        m = any ? LineMetrics{std::max(m.ascent, lm.ascent), std::max(m.descent, lm.descent),
                              std::max(m.lineHeight, lm.lineHeight)}
                : lm;
        any = true;
    }
    if (!any) {
        m = m_metrics.Line({FontFamily::Latin, style.bold, style.italic, PixelSize(m_fontSize)});
    }
    TextLine line;
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    line.top = top;
    line.baseline = std::round(top + m.ascent);
    line.height = m.lineHeight * (std::isfinite(style.lineSpacing) ? std::max(0.0f, style.lineSpacing) : 1.0f);
    float x = 0.0f;
    for (int i = start; i < end; ++i) {
        const char32_t c = m_rich.CharAt(i);
        x += i > start ? m_info[i].kerning : 0.0f;
        if (!IsInvisible(c)) {
            out.glyphs.push_back({c, m_info[i].font, {x, line.baseline}, m_rich.StyleAt(i).color});
            line.width = x + m_info[i].advance;
        }
        x += m_info[i].advance;
    }
    line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
    out.size.x = std::max(out.size.x, line.width);
    top += line.height;
    out.size.y = top;
}

void TextLayout::Align(const TextStyle& style, Vec2 box, TextLayoutResult& out) const {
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

void TextLayout::LayOut(float fontSize, const TextStyle& style, Vec2 box, TextLayoutResult& out) {
    out.Clear();
    out.fontSize = fontSize;
    MeasureChars(fontSize);
    const float maxWidth = style.wrap ? box.x : 0.0f;
    const int n = m_rich.size();
    float top = 0.0f;
    int start = 0;
    do {
        const int end = FindLineEnd(start, maxWidth);
        EmitLine(start, end, top, style, out);
        start = end;
        if (start < n && m_rich.CharAt(start) == U'\n') {
            ++start;
            if (start == n) {
                EmitLine(start, start, top, style, out); // a final break opens an empty line
            }
        } else {
            while (start < n && IsBreakingSpace(m_rich.CharAt(start))) {
                ++start;
            }
        }
    } while (start < n);
    if (style.truncate && box.y > 0.0f) {
        std::size_t keep = 0;
        while (keep < out.lines.size() && out.lines[keep].top + out.lines[keep].height <= box.y + 0.5f) {
            ++keep;
        }
        if (keep < out.lines.size()) {
            out.glyphs.resize(static_cast<std::size_t>(out.lines[keep].firstGlyph));
            out.lines.resize(keep);
            out.size = {0.0f, keep > 0 ? out.lines.back().top + out.lines.back().height : 0.0f};
            for (const TextLine& line : out.lines) {
                out.size.x = std::max(out.size.x, line.width);
            }
        }
    }
    Align(style, box, out);
}

bool TextLayout::Fits(const TextLayoutResult& result, const TextStyle& style, Vec2 box) const {
    return (box.x <= 0.0f || result.size.x <= box.x + WIDTH_TOLERANCE) &&
           (box.y <= 0.0f || result.size.y <= box.y + 0.5f);
}

void TextLayout::Build(std::string_view text, const TextStyle& style, Vec2 box, TextLayoutResult& out) {
    const SpanStyle base{style.fontSize, style.bold, style.italic, style.color};
    m_rich.Parse(text, base, style.richText);
    const auto sizeOf = [](float s) { return static_cast<float>(PixelSize(s)); };
    if (!style.bestFit || (box.x <= 0.0f && box.y <= 0.0f)) {
        LayOut(sizeOf(style.fontSize), style, box, out);
        return;
    }
    int lo = PixelSize(std::min(style.minSize, style.maxSize));
    int hi = PixelSize(std::max(style.minSize, style.maxSize));
    int best = lo;
    TextStyle probe = style;
    probe.truncate = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        m_rich.Parse(text, {static_cast<float>(mid), style.bold, style.italic, style.color}, style.richText);
        LayOut(static_cast<float>(mid), probe, box, out);
        if (Fits(out, style, box)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    m_rich.Parse(text, {static_cast<float>(best), style.bold, style.italic, style.color}, style.richText);
    LayOut(static_cast<float>(best), style, box, out);
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    TextStyle unbounded = style;
    unbounded.truncate = false;
    unbounded.bestFit = false;
    Build(text, unbounded, {maxWidth, 0.0f}, m_scratch);
    return m_scratch.size;
}

} // namespace eng
