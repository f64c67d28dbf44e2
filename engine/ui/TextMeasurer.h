// Text measuring for layout: an interface the renderer implements, and a monospace estimate.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/ui/RichText.h"

namespace eng {

/// What measuring needs of a label besides its runs.
struct TextStyle {
    std::string_view font; ///< asset path or name; "" is the default font
    float fontSize = 14.0f; ///< for runs without a size of their own
    bool bold = false;
    float lineSpacing = 1.0f;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// The size of the runs laid out in lines; wrapWidth <= 0 breaks only at line feeds.
    [[nodiscard]] virtual Vec2 Measure(std::span<const TextRun> runs, const TextStyle& style, float wrapWidth) const = 0;

    /// The measurer in use: the one set, else the monospace estimate.
    [[nodiscard]] static const TextMeasurer& Current();
    /// Not owned; nullptr restores the estimate. The measurer must outlive its use.
    static void Set(const TextMeasurer* measurer);
    /// Counts the calls to Set: a size measured under another generation may differ.
    [[nodiscard]] static unsigned generation();
};

/// Without fonts: a wide character (CJK, kana, hangul, full-width forms, emoji) is fontSize wide,
/// others half of it; a line is 1.2 x the largest size on it x lineSpacing high. Wraps at spaces,
/// and between wide characters; a word longer than the line is broken where it overflows.
class MonospaceTextMeasurer final : public TextMeasurer {
public:
    static constexpr float NARROW_ADVANCE = 0.5f;
    static constexpr float LINE_HEIGHT = 1.2f;

    [[nodiscard]] Vec2 Measure(std::span<const TextRun> runs, const TextStyle& style, float wrapWidth) const override;
    [[nodiscard]] static bool IsWide(char32_t c);
};

} // namespace eng
