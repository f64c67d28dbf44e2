/*
 * Translates a UI text style into a layout style and lets the layout cache measure the runs with
 * it.
 */
#include "engine/render/sdl/FontTextMeasurer.h"

#include "engine/render/sdl/FontLibrary.h"

namespace eng {

FontTextMeasurer::FontTextMeasurer(FontLibrary& fonts) : m_cache(fonts) {}

Vec2 FontTextMeasurer::Measure(std::span<const TextRun> runs, const TextStyle& style, float wrapWidth) const {
    TextLayoutStyle layout;
    layout.fontSize = style.fontSize;
    layout.bold = style.bold;
    layout.lineSpacing = style.lineSpacing;
    // A zero or negative width turns wrapping off.
    layout.wrap = wrapWidth > 0.0f;
    return m_cache.Measure(runs, layout, wrapWidth);
}

} // namespace eng
