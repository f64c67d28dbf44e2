// The renderer on SDL_Renderer: textured triangles, clip rects, glyphs from an atlas, read-back.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/GlyphAtlas.h"
#include "engine/render/sdl/TouchedArea.h"

namespace eng {

class FontLibrary;
struct TexelRows;

/// Draws with an SDL_Renderer it does not own, into a target texture (the window's frame) or, when
/// target is nullptr, into the renderer's own output (an offscreen surface). Callers draw in reference
/// pixels (width() x height()); the target may have another size, and everything drawn is mapped onto
/// its pixels: sprites are kept and glyphs rasterized at the size they show.
class SdlRenderer final : public Renderer {
public:
    /// Textures unused for this many frames are freed (they are uploaded again when needed).
    static constexpr std::uint64_t TEXTURE_IDLE_FRAMES = 600;
    /// Decoded pictures of at least this many pixels are let go as soon as a kept copy is sampled from them.
    static constexpr std::int64_t LARGE_PICTURE_PIXELS = std::int64_t{512} * 512;

    SdlRenderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height, FontLibrary& fonts);
    ~SdlRenderer() override;

    [[nodiscard]] int width() const override { return m_width; }
    [[nodiscard]] int height() const override { return m_height; }
    /// Draws from now on into target (nullptr: the renderer's output), of pixelWidth x pixelHeight
    /// pixels, the reference size stretched onto it. Copies kept at the old size are dropped.
    void SetTarget(SDL_Texture* target, int pixelWidth, int pixelHeight);
    /// The target's size in pixels; ReadPixels answers an image of this size.
    [[nodiscard]] int targetWidth() const { return m_targetWidth; }
    [[nodiscard]] int targetHeight() const { return m_targetHeight; }
    /// Target pixels per reference pixel, across and down.
    [[nodiscard]] Vec2 outputScale() const { return {m_scaleX, m_scaleY}; }
    void DrawMesh(const Texture* texture, const Mesh& mesh) override;
    [[nodiscard]] bool ReadPixels(PixelImage& out) override;
    [[nodiscard]] bool CanKeepTarget() const override { return m_software; }

    [[nodiscard]] SDL_Renderer* sdl() const { return m_renderer; }
    [[nodiscard]] GlyphAtlas& glyphs() { return m_glyphs; }
    [[nodiscard]] std::size_t uploadedTextureCount() const { return m_uploads.size(); }
    /// Images kept at the size and tint they are drawn (software rendering only).
    [[nodiscard]] std::size_t scaledImageCount() const;
    /// Pixels of those images: never more than the frame's area for each.
    [[nodiscard]] std::size_t scaledPixelCount() const;
    /// Pixels the last frame started from the kept copy took back from it: the area drawn over since, or all.
    [[nodiscard]] std::size_t lastRestoredPixels() const { return m_restoredPixels; }

protected:
    void Clear(Color clear) override;
    void Finish() override;
    void ApplyClip(const RectF* rect) override;
    void DrawGlyphs(const TextLayoutResult& layout, const Affine2D& transform, Color color, Color tint) override;
    /// The software renderer only: reading a hardware target back would cost more than drawing it.
    bool KeepPixels() override;
    bool RestorePixels() override;
    void DropKeptPixels() override;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    /// Part of a texture at one drawn size.
    struct ScaledKey {
        std::uint64_t texture = 0;
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        SDL_Rect part{};         ///< the part of the width x height copy inside the frame
        std::uint32_t color = 0; ///< the tint, RGBA
        bool operator==(const ScaledKey& o) const {
            return texture == o.texture && SameRect(source, o.source) && width == o.width && height == o.height &&
                   SameRect(part, o.part) && color == o.color;
        }
        static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
            return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        }
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr; ///< none until it is drawn at this size in a second frame
        std::size_t pixels = 0;
        std::uint64_t firstUsed = 0;
        std::uint64_t lastUsed = 0;
    };

    [[nodiscard]] SDL_Texture* Uploaded(const Texture& texture);
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, int indexCount, const int* indices);
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color color, bool opaque);
    /// The clear of this frame, if it is still to be done.
    void FlushClear();
    /// Whether a copy to target writes every pixel of the target (no clip in force).
    [[nodiscard]] bool CoversTarget(const SDL_FRect& target) const;
    /// One straight quad: a kept copy where there is one, else the upload (made on demand); false when
    /// the texture cannot be uploaded.
    bool CopyQuad(const Texture* texture, SDL_Texture*& uploaded, const SDL_Rect& source, SDL_FRect target,
                  SDL_Color color);
    [[nodiscard]] SDL_Texture* UploadCopy(const Texture& texture);
    [[nodiscard]] SDL_Texture* UploadInPlace(const Texture& texture);
    /// The source part of texture pre-scaled to the size of target, tinted and cut to the frame, with
    /// target moved onto that cut; none while that size or tint is new.
    [[nodiscard]] SDL_Texture* ScaledCopy(const Texture& texture, const SDL_Rect& source, SDL_FRect& target,
                                          SDL_Color color);
    [[nodiscard]] SDL_Texture* Stretch(const Texture& texture, const SDL_Rect& source, int w, int h,
                                       const SDL_Rect& part, SDL_Color color);
    /// The texture's texels from wherever they are; locked is the upload to unlock after reading, if
    /// any. False when they cannot be had.
    bool LockTexels(const Texture& texture, TexelRows& out, SDL_Texture*& locked);
    void EvictIdleScaled(bool builtToo);
    void GrowQuadIndices(std::size_t quads);
    /// A glyph's quad under a transform that is not a translation, into its page's vertices.
    void AddGlyphQuad(const GlyphAtlas::Glyph& glyph, Vec2 pen, const Affine2D& toTarget, SDL_Color color);
    void EvictIdleTextures();
    /// Frees the uploads and kept copies of textures that no longer exist, once any texture was freed.
    void ReleaseFreedTextures();
    /// Drops the decoded pixels of the textures this frame's kept copies were sampled from: the copies
    /// and the file are enough.
    void ReleaseSampledPixels();

    /// A font at the size its glyphs show on the target.
    [[nodiscard]] FontKey OnTarget(FontKey font) const;

    SDL_Renderer* m_renderer;
    SDL_Texture* m_target;
    int m_width;
    int m_height;
    int m_targetWidth;
    int m_targetHeight;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_fontScale = 1.0f; ///< the smaller of the two, so text never outgrows its box
    GlyphAtlas m_glyphs;
    std::unordered_map<std::uint64_t, Upload> m_uploads; ///< by Texture::id()
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> m_scaled;
    std::unordered_set<std::uint64_t> m_keptOnSight; ///< textures whose first copy was kept before any upload
    /// Textures whose decoded pixels a kept copy was sampled from this frame, by id (checked before use).
    std::vector<std::pair<std::uint64_t, const Texture*>> m_sampledPixels;
    std::uint64_t m_freedSeen = 0; ///< Texture::FreedCount() at the last sweep
    bool m_software = false; ///< SDL's software renderer: scaled copies are slow, plain ones fast
    Uint32 m_format = SDL_PIXELFORMAT_ARGB8888; ///< the target's pixel format
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<std::vector<SDL_Vertex>> m_glyphVertices; ///< per atlas page
    std::vector<int> m_quadIndices;
    std::uint64_t m_frame = 0;
    bool m_clippedOut = false;
    bool m_clipped = false;      ///< a clip rect is in force
    bool m_clearPending = false; ///< Clear was asked and nothing drawn since
    SDL_Color m_clearColor{};
    SDL_Texture* m_kept = nullptr; ///< the target's pixels as kept by KeepPixels
    bool m_hasKept = false;
    TouchedArea m_touched;            ///< drawn since the copy was kept or put back
    std::size_t m_restoredPixels = 0; ///< by the last RestorePixels
};

} // namespace eng
