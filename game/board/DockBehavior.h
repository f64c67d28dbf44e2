// The level's dock: seven slots over the dock rules, timed moves and clears, and the dock's signals.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/DockRules.h"
#include "game/board/PebblorBehavior.h"

class DockBehavior : public eng::Component, public board::DockListener {
public:
    static constexpr int DOCK_SLOT_COUNT = 7;
    static constexpr float SubmitMoveDuration = 0.35f; ///< a flight into a slot
    static constexpr float ShiftMoveDuration = 0.15f;  ///< a slide along the dock
    static constexpr int WarningOccupiedSlots = 6;

    using ElementAddedHandler = std::function<void(PebblorBehavior*)>;
    using MatchCombinedHandler = std::function<void(const std::array<PebblorBehavior*, 3>&)>;

    /// Every dock's added tiles and combined triples; the answer is the id to unsubscribe with.
    static int SubscribeElementAdded(ElementAddedHandler handler);
    static int SubscribeMatchCombined(MatchCombinedHandler handler);
    static void Unsubscribe(int id);

    DockBehavior();

    /// Puts a board tile into the dock. True only when a slot took it; a refused tile is untouched.
    bool SubmitToSlot(PebblorBehavior& tile, bool instant);
    /// Level unload: occupants go back to their pools, temporary slots are dropped.
    void DisposeQuickly();
    /// Game-scene set-up: the level controller's hooks.
    void Init(class LevelController* controller);
    /// The component goes: nothing kept.
    void Unload() { DisposeQuickly(); }
    /// Up to count settled tiles from the right end; they leave the dock (not cleared) and the rest packs left.
    [[nodiscard]] std::vector<PebblorBehavior*> RemoveObjects(int count);
    [[nodiscard]] bool HasActiveSlotMotion() const { return m_rules.HasActiveSlotMotion(); }
    /// No move or clear is running or due.
    [[nodiscard]] bool IsSettled() const { return m_moves.empty() && m_clears.empty(); }
    [[nodiscard]] int GetSlotsAvailable() const { return m_rules.GetSlotsAvailable(); }
    [[nodiscard]] bool IsEmpty() const { return m_rules.IsEmpty(); }
    [[nodiscard]] bool IsFilled() const { return m_rules.IsFilled(); }
    [[nodiscard]] bool GetHasThreeSameTypeOccupiedSlot() const { return m_rules.GetHasThreeSameTypeOccupiedSlot(); }
    /// Dock tiles of the tile's kind.
    [[nodiscard]] int CountTiles(const PebblorBehavior& tile) const;
    /// The finger hint at a world position (the tile that uncovered a fitting tile).
    virtual void ShowFingerAnim(eng::Vec3 worldPosition);
    /// The slots' appear animation at a level start.
    virtual void PlayAppearAnimation();
    virtual void HideSlots();
    /// The long-press marker under the tile's visual child, shown or hidden.
    virtual void ShowOrHideLongPressAnim(PebblorBehavior& tile, bool show);
    /// Where the last finger hint was asked for (none yet: false).
    [[nodiscard]] bool FingerShown(eng::Vec3* where = nullptr) const;

    /// The tiles in the dock, left to right: live tiles with a kind. Never none.
    [[nodiscard]] std::vector<PebblorBehavior*> GetOccupiedTileIndices() const;
    /// Restore mirror: places a tile in a slot, or empties it with none; slots outside 0..6 are ignored.
    void SetSlotOccupant(int slot, PebblorBehavior* tile);

    [[nodiscard]] board::DockRules& Rules() { return m_rules; }
    [[nodiscard]] const board::DockRules& Rules() const { return m_rules; }
    /// Six or more occupied slots: the background pulses.
    [[nodiscard]] bool IsWarning() const { return m_isWarning; }
    /// The dock-clear effect was played by the last completed clear.
    [[nodiscard]] bool ClearEffectPlayed() const { return m_clearEffectPlayed; }

    std::function<void()> onSlotsFilled;              ///< the level controller's loss check
    std::function<void()> onMatchCompleted;           ///< after a cleared triple is gone
    std::function<void(int)> onMovesSettled;          ///< every move and clear has settled
    std::function<int()> boardTileCount;              ///< tiles left on the board; none: 1

    // DockListener
    void OnAssign(int slotIndex, const board::SlotCase& slotCase, bool instant) override;
    void OnAssignFast(int slotIndex, const board::SlotCase& slotCase) override;
    void OnTileCleared(const board::DockTile& tile) override;
    void OnSlotsFilled() override;
    void OnElementAdded(const board::DockTile& tile) override;
    void OnClearStarted(const board::ClearPlan& plan) override;
    void OnMatchCombined(const std::array<board::DockTile, 3>& tiles) override;
    void OnMatchCompleted() override;
    void OnMovesSettled(int occupiedSlots) override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct PendingClear {
        int planId = 0;
        float removeIn = 0.0f;
        float finalIn = -1.0f; ///< when the final animation ends; negative: none
    };

    [[nodiscard]] PebblorBehavior* TileOf(int id) const;
    void AdvanceMoves(float dt);
    void AdvanceClears(float dt);
    void CheckWarningState();
    void CheckShowClearEffect();

    board::DockRules m_rules;
    std::map<int, eng::Ref<PebblorBehavior>> m_tiles; ///< dock tile id -> tile
    int m_nextTileId = 1;
    std::map<int, float> m_moves;                     ///< case id -> seconds left
    std::vector<PendingClear> m_clears;
    std::vector<eng::Ref<PebblorBehavior>> m_restored; ///< left to right, the restore mirror
    bool m_isWarning = false;
    bool m_canShowMatchClear = false;
    bool m_clearEffectPlayed = false;
    bool m_fingerShown = false;
    eng::Vec3 m_fingerAt;

    static inline int s_nextHandlerId = 1;
    static inline std::vector<std::pair<int, ElementAddedHandler>> s_elementAdded;
    static inline std::vector<std::pair<int, MatchCombinedHandler>> s_matchCombined;
};
