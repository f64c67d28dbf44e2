// The level's dock of seven slots; here the occupants the level snapshot reads.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/PebblorBehavior.h"

class DockBehavior : public eng::Component {
public:
    static constexpr int DOCK_SLOT_COUNT = 7;

    DockBehavior() : m_slots(DOCK_SLOT_COUNT) {}

    /// The tiles in the dock, left to right: occupants that are live tiles with a kind. Never none.
    [[nodiscard]] std::vector<PebblorBehavior*> GetOccupiedTileIndices() const;
    /// Places a tile in a slot, or empties it with none; slots outside 0..6 are ignored.
    void SetSlotOccupant(int slot, PebblorBehavior* tile);

private:
    std::vector<eng::Ref<PebblorBehavior>> m_slots; ///< left to right
};
