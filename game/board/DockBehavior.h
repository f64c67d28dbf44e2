// The level's dock: the slots over the dock rules, timed moves and clears, the tiles' moves and the dock's signals.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/board/DockRules.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/SlotBehavior.h"
#include "game/flow/RandomEffectFunc.h"

namespace kit {
class Pool;
}
namespace eng {
class Node;
}

namespace board {

/// The seven slots are the SlotBehavior nodes under the dock node (made in a row, spaced by the slot size,
/// when there are none). Nodes the dock shows (background, marker, finger, state words, clear effect) are
/// made as hidden children when not set.
class DockBehavior : public eng::Component, public board::DockListener {
public:
    static constexpr int DOCK_SLOT_COUNT = 7;
    static constexpr float SubmitMoveDuration = 0.35f; ///< a flight into a slot
    static constexpr float ShiftMoveDuration = 0.15f;  ///< a slide along the dock
    static constexpr int WarningOccupiedSlots = 6;
    static constexpr float WarningScale = 1.03f;       ///< the background's pulse peak
    static constexpr float WarningStepDuration = 0.8f; ///< each half of the pulse, scaled seconds
    static constexpr float SignalDuration = 2.0f;      ///< finger, state word, clear and gold-tree effects
    static constexpr float StateWordThrottle = 1.0f;   ///< real seconds between two words
    static constexpr float NoWordChance = 0.2f;
    static constexpr float VoiceVolume = 1.1f;
    static constexpr int STATE_WORD_COUNT = 5;

    using Triple = std::array<PebblorBehavior*, 3>;

    /// After each tile is placed into a slot, before the match test of the same submit.
    static inline eng::Event<PebblorBehavior*> ElementAdded;
    /// The three tiles of a triple, once its clear is scheduled.
    static inline eng::Event<const Triple&> MatchCombined;
    /// The in-level page's first-play guide check, asked when the dock settles with five tiles; true: the
    /// guide shows and input stays off until it closes. None while no such page is open.
    static inline std::function<bool()> CheckShowGuide;

    DockBehavior();

    // Authored parts (made in code when left unset).
    eng::Ref<eng::Node> trailTemplate;       ///< pooled, rides on a flying tile
    eng::Ref<eng::Node> slotTemplate;        ///< copied for the extra slot
    eng::Ref<eng::Node> backgroundTran;      ///< the warning pulse scales it
    eng::Ref<eng::Node> stateWordEffObject;  ///< children "lv_1" to "lv_5"
    eng::Ref<eng::Node> stateClearEff;       ///< the dock-clear effect
    eng::Ref<eng::Node> longPressAnim;       ///< the long-press marker
    eng::Ref<eng::Node> fingerAnimEff;       ///< the finger hint
    eng::Ref<eng::Node> goldTreeNode;        ///< parent of the gold-tree all-collected effect
    eng::Ref<eng::Node> mGoldTreeCollectEff; ///< that effect once loaded
    eng::Vec3 defaultContainerPosition;      ///< the dock node's world position at Init
    bool IsGuiding = false;                  ///< the first-play guide shows
    std::function<int()> stateWordChooser;   ///< picks a word 0..4; the dock's weighted picker when none

    /// Puts a board tile into the dock. True only when a slot took it; a refused tile is untouched.
    bool SubmitToSlot(PebblorBehavior& tile, bool instant);
    /// Level unload: occupants go back to their pools, temporary slots are dropped.
    void DisposeQuickly();
    /// Game-scene set-up: the slot order and layout, the level controller's hooks, effects hidden.
    void Init(class LevelController* controller);
    /// The component goes: nothing kept, the trail pool destroyed.
    void Unload();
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

    // Signals.
    /// The finger hint at a world position for 2 s (the tile that uncovered a fitting tile).
    virtual void ShowFingerAnim(eng::Vec3 worldPosition);
    /// Level start: every slot at scale 1, the clear-effect latch and flags reset.
    virtual void PlayAppearAnimation();
    /// Level unload: every slot at scale 0.
    virtual void HideSlots();
    /// The long-press marker under the tile's visual child and shown, or back under the dock and hidden.
    virtual void ShowOrHideLongPressAnim(PebblorBehavior& tile, bool show);
    /// Where the last finger hint was asked for (none yet: false).
    [[nodiscard]] bool FingerShown(eng::Vec3* where = nullptr) const;
    /// The extra-slot power-up: eight slots centred on x = 0 once no temporary slot exists; picking pauses.
    void AddExtraSlot();
    /// The first-play guide: the two rightmost slots' outlines and the warning pulse.
    void ShowOrHideGuide(bool show);
    /// The gold-tree all-collected effect and its voice for 2 s.
    void ShowColletAllGoldTreeEff();
    void SetOverlayPosition();
    void SetDefaultPosition();
    /// The state word (or the dock-clear effect on an empty board) of a clear.
    void PlayEffect();
    void PlayWarning();
    /// Stops the pulse (not while guiding) and puts the background back to scale 1.
    void StopWarning();
    void HideAnimations();

    /// The tiles in the dock, left to right: live tiles with a kind. Never none.
    [[nodiscard]] std::vector<PebblorBehavior*> GetOccupiedTileIndices() const;
    /// Restore mirror: places a tile in a slot, or empties it with none; slots outside 0..6 are ignored.
    void SetSlotOccupant(int slot, PebblorBehavior* tile);

    [[nodiscard]] board::DockRules& Rules() { return m_rules; }
    [[nodiscard]] const board::DockRules& Rules() const { return m_rules; }
    /// The slot components in the rules' order, left to right.
    [[nodiscard]] const std::vector<eng::Ref<SlotBehavior>>& Slots() const { return m_slots; }
    [[nodiscard]] SlotBehavior* SlotAt(int index) const;
    /// The warning pulse runs (six or more occupied slots, or the guide).
    [[nodiscard]] bool IsWarning() const { return m_pulse.running; }
    /// The dock-clear effect was played by the last completed clear.
    [[nodiscard]] bool ClearEffectPlayed() const { return m_clearEffectPlayed; }
    [[nodiscard]] bool IsClearAniming() const { return m_isClearAniming; }
    /// The trail riding on the tile's flight, or none.
    [[nodiscard]] eng::Node* TrailOf(const PebblorBehavior& tile) const;

    eng::Event<> SlotsFilled;        ///< no room for the next tile (the level controller's loss check)
    eng::Event<> MatchCompleted;     ///< a cleared triple is gone and the dock packed (the win test)
    eng::Event<int> MovesSettled;    ///< every move and clear has settled: the occupied slots
    std::function<int()> boardTileCount; ///< tiles left on the board; none: 1

    /// Whether a submit of the tile would find a slot (a refused one reports the full dock instead).
    [[nodiscard]] bool CanTake(const PebblorBehavior& tile) const;

    // DockListener
    void OnAssign(int slotIndex, const board::SlotCase& slotCase, bool instant) override;
    void OnAssignFast(int slotIndex, const board::SlotCase& slotCase) override;
    void OnTempSlotsAdded(int firstIndex) override;
    void OnSlotRemoved(int index) override;
    void OnTileCleared(const board::DockTile& tile) override;
    void OnSlotsFilled() override;
    void OnElementAdded(const board::DockTile& tile) override;
    void OnClearStarted(const board::ClearPlan& plan) override;
    void OnMatchCombined(const std::array<board::DockTile, 3>& tiles) override;
    void OnMatchCompleted() override;
    void OnMovesSettled(int occupiedSlots) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct PendingClear {
        int planId = 0;
        float removeIn = 0.0f;
        float effectIn = 0.0f;
        float finalIn = -1.0f; ///< when the final animation ends; negative: none
        int firstTileId = -1;  ///< the last triple's spinning tile
    };
    struct Move {
        float left = 0.0f;  ///< scaled seconds
        int sortOrder = -1; ///< the draw order a landed flight takes
        int tileId = -1;
        bool submit = false; ///< a flight in (else a slide)
    };
    struct Pulse {
        bool running = false;
        bool up = true;
        float elapsed = 0.0f;
        eng::Vec3 from = eng::Vec3::One();
    };

    [[nodiscard]] PebblorBehavior* TileOf(int id) const;
    /// The rules read the board's count when a clear starts, not when its tiles were submitted.
    void RefreshRestTileCount();
    void AdvanceMoves(float dt);
    /// A move aimed where the slot was when it began (the slot may have moved since): the tile ends on it.
    void SnapToSlot(int caseId, int tileId);
    void AdvanceClears(float dt);
    void StartClearAnimations(const board::ClearPlan& plan);
    void EndFinalAnimation(const PendingClear& clear);
    void CheckWarningState();
    void AdvanceWarning(float dt);
    void CheckShowClearEffect();
    void PlayClearSpineEffect();
    void PlayStateAnim(const std::string& name);

    // Slots and trails (DockBehaviorSlots.cpp).
    void BuildSlots();
    void LayOutBuiltSlots();
    void SpawnExtraSlot();
    void AttachTrail(int tileId, PebblorBehavior& tile);
    void ReleaseTrail(int tileId);
    [[nodiscard]] kit::Pool* TrailPool();
    void DestroyTrailPool();
    void EnsureParts();

    board::DockRules m_rules;
    std::vector<eng::Ref<SlotBehavior>> m_slots;      ///< index-aligned with the rules' slots
    bool m_builtSlots = false;                        ///< the seven slots were made here, not authored
    std::map<int, eng::Ref<PebblorBehavior>> m_tiles; ///< dock tile id -> tile
    std::map<int, eng::Ref<eng::Node>> m_trails;      ///< dock tile id -> its flight's trail
    std::string m_trailPoolName;                   ///< looked up on use: pools may be reset under us
    std::unique_ptr<eng::Node> m_ownTrailTemplate; ///< the bare trail made when none is authored
    int m_nextTileId = 1;
    std::map<int, Move> m_moves; ///< case id -> its move
    std::vector<PendingClear> m_clears;
    std::vector<eng::Ref<PebblorBehavior>> m_restored; ///< left to right, the restore mirror
    Pulse m_pulse;
    bool m_extraSlotPending = false;
    bool m_canShowMatchClear = false;
    bool m_clearEffectPlayed = false;
    bool m_isClearAniming = false;
    bool m_fingerShown = false;
    eng::Vec3 m_fingerAt;
    double m_lastPlayTime = -1.0e9; ///< real seconds of the last state-word draw that passed the throttle
    eng::OrderedMap<std::string, eng::Ref<eng::Node>> m_stateWordEffDic;
    flow::RandomEffectFunc m_stateWordPicker; ///< this dock's word choice, kept for its life
    eng::Tween m_stateAnimDelayTween;
    eng::Tween m_fingerHide;
    eng::Tween m_clearEffectEnd;
    eng::Tween m_goldTreeHide;

};

} // namespace board
