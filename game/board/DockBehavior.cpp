// The dock's occupants.
#include "game/board/DockBehavior.h"

std::vector<PebblorBehavior*> DockBehavior::GetOccupiedTileIndices() const {
    std::vector<PebblorBehavior*> tiles;
    for (const eng::Ref<PebblorBehavior>& slot : m_slots) {
        PebblorBehavior* tile = slot.Get();
        if (tile != nullptr && tile->tileData != nullptr) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

void DockBehavior::SetSlotOccupant(int slot, PebblorBehavior* tile) {
    if (slot >= 0 && slot < DOCK_SLOT_COUNT) {
        m_slots[static_cast<std::size_t>(slot)] = tile;
    }
}
