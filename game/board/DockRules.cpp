/*
 * Keeps the dock as a row of occupant records, decides where tiles go and when three of a kind
 * clear, and leaves showing it to a listener. SubmitToSlot places a tile and marks it moving; when
 * its move is reported through OnMoveEnded, a finished triple starts to clear, and CompleteClear
 * later empties its slots. Removals are followed by a shift to the left, so the first slot tells
 * whether the dock is empty and the last whether it is full. Case ids follow a tile from slot to
 * slot, so late callbacks use them instead of indices.
 */
#include "game/board/DockRules.h"

#include "engine/core/Log.h"
#include "game/board/TileData.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace board {

int DockTile::UniqueElementID() const {
    return kind != nullptr ? kind->GetHashCode() : 0;
}

// At least one slot is made, because IsEmpty and IsFilled read the front and back of the list.
DockRules::DockRules(int slotCount) : m_slots(static_cast<size_t>(std::max(slotCount, 1))) {}

std::vector<int> DockRules::SlotOrderByX(const std::vector<float>& worldX) {
    // A comparison of truncated differences is no strict weak ordering (0 ~ 0.006 ~ 0.012 but 0 < 0.012),
    // so slots are ordered by x itself, equal ones in authored order.
    std::vector<int> order(worldX.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return worldX[static_cast<size_t>(a)] < worldX[static_cast<size_t>(b)]; });
    return order;
}

// The first free slot wins unless a tile of the same kind comes earlier; then the slot just after
// that run is taken. In A A B _ an A gets 2, while a B or a C gets 3. A tile without a kind
// matches nothing and takes the first free slot.
int DockRules::CalculateIndexSlots(const DockTile& element) const {
    const int n = static_cast<int>(m_slots.size());
    for (int i = 0; i < n; ++i) {
        const DockSlot& slot = m_slots[static_cast<size_t>(i)];
        if (!slot.IsOccupied()) {
            return i;
        }
        if (slot.slotCase->Behavior.IsSameType(element)) {
            // When the run reaches the last slot no j is found, and the scan runs out to -1.
            for (int j = i + 1; j < n; ++j) {
                const DockSlot& next = m_slots[static_cast<size_t>(j)];
                if (!next.IsOccupied() || !next.slotCase->Behavior.IsSameType(element)) {
                    return j;
                }
            }
        }
    }
    return -1;
}

bool DockRules::CanInsertAt(int index) const {
    // Inserting into an occupied slot pushes every case right: the last slot must have room for it.
    return !m_slots[static_cast<size_t>(index)].IsOccupied() || !IsFilled();
}

// Makes the same two tests as SubmitToSlot but changes nothing and tells the listener nothing.
bool DockRules::CanSubmit(const DockTile& element) const {
    const int index = CalculateIndexSlots(element);
    return index != -1 && CanInsertAt(index);
}

// Stores the tile first, then records it as last picked, and only then looks for a triple, so the
// check sees the new tile in place.
bool DockRules::SubmitToSlot(const DockTile& element, bool instant) {
    const int index = CalculateIndexSlots(element);
    if (index == -1 || !CanInsertAt(index)) {
        if (index != -1) {
            eng::Log::Warning("dock: no room to insert a tile into a full slot list; it is not placed");
        }
        m_listener->OnSlotsFilled();
        return false;
    }
    SlotCase slotCase;
    slotCase.caseId = m_nextCaseId++;
    slotCase.Behavior = element;
    slotCase.IsMoving = true;
    slotCase.MoveType = DockMoveType::Submit;
    if (m_slots[static_cast<size_t>(index)].IsOccupied()) {
        Insert(slotCase, index, instant);
    } else {
        Assign(index, slotCase, instant);
    }
    m_lastPickedObject = element;
    m_listener->OnElementAdded(element);
    // Only looks, and counts tiles still in flight. A triple on its way will free room, so the
    // dock grows for the meantime instead of being reported full.
    if (!IsEmpty() && CheckDockMatch(false)) {
        // At most two sets exist at once: seven slots become ten, then thirteen.
        if (m_addedDepth <= 1) {
            ++m_addedDepth;
            const int first = static_cast<int>(m_slots.size());
            for (int i = 0; i < 3; ++i) {
                DockSlot temp;
                temp.isTemp = true;
                m_slots.push_back(temp);
            }
            m_listener->OnTempSlotsAdded(first);
        }
    } else if (IsFilled()) {
        m_listener->OnSlotsFilled();
    }
    return true;
}

void DockRules::Assign(int index, SlotCase slotCase, bool instant) {
    slotCase.IsMoving = true;
    slotCase.MoveType = DockMoveType::Submit;
    m_slots[static_cast<size_t>(index)].slotCase = slotCase;
    m_listener->OnAssign(index, slotCase, instant);
}

// A tile at rest counts as moving again, so it needs another OnMoveEnded before it is settled.
void DockRules::AssingFast(int index, SlotCase slotCase) {
    slotCase.IsMoving = true;
    slotCase.MoveType = DockMoveType::Shift;
    m_slots[static_cast<size_t>(index)].slotCase = slotCase;
    m_listener->OnAssignFast(index, slotCase);
}

void DockRules::Move(int index, SlotCase slotCase) {
    if (slotCase.IsMoving && slotCase.MoveType == DockMoveType::Submit) {
        Assign(index, slotCase, false);
    } else {
        AssingFast(index, slotCase);
    }
}

// Puts the case in and carries each displaced one a slot to the right until a free slot takes the
// last. An A put at 2 in A A B _ sends B to 3. In a full row the last case would be lost, hence
// CanInsertAt beforehand.
void DockRules::Insert(SlotCase slotCase, int index, bool instant) {
    std::optional<SlotCase> carried = slotCase;
    for (int i = index; i < static_cast<int>(m_slots.size()) && carried; ++i) {
        // Copied before Assign or AssingFast overwrites the slot.
        std::optional<SlotCase> taken = m_slots[static_cast<size_t>(i)].slotCase;
        if (carried->IsMoving && carried->MoveType == DockMoveType::Submit) {
            Assign(i, *carried, instant);
        } else {
            AssingFast(i, *carried);
        }
        carried = taken;
    }
}

// Fills each gap with the nearest tile to its right, which keeps the order: _ A _ B becomes A B _
// _.
void DockRules::ShiftAllLeft() {
    const int n = static_cast<int>(m_slots.size());
    for (int i = 0; i + 1 < n; ++i) {
        if (m_slots[static_cast<size_t>(i)].IsOccupied()) {
            continue;
        }
        int j = i + 1;
        while (j < n && !m_slots[static_cast<size_t>(j)].IsOccupied()) {
            ++j;
        }
        if (j == n) {
            // Nothing is left to the right of this gap, so the row is packed.
            return;
        }
        const SlotCase moved = *m_slots[static_cast<size_t>(j)].slotCase;
        // Emptied before the move, so the listener does not find the case in two slots.
        EmptySlot(j);
        Move(i, moved);
    }
}

// Walks one run of equal neighbours from the left and stops at the first gap. With remove, a
// moving tile cannot extend a run but starts a new one: two landed A and a third in flight give
// false until the third lands.
bool DockRules::CheckDockMatch(bool remove) {
    if (IsEmpty()) {
        return false;
    }
    std::array<int, 3> run{0, -1, -1};
    int length = 1;
    DockTile reference = m_slots[0].slotCase->Behavior;
    for (int i = 1; i < static_cast<int>(m_slots.size()); ++i) {
        const DockSlot& slot = m_slots[static_cast<size_t>(i)];
        if (!slot.IsOccupied()) {
            return false;
        }
        const SlotCase& o = *slot.slotCase;
        if (length == 0) {
            // The slot before was clearing, so this tile sets the kind of a new run.
            reference = o.Behavior;
        }
        if (o.Behavior.IsSameType(reference) && !o.IsBeingRemoved && !(o.IsMoving && remove)) {
            run[static_cast<size_t>(length++)] = i;
            if (length == 3) {
                if (remove) {
                    RemoveMatch(run);
                }
                return true;
            }
        } else if (o.IsBeingRemoved) {
            // A clearing tile ends the run, so it is not matched twice. With A clearing in slots 0
            // to 2 and A in 3 to 5, the triple found is 3, 4, 5.
            length = 0;
        } else {
            run = {i, -1, -1};
            length = 1;
            reference = o.Behavior;
        }
    }
    return false;
}

// Marks the three and plans the timing; they keep their slots until CompleteClear.
void DockRules::RemoveMatch(const std::array<int, 3>& slotIndices) {
    // Any clear ends the take-back, so RemoveLastPicked cannot pull a tile out of a clearing
    // triple.
    m_lastPickedObject.reset();
    ClearPlan plan;
    plan.id = m_nextPlanId++;
    std::array<int, 3> caseIds{};
    for (size_t k = 0; k < 3; ++k) {
        SlotCase& slotCase = *m_slots[static_cast<size_t>(slotIndices[k])].slotCase;
        slotCase.IsBeingRemoved = true;
        plan.tiles[k] = slotCase.Behavior;
        // Slots can shift before the clear completes, so the plan is tied to case ids.
        caseIds[k] = slotCase.caseId;
    }
    // A normal clear has tile delays 0, 0.1 and 0.2, the word at 0.2 and removal at 0.4. The last
    // triple, planned once while no final animation runs, has 0.45, 0.5 and 0.55, the word at 0.65
    // and removal at 0.85.
    if (m_restTileCount > 0 || m_isFinalAniming) {
        plan.tileDelays = {0.0f, MatchAnimStagger, 2 * MatchAnimStagger};
    } else {
        plan.isFinal = true;
        plan.extraDelay = FinalAnimDuration;
        plan.tileDelays = {FinalAnimDuration, FinalAnimDuration + FinalMatchStagger,
                           FinalAnimDuration + 2 * FinalMatchStagger};
        m_isFinalAniming = true;
    }
    plan.effectDelay = plan.extraDelay + EffectDelayBase;
    plan.removeDelay = plan.extraDelay + RemoveDelayBase;
    // Registered before the listener hears of it, so a CompleteClear from inside that call would
    // find the plan.
    m_clearing.emplace_back(plan.id, caseIds);
    m_listener->OnClearStarted(plan);
    m_listener->OnMatchCombined(plan.tiles);
}

void DockRules::CompleteClear(int planId) {
    const auto it =
        std::find_if(m_clearing.begin(), m_clearing.end(), [&](const auto& c) { return c.first == planId; });
    // DisposeQuickly drops all plans, so a removal scheduled before an unload ends here.
    if (it == m_clearing.end()) {
        return;
    }
    // Copied because the erase invalidates the iterator.
    const std::array<int, 3> caseIds = it->second;
    m_clearing.erase(it);
    for (const int caseId : caseIds) {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].IsOccupied() && m_slots[i].slotCase->caseId == caseId) {
                const DockTile tile = m_slots[i].slotCase->Behavior;
                m_slots[i].slotCase.reset();
                m_listener->OnTileCleared(tile);
                break;
            }
        }
    }
    // Packing has to come before the slots are cut, to bring tiles out of the last three. With ten
    // slots and eight tiles, five remain in 0 to 4 and slots 7 to 9 go empty.
    ShiftAllLeft();
    if (m_addedDepth > 0) {
        --m_addedDepth;
        RemoveLastSlots(3);
    }
    m_listener->OnMatchCompleted();
}

// Goes from the end so the listener gets indices valid for its own list, and always leaves one
// slot. A tile still in a cut slot is reported as cleared.
void DockRules::RemoveLastSlots(int count) {
    for (int k = 0; k < count && m_slots.size() > 1; ++k) {
        const int index = static_cast<int>(m_slots.size()) - 1;
        if (m_slots.back().IsOccupied()) {
            m_listener->OnTileCleared(m_slots.back().slotCase->Behavior);
        }
        m_slots.pop_back();
        m_listener->OnSlotRemoved(index);
    }
}

// The pointer holds only until the slot list or that slot changes.
SlotCase* DockRules::FindCase(int caseId) {
    for (DockSlot& slot : m_slots) {
        if (slot.IsOccupied() && slot.slotCase->caseId == caseId) {
            return &*slot.slotCase;
        }
    }
    return nullptr;
}

void DockRules::OnMoveEnded(int caseId) {
    if (SlotCase* slotCase = FindCase(caseId)) {
        slotCase->IsMoving = false;
    }
    if (!IsEmpty()) {
        // A triple started here is marked as being removed, so the motion test below returns and
        // packing waits for CompleteClear.
        CheckDockMatch(true);
    }
    if (HasActiveSlotMotion()) {
        return;
    }
    ShiftAllLeft();
    // The packed temporary sets go from the end while they hold no tile; one that does stays (dropping it
    // would lose its tiles) and a full dock is left to the late re-check.
    while (m_addedDepth > 0 && !m_slots[m_slots.size() - 3].IsOccupied()) {
        // The row is packed, so an empty third slot from the end means that all three are empty.
        RemoveLastSlots(3);
        --m_addedDepth;
    }
    m_listener->OnMovesSettled(GetOccupiedSlotsCount());
}

void DockRules::LateUpdate(std::int64_t frameCount) {
    // The check also starts a triple it finds; only without one is the full dock reported.
    if (frameCount % RECHECK_FRAMES == 0 && !IsEmpty() && !CheckDockMatch(true) && IsFilled()) {
        m_listener->OnSlotsFilled();
    }
}

// Takes tiles from the right, passing over moving and clearing ones, and returns them rightmost
// first. There may be fewer than count, which must be at least 1 because it is tested after a tile
// is taken.
std::vector<DockTile> DockRules::RemoveObjects(int count) {
    std::vector<DockTile> result;
    for (int i = static_cast<int>(m_slots.size()) - 1; i >= 0; --i) {
        DockSlot& slot = m_slots[static_cast<size_t>(i)];
        if (!slot.IsOccupied() || slot.slotCase->IsMoving || slot.slotCase->IsBeingRemoved) {
            continue;
        }
        const DockTile tile = slot.slotCase->Behavior;
        slot.slotCase.reset();
        // Otherwise a take-back would hand out a tile that has already left.
        if (m_lastPickedObject && *m_lastPickedObject == tile) {
            m_lastPickedObject.reset();
        }
        result.push_back(tile);
        if (static_cast<int>(result.size()) >= count) {
            break;
        }
    }
    ShiftAllLeft();
    return result;
}

// Forgets the pick before looking for it, so one pick is taken back once. A tile still flying in
// can be taken too.
std::optional<DockTile> DockRules::RemoveLastPicked() {
    if (!m_lastPickedObject) {
        return std::nullopt;
    }
    const DockTile tile = *m_lastPickedObject;
    m_lastPickedObject.reset();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].IsOccupied() && m_slots[i].slotCase->Behavior == tile) {
            m_slots[i].slotCase.reset();
            break;
        }
    }
    ShiftAllLeft();
    return tile;
}

bool DockRules::AddExtraSlot() {
    // Temporary slots are cut from the end, so an extra slot behind them would be cut in their
    // place.
    if (m_addedDepth != 0) {
        return false;
    }
    m_slots.emplace_back();
    return true;
}

void DockRules::DisposeQuickly() {
    m_lastPickedObject.reset();
    // Clears still scheduled then find no plan in CompleteClear.
    m_clearing.clear();
    for (DockSlot& slot : m_slots) {
        if (slot.IsOccupied()) {
            const DockTile tile = slot.slotCase->Behavior;
            slot.slotCase.reset();
            m_listener->OnTileCleared(tile);
        }
    }
    // The slots are empty by now, so no tile is reported twice. An extra slot is not counted in
    // m_addedDepth and stays.
    RemoveLastSlots(3 * m_addedDepth);
    m_addedDepth = 0;
    m_isFinalAniming = false;
}

// Picks the largest group of equal tiles; on a tie the stable sort keeps the one that starts
// leftmost. A B B C gives the two B.
std::optional<std::vector<DockTile>> DockRules::GetHintSlots() const {
    std::vector<std::pair<int, std::vector<DockTile>>> groups; // by element id, in order of first slot
    for (const DockSlot& slot : m_slots) {
        if (!slot.IsOccupied()) {
            continue;
        }
        const DockTile& tile = slot.slotCase->Behavior;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == tile.UniqueElementID(); });
        if (it == groups.end()) {
            groups.push_back({tile.UniqueElementID(), {tile}});
        } else {
            it->second.push_back(tile);
        }
    }
    if (groups.empty()) {
        return std::nullopt;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    const DockTile first = groups.front().second.front();
    std::vector<DockTile> result;
    // Gathered again by kind, not by id, so a group without a kind gives an empty list instead of
    // nullopt.
    for (const DockSlot& slot : m_slots) {
        if (slot.IsOccupied() && slot.slotCase->Behavior.IsSameType(first)) {
            result.push_back(slot.slotCase->Behavior);
        }
    }
    return result;
}

int DockRules::GetSlotsAvailable() const {
    return static_cast<int>(m_slots.size()) - GetOccupiedSlotsCount();
}

int DockRules::GetOccupiedSlotsCount() const {
    return static_cast<int>(
        std::count_if(m_slots.begin(), m_slots.end(), [](const DockSlot& s) { return s.IsOccupied(); }));
}

// The three need not be neighbours, and moving or clearing tiles count as well.
bool DockRules::GetHasThreeSameTypeOccupiedSlot() const {
    std::unordered_map<int, int> counts;
    for (const DockSlot& slot : m_slots) {
        if (slot.IsOccupied() && slot.slotCase->Behavior.kind != nullptr &&
            ++counts[slot.slotCase->Behavior.kind->index] >= 3) {
            return true;
        }
    }
    return false;
}

// Returns the tiles themselves, left to right, leaving out those without a kind.
std::vector<DockTile> DockRules::GetOccupiedTileIndices() const {
    std::vector<DockTile> tiles;
    for (const DockSlot& slot : m_slots) {
        if (slot.IsOccupied() && slot.slotCase->Behavior.kind != nullptr) {
            tiles.push_back(slot.slotCase->Behavior);
        }
    }
    return tiles;
}

int DockRules::CountTiles(const DockTile& tile) const {
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [&](const DockSlot& s) {
        return s.IsOccupied() && tile.IsSameType(s.slotCase->Behavior);
    }));
}

// Sliding tiles count as well as those flying in, so packing waits for both.
bool DockRules::HasActiveSlotMotion() const {
    return std::any_of(m_slots.begin(), m_slots.end(), [](const DockSlot& s) {
        return s.IsOccupied() && (s.slotCase->IsMoving || s.slotCase->IsBeingRemoved);
    });
}

} // namespace board
