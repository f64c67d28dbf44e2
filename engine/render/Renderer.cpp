/*
 * Turns images, sprites and texts into meshes and glyph layouts for the backend or, between
 * BeginSignature and EndSignature, folds the same data into a hash and draws nothing. Sprites and
 * target fills go through DrawImage, which builds its mesh in one reused buffer. Clip rects form a
 * stack whose top is the clip in force. A frame starts with BeginFrame, or with BeginFrameFromKept
 * when the pixels saved by KeepTarget can stand in for the clear.
 */
#include "engine/render/Renderer.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

constexpr std::uint64_t SIGNATURE_SEED = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

// Packs the exact bit patterns of both floats into one word, so even the smallest change of a pen
// position changes the word that is signed.
std::uint64_t Bits(float a, float b) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

} // namespace

void Renderer::BeginSignature() {
    // Starting from the same seed each time is what makes signatures of separate runs comparable.
    m_signing = true;
    m_signature = SIGNATURE_SEED;
}

std::uint64_t Renderer::EndSignature() {
    m_signing = false;
    return m_signature;
}

void Renderer::Sign(std::uint64_t value) {
    m_signature = Mix(m_signature, value);
}

void Renderer::Sign(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        Sign(word);
    }
    // The last 0 to 7 bytes are zero-padded and mixed with their count. This word is added at
    // whole multiples of 8 too, so 16 bytes sign as three words.
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, bytes);
    Sign(tail ^ bytes);
}

void Renderer::BeginFrame(Color clear) {
    if (!m_clips.empty()) {
        m_clips.clear();
        if (!m_signing) {
            ApplyClip(nullptr);
        }
    }
    m_drawCount = 0;
    if (m_signing) {
        Sign(&clear, sizeof clear);
        return;
    }
    Clear(clear);
}

std::uint64_t Renderer::KeepTarget() {
    // Pixels are copied only outside signing and with no clip open. Any failure sets the token to
    // 0, which also retires the previous copy; each success takes a new number, so a token from an
    // older copy no longer matches.
    m_keptToken = !m_signing && m_clips.empty() && KeepPixels() ? ++m_lastToken : 0;
    return m_keptToken;
}

bool Renderer::BeginFrameFromKept(std::uint64_t token) {
    if (m_signing || token == 0 || token != m_keptToken) {
        return false;
    }
    if (!m_clips.empty()) {
        m_clips.clear();
        ApplyClip(nullptr);
    }
    if (!RestorePixels()) {
        return false;
    }
    m_drawCount = 0;
    return true;
}

void Renderer::EndFrame() {
    if (!m_clips.empty()) {
        Log::Warning("renderer: " + std::to_string(m_clips.size()) + " clip rects left open at the end of the frame");
        m_clips.clear();
        if (!m_signing) {
            ApplyClip(nullptr);
        }
    }
    if (m_signing) {
        Sign(0xE0Fu);
        return;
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
    // Storing the intersection lets a pop restore the outer clip without recomputing it. With x 0
    // to 100 in force, pushing 50 to 150 stores 50 to 100; rects that don't overlap store a zero
    // size, still pushed so that pops stay balanced.
    const RectF clip = m_clips.empty() ? rect : m_clips.back().Intersect(rect);
    m_clips.push_back(clip);
    if (m_signing) {
        Sign(&clip, sizeof clip);
        return;
    }
    ApplyClip(&m_clips.back());
}

void Renderer::PopClipRect() {
    if (m_clips.empty()) {
        Log::Warning("renderer: PopClipRect without a clip rect");
        return;
    }
    m_clips.pop_back();
    if (m_signing) {
        Sign(0xC11Bu);
        return;
    }
    ApplyClip(m_clips.empty() ? nullptr : &m_clips.back());
}

void Renderer::DrawImage(const ImageDraw& draw) {
    m_scratch.Clear();
    ImageGeometry::Build(draw, m_scratch);
    if (m_scratch.Empty()) {
        return;
    }
    const Texture* texture = draw.sprite != nullptr ? draw.sprite->texture().get() : nullptr;
    ++m_drawCount;
    if (m_signing) {
        // Id 0 stands for drawing without a texture; the vertices and indices carry everything
        // else that shapes the image.
        Sign(texture != nullptr ? texture->id() : 0u);
        Sign(m_scratch.vertices.data(), m_scratch.vertices.size() * sizeof(DrawVertex));
        Sign(m_scratch.indices.data(), m_scratch.indices.size() * sizeof(int));
        return;
    }
    DrawMesh(texture, m_scratch);
}

void Renderer::DrawSprite(const Sprite& sprite, const Affine2D& unitsToTarget, Color color, bool flipX, bool flipY) {
    // Sprite units have y up; image rects have y down, so the rect is laid out mirrored in y.
    // Flips mirror about the pivot.
    const Vec2 size = sprite.size();
    const Vec2 pivot = sprite.pivot();
    ImageDraw draw;
    draw.sprite = &sprite;
    // For size (2, 4) and pivot (0.5, 0.25) the rect is x -1 to 1, y -3 to 1; the y scale of -1
    // below turns that into -1 to 3 with y up, leaving the pivot at the origin.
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
    const Affine2D transform = draw.transform * Affine2D::Translate(draw.rect.x, draw.rect.y);
    ++m_drawCount;
    if (m_signing) {
        Sign(&transform, sizeof transform);
        Sign(&draw.color, sizeof draw.color);
        Sign(&draw.tint, sizeof draw.tint);
        for (const PlacedGlyph& g : layout.glyphs) {
            // The lowest bit records whether a colour follows, as one is signed only for glyphs
            // that have their own.
            Sign((static_cast<std::uint64_t>(g.codePoint) << 40) ^ (g.font.Packed() << 1) ^ (g.hasColor ? 1u : 0u));
            Sign(Bits(g.pen.x, g.pen.y));
            if (g.hasColor) {
                Sign(&g.color, sizeof g.color);
            }
        }
        return;
    }
    DrawGlyphs(layout, transform, draw.color, draw.tint);
}

} // namespace eng
