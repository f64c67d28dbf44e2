#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

void Renderer::BeginFrame(Color clear) {
    if (!m_clips.empty()) {
        m_clips.clear();
        ApplyClip(nullptr);
    }
    m_drawCount = 0;
    Clear(clear);
}

void Renderer::EndFrame() {
    if (!m_clips.empty()) {
        Log::Warning("renderer: " + std::to_string(m_clips.size()) + " clip rects left open at the end of the frame");
        m_clips.clear();
        ApplyClip(nullptr);
    }
    Finish();
}

void Renderer::FillTarget(Color color) {
    ImageDraw draw;
    draw.rect = {0, 0, static_cast<float>(width()), static_cast<float>(height())};
    draw.color = {color.r, color.g, color.b, 1.0f};
    DrawImage(draw);
}

void Renderer::PushClipRect(RectF rect) {
    const RectF clip = m_clips.empty() ? rect : m_clips.back().Intersect(rect);
    m_clips.push_back(clip);
    ApplyClip(&m_clips.back());
}

void Renderer::PopClipRect() {
    if (m_clips.empty()) {
        Log::Warning("renderer: PopClipRect without a clip rect");
        return;
    }
    m_clips.pop_back();
    ApplyClip(m_clips.empty() ? nullptr : &m_clips.back());
}

void Renderer::DrawImage(const ImageDraw& draw) {
    m_scratch.Clear();
    ImageGeometry::Build(draw, m_scratch);
    if (m_scratch.Empty()) {
        return;
    }
    const Texture* texture = draw.sprite != nullptr ? draw.sprite->texture().get() : nullptr;
    DrawMesh(texture, m_scratch);
    ++m_drawCount;
}

void Renderer::DrawSprite(const Sprite& sprite, const Affine2D& unitsToTarget, Color color, bool flipX, bool flipY) {
    // Sprite units have y up; image rects have y down, so the rect is laid out mirrored in y.
    // Flips mirror about the pivot.
    const Vec2 size = sprite.size();
    const Vec2 pivot = sprite.pivot();
    ImageDraw draw;
    draw.sprite = &sprite;
    draw.rect = {-pivot.x * size.x, -(1.0f - pivot.y) * size.y, size.x, size.y};
    draw.transform = unitsToTarget * Affine2D::Scale(flipX ? -1.0f : 1.0f, flipY ? 1.0f : -1.0f);
    draw.color = color;
    DrawImage(draw);
}

void Renderer::DrawText(const TextDraw& draw) {
    if (draw.runs.empty() || draw.tint.a <= 0.0f) {
        return;
    }
    const TextLayoutResult& layout = m_text.Get(draw.runs, draw.style, {draw.rect.width, draw.rect.height});
    if (layout.glyphs.empty()) {
        return;
    }
    DrawGlyphs(layout, draw.transform * Affine2D::Translate(draw.rect.x, draw.rect.y), draw.color, draw.tint);
    ++m_drawCount;
}

} // namespace eng
