// The board-side state of one tile: kind, grid position, free and submitted flags, effect and collider bounds.
#pragma once

#include "engine/core/Vector.h"
#include "game/board/ElementPosition.h"
#include "game/app/TileEffectType.h"
#include "game/board/Fwd.h"

#include <string>

namespace board {

/// What the generator places and the free rule reads. The tile component shows it; the generator owns it
/// for the level's lifetime. Bounds are in the board's local space (all layer nodes share one parent).
class BoardTile {
public:
    explicit BoardTile(int id) : m_id(id) {}

    /// Makes it a board tile of the kind at the position: not submitted, no effect.
    void Init(const TileData* tileData, const ElementPosition& elementPosition);
    /// Stores the position and the board draw order -(layerId + 1) * 100 + x - y.
    void SetPosition(const ElementPosition& elementPosition);
    /// The centre of the tile (its local position in its layer node).
    void SetLocalPosition(eng::Vec3 position) { m_localPosition = position; }
    /// Tile width and height: the collider becomes 0.95 of each.
    void SetScale(eng::Vec2 scale);
    void SetIsClickable(bool isAble) { m_isClickable = isAble; }
    void MarkAsSubmitted() { m_isSubmitted = true; }
    void ResetSubmitState() { m_isSubmitted = false; }
    void SetEffect(TileEffectType effect, std::string effectData = {});

    /// Collider boxes overlap on x and on y, touching edges included; z is ignored.
    [[nodiscard]] bool IsCollideWithTile(const BoardTile& otherTile) const;
    /// True when the other tile exists and has the same kind.
    [[nodiscard]] bool IsSameType(const BoardTile* other) const;

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const TileData* GetTileData() const { return m_tileData; }
    [[nodiscard]] const ElementPosition& GetElementPosition() const { return m_elementPosition; }
    [[nodiscard]] int LayerID() const { return m_elementPosition.layerId; }
    [[nodiscard]] bool IsClickable() const { return m_isClickable; }
    [[nodiscard]] bool IsSubmitted() const { return m_isSubmitted; }
    [[nodiscard]] TileEffectType Effect() const { return m_effect; }
    [[nodiscard]] const std::string& EffectData() const { return m_effectData; }
    [[nodiscard]] int SortingOrder() const { return m_sortingOrder; }
    [[nodiscard]] eng::Vec3 LocalPosition() const { return m_localPosition; }
    [[nodiscard]] eng::Vec2 ColliderSize() const { return m_colliderSize; }

private:
    int m_id;
    const TileData* m_tileData = nullptr;
    ElementPosition m_elementPosition;
    bool m_isClickable = false;
    bool m_isSubmitted = false;
    TileEffectType m_effect = TileEffectType::None;
    std::string m_effectData;
    int m_sortingOrder = 0;
    eng::Vec3 m_localPosition;
    eng::Vec2 m_colliderSize; ///< world units, 0.95 of the tile size
};

} // namespace board
