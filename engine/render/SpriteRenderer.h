// The sprite renderer component: draws a sprite at its node in the world, in sorting order.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {

/// Scene JSON (type "SpriteRenderer"), every field optional:
///   {"sprite":"Assets/GameRes/Sprites/tile","color":[1,1,1,1],"flipX":false,"flipY":false,
///    "sortingLayer":0,"sortingOrder":0,"drawMode":0,"size":[1,1]}
/// "color" also takes "#RRGGBBAA". A sprite that cannot be loaded draws the magenta placeholder
/// and keeps its path, so saving writes it back unchanged.
class SpriteRenderer final : public Component {
public:
    static constexpr const char* TYPE_NAME = "SpriteRenderer";

    enum class DrawMode : int { Simple = 0, Sliced = 1, Tiled = 2 };
    friend constexpr int EnumCount(DrawMode) { return 3; }

    [[nodiscard]] const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    /// Takes the sprite and its asset path (empty for a sprite made in code).
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    /// Loads the sprite at an asset path ("" clears it).
    void SetSpritePath(std::string_view assetPath);
    [[nodiscard]] const std::string& spritePath() const { return m_spritePath; }

    [[nodiscard]] Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    [[nodiscard]] float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    [[nodiscard]] bool flipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    [[nodiscard]] bool flipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }
    /// Layers draw in ascending order, then orders within a layer, then the farther (larger z) first.
    [[nodiscard]] int sortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    [[nodiscard]] DrawMode drawMode() const { return m_drawMode; }
    void SetDrawMode(DrawMode mode) { m_drawMode = mode; }
    /// Sliced and tiled: the size in units; zero uses the sprite's own size.
    [[nodiscard]] Vec2 size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    /// The drawn size in units: size() when set and not simple, else the sprite's.
    [[nodiscard]] Vec2 DrawnSize() const;

    /// Registers the type under TYPE_NAME with its JSON fields; the start-up calls it once.
    static bool Register();

    template <class V> void VisitFields(V& v) {
        v("sprite", m_spritePath);
        v("color", m_color);
        v("flipX", m_flipX);
        v("flipY", m_flipY);
        v("sortingLayer", m_sortingLayer);
        v("sortingOrder", m_sortingOrder);
        v("drawMode", m_drawMode);
        v("size", m_size);
    }
    /// Loads the sprite named by the path just read.
    void OnFieldsLoaded();

private:
    std::shared_ptr<const Sprite> m_sprite;
    std::string m_spritePath;
    Color m_color;
    bool m_flipX = false;
    bool m_flipY = false;
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
    DrawMode m_drawMode = DrawMode::Simple;
    Vec2 m_size;
};

} // namespace eng
