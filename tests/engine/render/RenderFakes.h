// Test doubles for rendering: fonts with simple fixed metrics, and a renderer that records its draws.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engtest {

/// Latin glyphs are half the size wide, CJK ones the full size; a line is the size x 1.25, with
/// the baseline at size x 1.0. No kerning.
class FixedFontMetrics final : public eng::FontMetrics {
public:
    [[nodiscard]] eng::FontFamily FamilyFor(char32_t c) override {
        return eng::TextLayout::IsCjk(c) ? eng::FontFamily::Cjk : eng::FontFamily::Latin;
    }
    [[nodiscard]] eng::LineMetrics Line(const eng::FontKey& f) override {
        const float s = static_cast<float>(f.pixelSize);
        return {s, s * 0.25f, s * 1.25f};
    }
    [[nodiscard]] float Advance(const eng::FontKey& f, char32_t) override {
        const float s = static_cast<float>(f.pixelSize);
        return f.family == eng::FontFamily::Cjk ? s : s * 0.5f;
    }
    [[nodiscard]] float Kerning(const eng::FontKey&, char32_t, char32_t) override { return 0.0f; }
};

/// Records what each draw asked for, in target pixels.
class RecordingRenderer final : public eng::Renderer {
public:
    struct Draw {
        const eng::Texture* texture = nullptr;
        eng::RectF bounds; ///< of the vertices
        eng::Color color;  ///< of the first vertex
        int triangles = 0;
    };

    explicit RecordingRenderer(eng::FontMetrics& fonts, int width = 720, int height = 1560)
        : Renderer(fonts), m_width(width), m_height(height) {}

    [[nodiscard]] int width() const override { return m_width; }
    [[nodiscard]] int height() const override { return m_height; }
    void DrawMesh(const eng::Texture* texture, const eng::Mesh& mesh) override {
        Draw d;
        d.texture = texture;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : mesh.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        d.bounds = {x0, y0, x1 - x0, y1 - y0};
        d.color = mesh.vertices.empty() ? eng::Color{} : mesh.vertices.front().color;
        d.triangles = static_cast<int>(mesh.indices.size() / 3);
        draws.push_back(d);
    }
    [[nodiscard]] bool ReadPixels(eng::PixelImage&) override { return false; }

    std::vector<Draw> draws;
    std::vector<eng::Color> clears;
    std::vector<int> glyphRuns; ///< glyph count per text drawn
    std::vector<eng::RectF> clips;

protected:
    void Clear(eng::Color c) override { clears.push_back(c); }
    void Finish() override {}
    void ApplyClip(const eng::RectF* rect) override {
        clips.push_back(rect != nullptr ? *rect : eng::RectF{-1, -1, -1, -1});
    }
    void DrawGlyphs(const eng::TextLayoutResult& layout, const eng::Affine2D&, eng::Color, eng::Color) override {
        glyphRuns.push_back(static_cast<int>(layout.glyphs.size()));
    }

private:
    int m_width;
    int m_height;
};

} // namespace engtest
