// A dock slot: the anchor its occupant rests on, the size and draw order it gives, its outline and moves.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace board {

/// The anchor "Slotable Position" is made when the component wakes, at the node's position plus offset.
/// Occupants are the dock's business; a slot only knows the settled tile it keeps on its anchor while it moves.
class SlotBehavior : public eng::Component {
public:
    static constexpr const char* ANCHOR_NAME = "Slotable Position";
    static constexpr float AUTHORED_SCALE = 0.84f;
    static constexpr float MOVE_DURATION = 0.1f; ///< ChangePosition, scaled seconds

    eng::Vec3 offset;                                                ///< of the anchor from the slot node
    eng::Ref<eng::Node> visuals;                                     ///< the slot's visual child, or none
    eng::Ref<eng::Node> outlineImage;                                ///< the guide outline, or none
    eng::Ref<eng::Node> SlotablePos;                                 ///< the anchor
    eng::Vec3 Scale{AUTHORED_SCALE, AUTHORED_SCALE, AUTHORED_SCALE}; ///< the occupant's size in this slot
    eng::Vec3 Rotation;                                              ///< the node's angles at Init (unused by moves)
    int spriteSortOrder = 10;                                        ///< the occupant's draw order here
    bool isTemp = false;

    /// A temporary slot at the scene root, its anchor continuing the spacing of the last two slots.
    static SlotBehavior* GetTempSlot(const SlotBehavior& last, const SlotBehavior& secondToLast);

    /// Sets up a spawned slot: position, visual size min(scale.x, scale.y), outline off, order 5 * index + 10.
    void Init(int index, eng::Vec3 position, eng::Vec3 scale);
    /// Moves the slot in 0.1 s; a settled occupant (may be none) follows the anchor and ends on it.
    void ChangePosition(eng::Vec3 position, eng::Node* settledOccupant);
    void ShowOrHideOutline(bool show);
    /// Makes the anchor once (called when the component wakes).
    void MakeAnchor();

    [[nodiscard]] eng::Vec3 Position() const;
    /// World position of the anchor (the slot's own position without one).
    [[nodiscard]] eng::Vec3 AnchorPosition() const;
    [[nodiscard]] eng::Node* Anchor() const { return SlotablePos.Get(); }
    [[nodiscard]] bool IsMoving() const { return m_move.IsActive(); }

protected:
    void Awake() override { MakeAnchor(); }
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StickOccupant();

    eng::Tween m_move;
    eng::Ref<eng::Node> m_stuck; ///< the occupant kept on the anchor while the slot moves
};

} // namespace board
