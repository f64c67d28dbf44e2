// The UI's text measuring through the renderer's fonts, so layout and best fit match what is drawn.
#pragma once

#include "engine/render/TextLayoutCache.h"
#include "engine/ui/TextMeasurer.h"

namespace eng {

class FontLibrary;

/// Lays the runs out exactly as the renderer does (same fonts, breaks and line heights); the font
/// name of the style is not used: every label draws with the library's faces.
class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(FontLibrary& fonts);

    [[nodiscard]] Vec2 Measure(std::span<const TextRun> runs, const TextStyle& style, float wrapWidth) const override;
    [[nodiscard]] std::uint64_t misses() const { return m_cache.misses(); }

private:
    mutable TextLayoutCache m_cache;
};

} // namespace eng
