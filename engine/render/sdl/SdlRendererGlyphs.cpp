// SdlRenderer's text: glyphs rasterized at the size they show on the target, copied or drawn as quads.
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SdlDrawTypes.h"

namespace eng {
namespace {

/// Within a ten-thousandth of a translation: under a tenth of a pixel across the reference frame.
bool NearTranslation(const Affine2D& t) {
    constexpr float TOLERANCE = 1e-4f;
    return std::fabs(t.a - 1.0f) < TOLERANCE && std::fabs(t.d - 1.0f) < TOLERANCE && std::fabs(t.b) < TOLERANCE &&
           std::fabs(t.c) < TOLERANCE;
}

} // namespace

FontKey SdlRenderer::OnTarget(FontKey font) const {
    if (m_fontScale != 1.0f) {
        font.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(font.pixelSize) * m_fontScale)));
    }
    return font;
}

void SdlRenderer::GrowQuadIndices(std::size_t quads) {
    for (std::size_t q = m_quadIndices.size() / 6; q < quads; ++q) {
        const int b = static_cast<int>(q * 4);
        m_quadIndices.insert(m_quadIndices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
}

void SdlRenderer::AddGlyphQuad(const GlyphAtlas::Glyph& glyph, Vec2 pen, const Affine2D& toTarget, SDL_Color color) {
    if (m_glyphVertices.size() <= static_cast<std::size_t>(glyph.page)) {
        m_glyphVertices.resize(static_cast<std::size_t>(glyph.page) + 1);
    }
    const float unit = 1.0f / m_fontScale; // layout units per glyph bitmap texel
    const float x0 = pen.x + static_cast<float>(glyph.offsetX) * unit;
    const float y0 = pen.y + static_cast<float>(glyph.offsetY) * unit;
    const float x1 = x0 + static_cast<float>(glyph.source.w) * unit;
    const float y1 = y0 + static_cast<float>(glyph.source.h) * unit;
    const float inv = 1.0f / static_cast<float>(m_glyphs.PageSize(glyph.page));
    const float u0 = static_cast<float>(glyph.source.x) * inv;
    const float v0 = static_cast<float>(glyph.source.y) * inv;
    const float u1 = static_cast<float>(glyph.source.x + glyph.source.w) * inv;
    const float v1 = static_cast<float>(glyph.source.y + glyph.source.h) * inv;
    auto& out = m_glyphVertices[static_cast<std::size_t>(glyph.page)];
    out.push_back(ToSdlVertex(toTarget.Apply({x0, y0}), {u0, v0}, color));
    out.push_back(ToSdlVertex(toTarget.Apply({x1, y0}), {u1, v0}, color));
    out.push_back(ToSdlVertex(toTarget.Apply({x1, y1}), {u1, v1}, color));
    out.push_back(ToSdlVertex(toTarget.Apply({x0, y1}), {u0, v1}, color));
}

void SdlRenderer::DrawGlyphs(const TextLayoutResult& layout, const Affine2D& transform, Color color, Color tint) {
    if (m_clippedOut) {
        return;
    }
    // A plain translation lands glyphs on whole pixels, so they are copied texel for texel. Glyphs are
    // rasterized at the target's size, pens stay where the layout puts them: positions are scaled,
    // the bitmaps' own offsets and sizes are target pixels already. On a scaled target, where every
    // position is resampled anyway, a layout's float error off a translation is copied too.
    const bool scaled = m_scaleX != 1.0f || m_scaleY != 1.0f;
    const bool straight = transform.IsTranslation() || (scaled && NearTranslation(transform));
    const Affine2D toTarget = Affine2D::Scale(m_scaleX, m_scaleY) * transform;
    const float tx = straight ? std::round(transform.tx * m_scaleX) : 0.0f;
    const float ty = straight ? std::round(transform.ty * m_scaleY) : 0.0f;
    for (auto& page : m_glyphVertices) {
        page.clear();
    }
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphAtlas::Glyph& glyph = m_glyphs.Find(OnTarget(g.font), g.codePoint);
        if (glyph.page < 0) {
            continue;
        }
        if (straight) {
            const SDL_FRect target{g.pen.x * m_scaleX + static_cast<float>(glyph.offsetX) + tx,
                                   g.pen.y * m_scaleY + static_cast<float>(glyph.offsetY) + ty,
                                   static_cast<float>(glyph.source.w), static_cast<float>(glyph.source.h)};
            Copy(m_glyphs.Page(glyph.page), &glyph.source, target, ToSdlColor((g.hasColor ? g.color : color) * tint),
                 false);
            continue;
        }
        AddGlyphQuad(glyph, g.pen, toTarget, ToSdlColor((g.hasColor ? g.color : color) * tint));
    }
    for (std::size_t page = 0; page < m_glyphVertices.size(); ++page) {
        const auto& vertices = m_glyphVertices[page];
        if (vertices.empty()) {
            continue;
        }
        GrowQuadIndices(vertices.size() / 4);
        Submit(m_glyphs.Page(static_cast<int>(page)), vertices, static_cast<int>(vertices.size() / 4 * 6),
               m_quadIndices.data());
    }
}

} // namespace eng
