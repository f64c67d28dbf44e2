/*
 * Keeps one tile's state and derives its draw order and collider box from the position and scale
 * it is given. Init resets kind, flags, position and effect but not the local position or collider
 * size; both tiles need SetLocalPosition and SetScale before IsCollideWithTile means anything.
 */
#include "game/board/BoardTile.h"

#include <utility>

namespace board {

void BoardTile::Init(const TileData* tileData, const ElementPosition& elementPosition) {
    m_tileData = tileData;
    m_isSubmitted = false;
    m_isClickable = false;
    SetPosition(elementPosition);
    SetEffect(TileEffectType::None);
}

void BoardTile::SetPosition(const ElementPosition& elementPosition) {
    m_elementPosition = elementPosition;
    // Layer 0 at x 3, y 2 gives -99 and layer 1 at the same place -199. Layers stay apart only
    // while x - y spans less than 100.
    m_sortingOrder = -(elementPosition.layerId + 1) * 100 + elementPosition.x - elementPosition.y;
}

void BoardTile::SetScale(eng::Vec2 scale) {
    // At 0.95, tiles placed edge to edge do not count as touching: at width 1 the half widths add
    // up to 0.95.
    m_colliderSize = {0.95f * scale.x, 0.95f * scale.y};
}

void BoardTile::SetEffect(TileEffectType effect, std::string effectData) {
    m_effect = effect;
    m_effectData = std::move(effectData);
}

bool BoardTile::IsCollideWithTile(const BoardTile& otherTile) const {
    const float ax = m_localPosition.x;
    const float ay = m_localPosition.y;
    const float aex = m_colliderSize.x * 0.5f;
    const float aey = m_colliderSize.y * 0.5f;
    const float bx = otherTile.m_localPosition.x;
    const float by = otherTile.m_localPosition.y;
    const float bex = otherTile.m_colliderSize.x * 0.5f;
    const float bey = otherTile.m_colliderSize.y * 0.5f;
    // Written as comparisons that are false for NaN, so a non-number never collides.
    return ax - aex <= bx + bex && ax + aex >= bx - bex && ay - aey <= by + bey && ay + aey >= by - bey;
}

bool BoardTile::IsSameType(const BoardTile* other) const {
    // Kinds are compared by address, so equal tiles must share one TileData object.
    return other != nullptr && other->m_tileData != nullptr && other->m_tileData == m_tileData;
}

} // namespace board
