// Sprites: a rectangle of a texture with a pivot, a pixel density and 9-slice borders.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace eng {

/// Border widths in texture pixels; the centre stretches and the corners keep their size.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    [[nodiscard]] constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

/// Immutable; shared by renderers through std::shared_ptr<const Sprite>.
class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    /// rect is in texture pixels from the top-left corner; pivot is in [0, 1] from the bottom-left.
    Sprite(std::shared_ptr<const Texture> texture, RectF rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT, SpriteBorder border = {}, std::string name = {});
    /// The whole texture, pivot at the centre.
    [[nodiscard]] static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                                                   float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    /// "Assets/GameRes/Sprites/x" (the whole image) or "Assets/GameRes/ImageAtlas/y#name" (a rect
    /// named in the image's ".meta" sidecar). Cached by path. A missing sprite comes back as a
    /// magenta placeholder (1 x 1 unit) that keeps the path; the failure is logged once.
    [[nodiscard]] static std::shared_ptr<const Sprite> Load(std::string_view assetPath);
    /// The same, but nullptr when missing.
    [[nodiscard]] static std::shared_ptr<const Sprite> TryLoad(std::string_view assetPath);
    /// Forgets the cached sprites (textures stay with the sprites still held).
    static void ReleaseAll();
    /// Forgets the sprites nothing else holds (a scene switch), but not the placeholders, so a missing
    /// sprite is still logged once. Answers how many were forgotten.
    static std::size_t ReleaseUnused();
    [[nodiscard]] static std::size_t CachedCount();

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const std::shared_ptr<const Texture>& texture() const { return m_texture; }
    [[nodiscard]] RectF rect() const { return m_rect; }
    [[nodiscard]] Vec2 pivot() const { return m_pivot; }
    [[nodiscard]] float pixelsPerUnit() const { return m_pixelsPerUnit; }
    [[nodiscard]] const SpriteBorder& border() const { return m_border; }
    /// Size in world units.
    [[nodiscard]] Vec2 size() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }
    /// The rect in texture coordinates ([0, 1], v down).
    [[nodiscard]] RectF uvRect() const;
    /// The asset path it was loaded from; empty for a sprite made in code.
    [[nodiscard]] const std::string& assetPath() const { return m_assetPath; }
    [[nodiscard]] bool isPlaceholder() const { return m_placeholder; }

private:
    friend struct SpriteLoader;

    std::shared_ptr<const Texture> m_texture;
    RectF m_rect;
    Vec2 m_pivot;
    float m_pixelsPerUnit;
    SpriteBorder m_border;
    std::string m_name;
    std::string m_assetPath;
    bool m_placeholder = false;
};

} // namespace eng
