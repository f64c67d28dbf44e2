/*
 * Holds a label's string with the runs parsed from it, and measures them for layout and best fit.
 * New runs go through SetRuns, which raises a version number; FittedFontSize compares that version
 * and its other inputs with those of the last search to decide whether the cached size still
 * holds. Both the preferred sizes and the best-fit search measure through MeasureAt.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Text::SetText(std::string text) {
    // Equal text is still parsed while there are no runs, as on a label whose text was never
    // parsed.
    if (text == m_text && !m_runs.empty()) {
        return;
    }
    m_text = std::move(text);
    SetRuns(RichText::Parse(m_text, m_richText));
}

void Text::SetSupportRichText(bool on) {
    m_richText = on;
    SetRuns(RichText::Parse(m_text, m_richText));
}

void Text::SetRuns(std::vector<TextRun> runs) {
    m_runs = std::move(runs);
    ++m_runsVersion;
}

void Text::SetFontSize(int size) { m_fontSize = std::clamp(size, 0, MAX_FONT_SIZE); }
void Text::SetResizeTextMinSize(int size) { m_bestFitMin = std::clamp(size, 0, MAX_FONT_SIZE); }
void Text::SetResizeTextMaxSize(int size) { m_bestFitMax = std::clamp(size, 0, MAX_FONT_SIZE); }

void Text::OnFieldsLoaded() {
    // Loaded numbers bypass the setters, so each is passed through its own to be clamped.
    SetFontSize(m_fontSize);
    SetResizeTextMinSize(m_bestFitMin);
    SetResizeTextMaxSize(m_bestFitMax);
    SetRuns(RichText::Parse(m_text, m_richText));
}

std::string Text::plainText() const {
    std::string out;
    for (const TextRun& r : m_runs) {
        out += r.text;
    }
    return out;
}

Vec2 Text::MeasureAt(float size, float wrapWidth) const {
    TextStyle style;
    style.font = m_font;
    style.fontSize = size;
    style.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    style.lineSpacing = m_lineSpacing;
    if (size == static_cast<float>(m_fontSize) || m_runs.empty()) {
        return TextMeasurer::Current().Measure(m_runs, style, wrapWidth);
    }
    // Sized runs scale with the label when best fit shrinks it. The copy keeps its storage (main thread).
    static std::vector<TextRun> scaled;
    scaled.assign(m_runs.begin(), m_runs.end());
    // With fontSize 20 measured at 10 the ratio is 0.5, so a run of size 30 counts as 15. A run of
    // size 0 stays 0 and keeps following style.fontSize. The test avoids dividing by a fontSize of
    // 0.
    const float ratio = m_fontSize > 0 ? size / static_cast<float>(m_fontSize) : 1.0f;
    for (TextRun& r : scaled) {
        r.size *= ratio;
    }
    return TextMeasurer::Current().Measure(scaled, style, wrapWidth);
}

float Text::WrapWidth() const {
    if (m_horizontalOverflow == HorizontalWrapMode::Overflow) {
        // Zero means no wrapping to the measurer, which is also the answer below for a missing or
        // empty rectangle.
        return 0.0f;
    }
    const RectTransform* rt = rectTransform();
    const float w = rt != nullptr ? rt->rect().width : 0.0f;
    return w > 0.0f ? w : 0.0f;
}

float Text::preferredWidth() const { return MeasureAt(static_cast<float>(m_fontSize), 0.0f).x; }

float Text::preferredHeight() const { return MeasureAt(static_cast<float>(m_fontSize), WrapWidth()).y; }

float Text::PreferredSize(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? preferredWidth() : preferredHeight();
}

int Text::FittedFontSize() const {
    if (!m_bestFit) {
        return m_fontSize;
    }
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect{};
    const float wrap = WrapWidth();
    const FitKey key{r.width,          r.height,           wrap,         m_fontSize,
                     m_bestFitMin,     m_bestFitMax,       m_fontStyle,  m_lineSpacing,
                     m_horizontalOverflow, m_verticalOverflow, m_runsVersion, TextMeasurer::generation()};
    // The font name is compared apart from the key, so building a key on each call copies no
    // string.
    if (m_hasFit && key == m_fitKey && m_font == m_fitFont) {
        return m_fitSize;
    }
    m_fitSize = SearchFittedSize(r, wrap);
    m_fitKey = key;
    m_fitFont = m_font;
    m_hasFit = true;
    return m_fitSize;
}

int Text::SearchFittedSize(const Rect& r, float wrap) const {
    const auto fits = [&](int size) {
        const Vec2 m = MeasureAt(static_cast<float>(size), wrap);
        // The small margin keeps float rounding from rejecting text that exactly fills the
        // rectangle.
        const bool widthFits = m_horizontalOverflow == HorizontalWrapMode::Overflow || m.x <= r.width + 1e-3f;
        const bool heightFits = m_verticalOverflow == VerticalWrapMode::Overflow || m.y <= r.height + 1e-3f;
        return widthFits && heightFits;
    };
    int lo = std::min(m_bestFitMin, m_bestFitMax);
    int hi = std::max(m_bestFitMin, m_bestFitMax);
    // Checked first so that lo is a fitting size throughout the loop. The search assumes that if
    // one size fits, smaller ones do too.
    if (!fits(lo)) {
        return lo;
    }
    while (lo < hi) {
        // Rounds up so the loop ends: with lo 10 and hi 11, rounding down would give 10 again and
        // lo would never move. For 10..40 where 17 is the largest fit, mid goes 25, 17, 21, 19, 18
        // and leaves lo at 17.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

} // namespace eng
