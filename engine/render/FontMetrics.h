// What text layout asks of fonts: which family draws a character, and sizes of lines and glyphs.
#pragma once

#include <cstdint>

namespace eng {

enum class FontFamily : int { Latin = 0, Cjk = 1 };

/// One face at one pixel size.
struct FontKey {
    FontFamily family = FontFamily::Latin;
    bool bold = false;
    bool italic = false;
    int pixelSize = 0;

    [[nodiscard]] constexpr std::uint64_t Packed() const {
        return (static_cast<std::uint64_t>(pixelSize) << 3) | (static_cast<std::uint64_t>(family) << 2) |
               (bold ? 2u : 0u) | (italic ? 1u : 0u);
    }
    constexpr bool operator==(const FontKey&) const = default;
};

struct LineMetrics {
    float ascent = 0.0f;     ///< pixels above the baseline
    float descent = 0.0f;    ///< pixels below the baseline (positive)
    float lineHeight = 0.0f; ///< baseline to baseline
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// The Latin family when it has the glyph, else the CJK family when that has it, else Latin.
    [[nodiscard]] virtual FontFamily FamilyFor(char32_t codePoint) = 0;
    [[nodiscard]] virtual LineMetrics Line(const FontKey& font) = 0;
    [[nodiscard]] virtual float Advance(const FontKey& font, char32_t codePoint) = 0;
    [[nodiscard]] virtual float Kerning(const FontKey& font, char32_t left, char32_t right) = 0;
};

} // namespace eng
