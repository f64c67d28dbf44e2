// Labels: UTF-8 text with optional rich-text tags, laid out by the renderer inside the rectangle.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"

namespace eng {

enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
constexpr int EnumCount(TextAnchor) { return 9; }
enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
constexpr int EnumCount(FontStyle) { return 4; }
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
constexpr int EnumCount(HorizontalWrapMode) { return 2; }
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };
constexpr int EnumCount(VerticalWrapMode) { return 2; }

/// Measuring goes through TextMeasurer::Current(), so layout and best fit work without a renderer.
class Text : public Graphic {
public:
    static constexpr int MAX_FONT_SIZE = 300;

    [[nodiscard]] const std::string& text() const { return m_text; }
    void SetText(std::string text);
    /// An asset path or name; "" is the default font.
    [[nodiscard]] const std::string& font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }
    [[nodiscard]] int fontSize() const { return m_fontSize; }
    /// Clamped to [0, MAX_FONT_SIZE].
    void SetFontSize(int size);
    [[nodiscard]] FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    [[nodiscard]] float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    [[nodiscard]] bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool on);
    [[nodiscard]] TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor anchor) { m_alignment = anchor; }
    [[nodiscard]] HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    [[nodiscard]] VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
    [[nodiscard]] bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool on) { m_bestFit = on; }
    [[nodiscard]] int resizeTextMinSize() const { return m_bestFitMin; }
    void SetResizeTextMinSize(int size);
    [[nodiscard]] int resizeTextMaxSize() const { return m_bestFitMax; }
    void SetResizeTextMaxSize(int size);

    /// The styled runs of the text (one plain run without rich text).
    [[nodiscard]] const std::vector<TextRun>& runs() const { return m_runs; }
    /// The text as shown, without tags.
    [[nodiscard]] std::string plainText() const;
    /// Width of the longest line, unwrapped.
    [[nodiscard]] float preferredWidth() const;
    /// Height with the lines wrapped at the rectangle's width (unless overflowing horizontally).
    [[nodiscard]] float preferredHeight() const;
    /// The font size drawn: fontSize, or with best fit the largest size in [min, max] whose text
    /// fits the rectangle (min when none does).
    [[nodiscard]] int FittedFontSize() const;

    [[nodiscard]] GraphicKind kind() const override { return GraphicKind::Text; }
    [[nodiscard]] float PreferredSize(RectAxis axis) const override;

    template <class V>
    void VisitFields(V& v) {
        Graphic::VisitFields(v);
        v("text", m_text);
        v("font", m_font);
        v("fontSize", m_fontSize);
        v("fontStyle", m_fontStyle);
        v("lineSpacing", m_lineSpacing);
        v("richText", m_richText);
        v("alignment", m_alignment);
        v("horizontalOverflow", m_horizontalOverflow);
        v("verticalOverflow", m_verticalOverflow);
        v("bestFit", m_bestFit);
        v("bestFitMinSize", m_bestFitMin);
        v("bestFitMaxSize", m_bestFitMax);
    }
    void OnFieldsLoaded();

private:
    [[nodiscard]] Vec2 MeasureAt(float size, float wrapWidth) const;
    [[nodiscard]] float WrapWidth() const;
    /// What the best-fit size depends on besides the runs and the font name.
    struct FitKey {
        float width = 0.0f;
        float height = 0.0f;
        float wrap = 0.0f;
        int fontSize = 0;
        int min = 0;
        int max = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float lineSpacing = 0.0f;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        unsigned runs = 0;     ///< m_runsVersion
        unsigned measurer = 0; ///< TextMeasurer::generation()
        bool operator==(const FitKey&) const = default;
    };
    [[nodiscard]] int SearchFittedSize(const Rect& r, float wrap) const;
    void SetRuns(std::vector<TextRun> runs);

    std::string m_text;
    std::string m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_bestFit = false;
    int m_bestFitMin = 10;
    int m_bestFitMax = 40;
    std::vector<TextRun> m_runs;
    unsigned m_runsVersion = 0; ///< counts changes of m_runs
    // The last best fit, searched again only when what it depends on changed: drawing asks every frame.
    mutable FitKey m_fitKey;
    mutable std::string m_fitFont;
    mutable int m_fitSize = 0;
    mutable bool m_hasFit = false;
};

} // namespace eng
