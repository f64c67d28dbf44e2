// The tile: a board piece at a grid position, of one kind, hosting at most one effect.
#pragma once

#include <memory>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/BoardTile.h"
#include "game/board/ElementPosition.h"
#include "game/board/TileData.h"
#include "game/board/TileEffect.h"

class PebblorBehavior : public eng::Component {
public:
    static constexpr eng::Color FreeTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::Color BlockedTint{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr int FlightSortingOrder = 0;
    static constexpr int PressedSortingOrder = 1000;

    ElementPosition elementPosition;          ///< grid position; layer 0 is the top layer
    std::shared_ptr<const TileData> tileData; ///< the kind; none before Init
    eng::Ref<TileEffect> effect;              ///< the hosted effect, or none
    board::BoardTile* boardTile = nullptr;    ///< the board model's tile it shows; none for a dock-only tile

    /// Press: re-tests the free state; isValid when the tile may be taken (it then shows as pressed).
    virtual void OnObjectClicked(bool& isValid);
    /// Release over the tile that took the press: a free tile goes to the dock unless its effect stops it.
    void OnObjectReleased();
    virtual void PlayLongPresssAnim();
    /// Ends the press look; with bResetTran the board pose and position come back too.
    virtual void RecoverLongPressAnim(bool bResetTran);

    /// Makes it a board tile of the kind at the position: not submitted, no effect.
    virtual void Init(std::shared_ptr<const TileData> kind, const ElementPosition& position);
    /// Stores the position and the board draw order -(layerId + 1) * 100 + x - y.
    void SetPosition(const ElementPosition& position);
    /// 3 * order - 1 on the tile, 3 * order told to the effect.
    void SetSortingOrder(int order);
    /// Tells the effect when the flag changes; the face tint follows the flag.
    void SetIsClickable(bool isAble, bool withAnimation = false);
    /// Counts a golden tree, then marks the tile as left for the dock.
    void MarkAsSubmitted(bool bFromHintItem);
    /// Undoes MarkAsSubmitted for a tile the dock refused, golden-tree count included.
    void CancelSubmit();
    void ResetSubmitState() { m_isSubmitted = false; }
    /// Adds the golden-tree count when the tile holds a golden-tree effect.
    void CheckRemoveGoldenTree();
    /// Drops the current effect and hosts the new one (none: just drops).
    void ApplyEffect(TileEffect* specialEffect);
    /// Takes the effect off, tells it, and destroys its node.
    void DisableEffect();
    /// Back to the pool: node inactive, effect cleared and destroyed, not submitted.
    void Clear();

    [[nodiscard]] bool IsShuffleAllowed() const;
    /// The effect's click permission; true without an effect.
    [[nodiscard]] bool IsClickAllowed() const;
    /// True when the other tile exists and has the same kind object.
    [[nodiscard]] bool IsSameType(const PebblorBehavior* other) const;
    /// The kind's element id; 0 without a kind.
    [[nodiscard]] int UniqueElementID() const { return tileData ? tileData->GetHashCode() : 0; }
    [[nodiscard]] int LayerID() const { return elementPosition.layerId; }
    [[nodiscard]] bool IsClickable() const { return m_isClickable; }
    [[nodiscard]] bool IsSubmitted() const { return m_isSubmitted; }
    [[nodiscard]] int BoardSortingOrder() const;
    /// The order on the tile's sorting group (3 * order - 1).
    [[nodiscard]] int GroupSortingOrder() const { return m_groupSortingOrder; }
    [[nodiscard]] const eng::Color& FaceColor() const { return m_faceColor; }

private:
    bool m_isClickable = false;
    bool m_isSubmitted = false;
    int m_groupSortingOrder = 0;
    eng::Color m_faceColor = BlockedTint;
};
