// Text layout: rich-text spans broken into lines inside a box, aligned, with a glyph position each.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/RichText.h"

namespace eng {

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct TextStyle {
    static constexpr float MAX_FONT_SIZE = 512.0f;

    float fontSize = 24.0f; ///< pixels
    bool bold = false;
    bool italic = false;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          ///< break lines at the box width
    bool truncate = false;     ///< leave out lines that do not fit the box height
    float lineSpacing = 1.0f;  ///< times the font's line height
    bool richText = true;
    bool bestFit = false;      ///< the largest size in [minSize, maxSize] that fits the box
    float minSize = 10.0f;
    float maxSize = 40.0f;
    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    FontKey font;
    Vec2 pen;    ///< the glyph's origin on the baseline, in box space (y down)
    Color color; ///< the span's colour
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
    Vec2 size;              ///< the widest line and the height of all lines
    float fontSize = 0.0f;  ///< the size used (best fit changes it)
    void Clear() {
        glyphs.clear();
        lines.clear();
        size = {};
        fontSize = 0.0f;
    }
};

class TextLayout {
public:
    explicit TextLayout(FontMetrics& metrics) : m_metrics(metrics) {}

    /// Lays text out in a box of box.x by box.y pixels with its top-left at (0, 0). A box width of
    /// 0 or less never wraps; a box height of 0 or less never truncates and aligns on the text.
    void Build(std::string_view text, const TextStyle& style, Vec2 box, TextLayoutResult& out);
    /// The width and height the text needs when wrapped at maxWidth (0 or less: never wrapped).
    [[nodiscard]] Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth);

    [[nodiscard]] static bool IsBreakingSpace(char32_t c);
    /// Ideographs, kana, hangul and full-width forms: a line may break before or after each.
    [[nodiscard]] static bool IsCjk(char32_t c);

private:
    struct CharInfo {
        FontKey font;
        float advance = 0.0f;
        float kerning = 0.0f; ///< with the character before, added before this one
    };

    void LayOut(float fontSize, const TextStyle& style, Vec2 box, TextLayoutResult& out);
    void MeasureChars(float fontSize);
    int FindLineEnd(int start, float maxWidth) const;
    void EmitLine(int start, int end, float& top, const TextStyle& style, TextLayoutResult& out) const;
    void Align(const TextStyle& style, Vec2 box, TextLayoutResult& out) const;
    [[nodiscard]] bool Fits(const TextLayoutResult& result, const TextStyle& style, Vec2 box) const;

    FontMetrics& m_metrics;
    RichText m_rich;
    std::vector<CharInfo> m_info;
    TextLayoutResult m_scratch;
    float m_fontSize = 0.0f;
};

} // namespace eng
