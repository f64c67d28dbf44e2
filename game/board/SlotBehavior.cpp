// The dock slot: anchor, temporary slot geometry, set-up of spawned slots and the slot move.
#include "game/board/SlotBehavior.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/tween/NodeTweens.h"

namespace board {

SlotBehavior* SlotBehavior::GetTempSlot(const SlotBehavior& last, const SlotBehavior& secondToLast) {
    eng::Node* n = eng::Node::Create("Temp Slot");
    auto* slot = n->AddComponent<SlotBehavior>();
    const eng::Vec3 a = last.AnchorPosition();
    const eng::Vec3 b = secondToLast.AnchorPosition();
    if (eng::Node* anchor = slot->Anchor()) {
        // Steps on by the last spacing: anchors at x = 2 and x = 3 put this one at x = 4. Only the
        // anchor is moved, so use AnchorPosition, not Position, for a temporary slot.
        anchor->transform().SetPosition(a + (a - b));
    }
    slot->Scale = eng::Vec3::One();
    slot->isTemp = true;
    // The same step of 5 as in Init: after the slot of index 6 with order 40, the temporary one
    // gets 45.
    slot->spriteSortOrder = last.spriteSortOrder + 5;
    return slot;
}

void SlotBehavior::MakeAnchor() {
    if (SlotablePos.Get() != nullptr || node() == nullptr) {
        return;
    }
    // An existing child of that name is used where it stands; offset applies only to an anchor
    // made here.
    eng::Node* anchor = node()->Find(ANCHOR_NAME);
    if (anchor == nullptr) {
        anchor = eng::Node::Create(ANCHOR_NAME, node());
        anchor->transform().SetPosition(node()->transform().position() + offset);
    }
    SlotablePos = anchor;
}

void SlotBehavior::Init(int index, eng::Vec3 position, eng::Vec3 scale) {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    n->transform().SetPosition(position);
    if (eng::Node* v = visuals.Get()) {
        // The smaller side scales all axes, so the visual keeps its proportions: {0.84, 0.9} gives
        // 0.84. Scale still stores the full value for the occupant.
        const float m = std::min(scale.x, scale.y);
        v->transform().SetLocalScale({m, m, m});
    }
    Scale = scale;
    Rotation = n->transform().eulerAngles();
    ShowOrHideOutline(false);
    spriteSortOrder = 5 * index + 10;
}

void SlotBehavior::ChangePosition(eng::Vec3 position, eng::Node* settledOccupant) {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    m_stuck = settledOccupant;
    // The running move is killed first, so two tweens never pull the node to different places.
    m_move.Kill();
    // The callback holds a Ref because the slot may be gone by the time the move completes.
    const eng::Ref<SlotBehavior> self(this);
    m_move = eng::DOMove(n, position, MOVE_DURATION).OnComplete([self] {
        if (SlotBehavior* slot = self.Get()) {
            // A last placement on the final anchor, since LateUpdate stops following once the move
            // is inactive. The occupant is then let go, so later frames leave its position alone.
            slot->StickOccupant();
            slot->m_stuck = nullptr;
        }
    });
}

void SlotBehavior::ShowOrHideOutline(bool show) {
    if (eng::Node* outline = outlineImage.Get()) {
        outline->SetActive(show);
    }
}

eng::Vec3 SlotBehavior::Position() const {
    return node() != nullptr ? node()->transform().position() : eng::Vec3{};
}

eng::Vec3 SlotBehavior::AnchorPosition() const {
    const eng::Node* anchor = SlotablePos.Get();
    return anchor != nullptr ? anchor->transform().position() : Position();
}

void SlotBehavior::LateUpdate() {
    if (m_move.IsActive()) {
        StickOccupant();
    }
}

// Writes the world position, so the occupant need not be a child of the slot.
void SlotBehavior::StickOccupant() {
    if (eng::Node* occupant = m_stuck.Get()) {
        occupant->transform().SetPosition(AnchorPosition());
    }
}

// Stops the move from driving a node that is going away.
void SlotBehavior::OnDestroy() {
    m_move.Kill();
}

} // namespace board
