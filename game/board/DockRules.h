// The dock's rules as a model: where a tile goes, when three clear, temporary slots, the loss test, take-backs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/Fwd.h"

namespace board {

/// What a slot holds: a tile, by the caller's id, and its kind.
struct DockTile {
    int id = -1;
    const TileData* kind = nullptr;

    [[nodiscard]] bool IsSameType(const DockTile& other) const { return kind != nullptr && other.kind == kind; }
    /// The kind's element id (index * (collectionID + 1)); 0 without a kind.
    [[nodiscard]] int UniqueElementID() const;
    bool operator==(const DockTile& other) const { return id == other.id && kind == other.kind; }
};

enum class DockMoveType : int { Submit = 0, Shift = 1 };

/// The occupant record of a slot.
struct SlotCase {
    int caseId = 0;
    DockTile Behavior;
    bool IsMoving = false;       ///< still moving into its slot
    bool IsBeingRemoved = false; ///< part of a clearing triple
    DockMoveType MoveType = DockMoveType::Submit;
};

struct DockSlot {
    std::optional<SlotCase> slotCase;
    bool isTemp = false;
    [[nodiscard]] bool IsOccupied() const { return slotCase.has_value(); }
};

/// One started clear and its timing, seconds from its start on the scaled clock.
struct ClearPlan {
    int id = 0;
    std::array<DockTile, 3> tiles; ///< in slot order
    bool isFinal = false;          ///< the last triple of the level: the gathering animation
    float extraDelay = 0.0f;       ///< 0, or FinalAnimDuration for the last triple
    float effectDelay = 0.0f;      ///< when the state word plays
    float removeDelay = 0.0f;      ///< when CompleteClear is due
    /// Normal clear: each tile's MatchAnimation delay. Last triple: the first tile's FinalMatchAnimation
    /// duration, then the other two MatchAnimation delays before they gather on the first.
    std::array<float, 3> tileDelays{};
};

/// What the dock component does for the rules: moves, slots, signals and the level controller's calls.
class DockListener {
public:
    virtual ~DockListener() = default;
    /// A case flies in to (or is re-aimed at) the slot; instant places it at once.
    virtual void OnAssign(int slotIndex, const SlotCase& slotCase, bool instant) {}
    /// A case slides along the dock to the slot.
    virtual void OnAssignFast(int slotIndex, const SlotCase& slotCase) {}
    /// Three temporary slots were appended from firstIndex, continuing the last two slots' spacing.
    virtual void OnTempSlotsAdded(int firstIndex) {}
    /// The slot at index was removed from the list (its node goes).
    virtual void OnSlotRemoved(int index) {}
    /// The tile leaves the game (returned to its pool).
    virtual void OnTileCleared(const DockTile& tile) {}
    virtual void OnSlotsFilled() {}
    virtual void OnElementAdded(const DockTile& tile) {}
    /// Plays the clear and schedules the state word at effectDelay and CompleteClear at removeDelay.
    virtual void OnClearStarted(const ClearPlan& plan) {}
    virtual void OnMatchCombined(const std::array<DockTile, 3>& tiles) {}
    /// After a cleared triple is gone and the dock packed: the level controller, the clear effect, the snapshot.
    virtual void OnMatchCompleted() {}
    /// Every move and clear has settled: SubmitOver, the snapshot, the first-play guide check.
    virtual void OnMovesSettled(int occupiedSlots) {}
};

class DockRules {
public:
    static constexpr int AUTHORED_SLOT_COUNT = 7;
    static constexpr float RemoveDelayBase = 0.4f;
    static constexpr float EffectDelayBase = 0.2f;
    static constexpr float MatchAnimStagger = 0.1f;
    static constexpr float FinalAnimDuration = 0.45f;
    static constexpr float FinalMatchStagger = 0.05f;
    static constexpr int RECHECK_FRAMES = 15;

    explicit DockRules(int slotCount = AUTHORED_SLOT_COUNT);

    /// The authored slots' order, left to right, from their world x: a strict order by x, slots at the
    /// same x keeping their authored order.
    [[nodiscard]] static std::vector<int> SlotOrderByX(const std::vector<float>& worldX);

    void SetListener(DockListener* listener) { m_listener = listener; }
    /// Board tiles not yet submitted; the last triple of a level gets the final animation when it is 0.
    void SetRestTileCount(int restTileCount) { m_restTileCount = restTileCount; }

    /// Puts a tile into the dock; no room reports a full dock, places nothing and answers false.
    bool SubmitToSlot(const DockTile& element, bool instant);
    [[nodiscard]] int CalculateIndexSlots(const DockTile& element) const;
    /// Whether SubmitToSlot would place the element (else it reports a full dock and places nothing).
    [[nodiscard]] bool CanSubmit(const DockTile& element) const;
    /// The leftmost triple; with remove it starts clearing. Only for a dock whose first slot is occupied.
    bool CheckDockMatch(bool remove);
    /// CheckDockMatch unless the dock is empty.
    bool CheckMatch(bool remove) { return !IsEmpty() && CheckDockMatch(remove); }
    /// A case's move ended: the landed third tile starts its triple, a settled dock is packed.
    void OnMoveEnded(int caseId);
    /// The removal step of a clear (removeDelay after its start); unknown ids are ignored.
    void CompleteClear(int planId);
    /// The first tile's final animation ended.
    void FinalAnimationDone() { m_isFinalAniming = false; }
    /// Late in every frame: every RECHECK_FRAMES frames, a full dock without a triple is reported.
    void LateUpdate(std::int64_t frameCount);

    [[nodiscard]] std::vector<DockTile> RemoveObjects(int count);
    [[nodiscard]] std::optional<DockTile> RemoveLastPicked();
    void DisableRevert() { m_lastPickedObject.reset(); }
    /// Appends the extra slot; refused (false) while temporary slots exist.
    bool AddExtraSlot();
    /// Level unload: every occupant cleared, the temporary slots removed.
    void DisposeQuickly();

    [[nodiscard]] bool IsEmpty() const { return !m_slots.front().IsOccupied(); }
    [[nodiscard]] bool IsFilled() const { return m_slots.back().IsOccupied(); }
    [[nodiscard]] std::optional<std::vector<DockTile>> GetHintSlots() const;
    [[nodiscard]] int GetSlotsAvailable() const;
    [[nodiscard]] int GetOccupiedSlotsCount() const;
    [[nodiscard]] bool GetHasThreeSameTypeOccupiedSlot() const;
    [[nodiscard]] std::vector<DockTile> GetOccupiedTileIndices() const;
    [[nodiscard]] int CountTiles(const DockTile& tile) const;
    [[nodiscard]] bool HasActiveSlotMotion() const;
    [[nodiscard]] const std::optional<DockTile>& LastPickedObject() const { return m_lastPickedObject; }
    [[nodiscard]] int AddedDepth() const { return m_addedDepth; }
    [[nodiscard]] bool IsFinalAniming() const { return m_isFinalAniming; }
    [[nodiscard]] const std::vector<DockSlot>& Slots() const { return m_slots; }

private:
    void Assign(int index, SlotCase slotCase, bool instant);
    void AssingFast(int index, SlotCase slotCase);
    /// A carried case re-aims when still flying in, else slides.
    void Move(int index, SlotCase slotCase);
    void Insert(SlotCase slotCase, int index, bool instant);
    void ShiftAllLeft();
    void RemoveMatch(const std::array<int, 3>& slotIndices);
    void RemoveLastSlots(int count);
    [[nodiscard]] SlotCase* FindCase(int caseId);
    [[nodiscard]] bool CanInsertAt(int index) const;
    void EmptySlot(int index) { m_slots[static_cast<size_t>(index)].slotCase.reset(); }

    std::vector<DockSlot> m_slots;
    std::optional<DockTile> m_lastPickedObject;
    int m_addedDepth = 0;
    bool m_isFinalAniming = false;
    int m_restTileCount = 1;
    int m_nextCaseId = 1;
    int m_nextPlanId = 1;
    std::vector<std::pair<int, std::array<int, 3>>> m_clearing; ///< plan id -> case ids
    DockListener m_silent;
    DockListener* m_listener = &m_silent;
};

} // namespace board
