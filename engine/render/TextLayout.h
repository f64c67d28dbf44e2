// Text layout: styled runs broken into lines inside a box, aligned, with a glyph position each.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace eng {

/// A label's own style; runs override size, bold and italic (colours are chosen when drawing).
struct TextLayoutStyle {
    static constexpr float MAX_FONT_SIZE = 512.0f;

    float fontSize = 24.0f; ///< pixels
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;         ///< break lines at the box width
    bool truncate = false;    ///< leave out lines that do not fit the box height
    float lineSpacing = 1.0f; ///< times the font's line height
    bool operator==(const TextLayoutStyle&) const = default;
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    FontKey font;
    Vec2 pen;              ///< the glyph's origin on the baseline, in box space (y down)
    Color color;           ///< the run's own colour, when it has one
    bool hasColor = false; ///< false: the label's colour
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float x = 0.0f;     ///< left edge after alignment
    float width = 0.0f; ///< without trailing spaces
    float top = 0.0f;
    float baseline = 0.0f;
    float height = 0.0f;
};

/// Visible glyphs only (spaces and line breaks take room but have no entry).
struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size; ///< the widest line and the height of all lines
    bool built = false;
    void Clear() {
        glyphs.clear();
        lines.clear();
        size = {};
        built = false;
    }
};

class TextLayout {
public:
    explicit TextLayout(FontMetrics& metrics) : m_metrics(metrics) {}

    /// Lays the runs out in a box of box.x by box.y pixels with its top-left at (0, 0). A box width
    /// of 0 or less never wraps; a box height of 0 or less never truncates and aligns on the text.
    void Build(std::span<const TextRun> runs, const TextLayoutStyle& style, Vec2 box, TextLayoutResult& out);
    /// The width and height the runs need when wrapped at maxWidth (0 or less: never wrapped).
    [[nodiscard]] Vec2 Measure(std::span<const TextRun> runs, const TextLayoutStyle& style, float maxWidth);

    [[nodiscard]] static bool IsBreakingSpace(char32_t c);
    /// Ideographs, kana, hangul and full-width forms: a line may break before or after each.
    [[nodiscard]] static bool IsCjk(char32_t c);

private:
    struct CharInfo {
        char32_t codePoint = 0;
        FontKey font;
        Color color;
        bool hasColor = false;
        float advance = 0.0f;
        float kerning = 0.0f; ///< with the character before, added before this one
    };

    void Decode(std::span<const TextRun> runs, const TextLayoutStyle& style);
    [[nodiscard]] int FindLineEnd(int start, float maxWidth) const;
    void EmitLine(int start, int end, float& top, const TextLayoutStyle& style, TextLayoutResult& out) const;
    void Align(const TextLayoutStyle& style, Vec2 box, TextLayoutResult& out) const;
    void Truncate(float height, TextLayoutResult& out) const;

    FontMetrics& m_metrics;
    std::vector<CharInfo> m_chars;
    TextLayoutResult m_scratch;
};

} // namespace eng
