/*
 * Keeps a renderer's sprite and its asset path in step, whichever of the two is set, and works out
 * the size it is drawn at.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/data/ComponentFields.h"

namespace eng {

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // The path is read before the move below empties sprite.
    m_spritePath = sprite ? sprite->assetPath() : std::string();
    m_sprite = std::move(sprite);
}

void SpriteRenderer::SetSpritePath(std::string_view assetPath) {
    m_spritePath.assign(assetPath);
    m_sprite = assetPath.empty() ? nullptr : Sprite::Load(assetPath);
}

Vec2 SpriteRenderer::DrawnSize() const {
    if (m_drawMode != DrawMode::Simple && m_size.x > 0.0f && m_size.y > 0.0f) {
        return m_size;
    }
    return m_sprite ? m_sprite->size() : Vec2{};
}

void SpriteRenderer::OnFieldsLoaded() {
    // The copy keeps SetSpritePath from assigning m_spritePath from a view of itself.
    const std::string path = m_spritePath;
    SetSpritePath(path);
}

bool SpriteRenderer::Register() {
    return RegisterWithFields<SpriteRenderer>(TYPE_NAME);
}

} // namespace eng
