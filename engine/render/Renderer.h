// The renderer interface: frames of textured triangles, images, sprites and text, with clip rects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/ImageGeometry.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextLayoutCache.h"

namespace eng {

class Sprite;
class Texture;

/// A label: styled runs laid out in a local box (y down) mapped to target pixels.
struct TextDraw {
    std::span<const TextRun> runs;
    RectF rect;
    Affine2D transform;
    TextLayoutStyle style;
    Color color; ///< runs without a colour of their own
    Color tint;  ///< multiplies every glyph's colour (group alpha)
};

/// Target space is pixels, x right and y down, (0, 0) at the top-left. A frame is BeginFrame, draws
/// in painter's order, EndFrame; ReadPixels then answers what the frame left.
class Renderer {
public:
    explicit Renderer(FontMetrics& fonts) : m_text(fonts) {}
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// Clears the target; drops clip rects left from the last frame.
    void BeginFrame(Color clear);
    void EndFrame();
    /// Triangles in target pixels; texture nullptr draws the vertex colours alone.
    virtual void DrawMesh(const Texture* texture, const Mesh& mesh) = 0;
    [[nodiscard]] virtual bool ReadPixels(PixelImage& out) = 0;

    /// Later draws are cut to rect (target pixels) within the clip already in force.
    void PushClipRect(RectF rect);
    void PopClipRect();
    [[nodiscard]] bool HasClip() const { return !m_clips.empty(); }

    void DrawImage(const ImageDraw& draw);
    /// A world sprite: its rect in units around the pivot (y up) mapped by unitsToTarget; flips
    /// mirror it about the pivot.
    void DrawSprite(const Sprite& sprite, const Affine2D& unitsToTarget, Color color, bool flipX = false,
                    bool flipY = false);
    void DrawText(const TextDraw& draw);
    /// Layouts kept between frames.
    [[nodiscard]] TextLayoutCache& textLayouts() { return m_text; }
    /// Fills the whole target with an opaque colour (a camera that clears).
    void FillTarget(Color color);

    /// Images, glyph quads and texts drawn since BeginFrame.
    [[nodiscard]] int drawCount() const { return m_drawCount; }

    /// Until EndSignature, frames draw nothing: their clears, clips, meshes and texts only feed a
    /// signature, equal for two frames that would leave the same pixels (textures never change).
    void BeginSignature();
    [[nodiscard]] std::uint64_t EndSignature();
    [[nodiscard]] bool signing() const { return m_signing; }

    /// Whether KeepTarget can succeed on this target at all.
    [[nodiscard]] virtual bool CanKeepTarget() const { return false; }
    /// Keeps a copy of every pixel of the target as drawn so far, replacing the last one; 0 where the
    /// target cannot, else a token naming this copy.
    std::uint64_t KeepTarget();
    /// BeginFrame, except that the target gets the copy kept under token instead of a clear; false
    /// (and nothing done) when that copy is no longer kept.
    bool BeginFrameFromKept(std::uint64_t token);
    /// Forgets the kept copy.
    void DropKept() {
        m_keptToken = 0;
        DropKeptPixels();
    }

protected:
    /// The backend's part of KeepTarget, BeginFrameFromKept and DropKept: none by default.
    virtual bool KeepPixels() { return false; }
    virtual bool RestorePixels() { return false; }
    virtual void DropKeptPixels() {}
    virtual void Clear(Color clear) = 0;
    virtual void Finish() = 0;
    /// rect nullptr lifts the clip.
    virtual void ApplyClip(const RectF* rect) = 0;
    /// Glyph colour: its run's when it has one, else color; times tint.
    virtual void DrawGlyphs(const TextLayoutResult& layout, const Affine2D& transform, Color color, Color tint) = 0;

private:
    void Sign(const void* data, std::size_t bytes);
    void Sign(std::uint64_t value);

    TextLayoutCache m_text;
    std::vector<RectF> m_clips;
    Mesh m_scratch;
    int m_drawCount = 0;
    bool m_signing = false;
    std::uint64_t m_signature = 0;
    std::uint64_t m_keptToken = 0; ///< the copy held now, 0 for none
    std::uint64_t m_lastToken = 0;
};

} // namespace eng
