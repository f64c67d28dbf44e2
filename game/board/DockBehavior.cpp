// The dock component: tiles into the rules, their moves and clears timed on the scaled clock, events out.
#include "game/board/DockBehavior.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/LevelController.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"
#include "kit/audio/AudioController.h"
#include "kit/pool/PoolManager.h"

using flow::GameController;

using app::EventNameDef;
using app::RecoverLevelData;

namespace board {

DockBehavior::DockBehavior() : m_restored(DOCK_SLOT_COUNT) {
    // From here on the rules report back through the On... methods below, which turn tile ids into
    // components.
    m_rules.SetListener(this);
}

void DockBehavior::Awake() {
    EnsureParts();
    BuildSlots();
}

bool DockBehavior::SubmitToSlot(PebblorBehavior& tile, bool instant) {
    if (tile.tileData == nullptr) {
        return false;
    }
    // The rules know tiles only by number. The entry must exist before the submit, because
    // callbacks made during it look the tile up by id.
    const int id = m_nextTileId++;
    m_tiles[id] = &tile;
    RefreshRestTileCount();
    if (!m_rules.SubmitToSlot({id, tile.tileData.get()}, instant)) {
        // A refused tile leaves no trace but a used-up id.
        m_tiles.erase(id);
        return false;
    }
    // A report of a full dock may have unloaded the level meanwhile.
    if (m_tiles.contains(id)) {
        AttachTrail(id, tile);
    }
    return true;
}

bool DockBehavior::CanTake(const PebblorBehavior& tile) const {
    // Only a question, so the tile gets the placeholder id -1 and no entry in m_tiles.
    return tile.tileData != nullptr && m_rules.CanSubmit({-1, tile.tileData.get()});
}

void DockBehavior::DisposeQuickly() {
    // Running timers go first, so no later update reports the end of a move or clear that the
    // emptied rules no longer know.
    m_moves.clear();
    m_clears.clear();
    m_rules.DisposeQuickly();
    // Walks a copy of the map, so that ReleaseTrail is free to change m_trails during the loop.
    for (const auto& [id, trail] : std::map<int, eng::Ref<eng::Node>>(m_trails)) {
        ReleaseTrail(id);
    }
    m_tiles.clear();
    StopWarning();
}

void DockBehavior::Init(LevelController* /*controller*/) {
    BuildSlots();
    LayOutBuiltSlots();
    if (eng::Node* n = node()) {
        defaultContainerPosition = n->transform().position();
    }
    HideAnimations();
    StopWarning();
    // Announced last, once the slots are built and laid out and the resting position is stored.
    LevelController::AttachDock(this);
}

void DockBehavior::Unload() {
    // Trails are released before their pool is destroyed.
    DisposeQuickly();
    DestroyTrailPool();
}

std::vector<PebblorBehavior*> DockBehavior::RemoveObjects(int count) {
    std::vector<PebblorBehavior*> removed;
    // The rules choose which tiles leave. Each component is looked up before its id is erased, and
    // one that no longer exists is left out, so the result can be shorter than what the rules
    // removed.
    for (const board::DockTile& tile : m_rules.RemoveObjects(count)) {
        if (PebblorBehavior* t = TileOf(tile.id)) {
            removed.push_back(t);
        }
        ReleaseTrail(tile.id);
        m_tiles.erase(tile.id);
    }
    return removed;
}

int DockBehavior::CountTiles(const PebblorBehavior& tile) const {
    return tile.tileData == nullptr ? 0 : m_rules.CountTiles({-1, tile.tileData.get()});
}

std::vector<PebblorBehavior*> DockBehavior::GetOccupiedTileIndices() const {
    std::vector<PebblorBehavior*> tiles;
    for (const board::DockTile& occupant : m_rules.GetOccupiedTileIndices()) {
        PebblorBehavior* tile = TileOf(occupant.id);
        if (tile != nullptr && tile->tileData != nullptr) {
            tiles.push_back(tile);
        }
    }
    // Occupants set through SetSlotOccupant live outside the rules and are appended after the
    // rules' own tiles.
    for (const eng::Ref<PebblorBehavior>& slot : m_restored) {
        PebblorBehavior* tile = slot.Get();
        if (tile != nullptr && tile->tileData != nullptr) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

void DockBehavior::SetSlotOccupant(int slot, PebblorBehavior* tile) {
    if (slot >= 0 && slot < DOCK_SLOT_COUNT) {
        // Passing null empties the place; an index outside the dock is ignored.
        m_restored[static_cast<std::size_t>(slot)] = tile;
    }
}

SlotBehavior* DockBehavior::SlotAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(index)].Get()
                                                                  : nullptr;
}

PebblorBehavior* DockBehavior::TileOf(int id) const {
    const auto it = m_tiles.find(id);
    return it == m_tiles.end() ? nullptr : it->second.Get();
}

void DockBehavior::OnAssign(int slotIndex, const board::SlotCase& slotCase, bool instant) {
    const SlotBehavior* slot = SlotAt(slotIndex);
    // Without a slot component the order follows from the index: slot 0 gives 10, slot 3 gives 25.
    const int order = slot != nullptr ? slot->spriteSortOrder : 5 * slotIndex + 10;
    // An instant case settles on the next update; a re-aimed flight starts over.
    m_moves[slotCase.caseId] = {instant ? 0.0f : SubmitMoveDuration, order, slotCase.Behavior.id, true};
    GameController::RecordLastPlayTime(false);
    PebblorBehavior* tile = TileOf(slotCase.Behavior.id);
    // The timer above is already set, so the rules still hear that the move ended even when there
    // is nothing to animate.
    if (tile == nullptr || slot == nullptr || tile->node() == nullptr) {
        return;
    }
    if (instant) {
        tile->node()->transform().SetPosition(slot->AnchorPosition());
    } else if (slot->isTemp) {
        tile->SubmitMove(slot->AnchorPosition(), slot->Scale, nullptr); // a fixed point: temporary slots go
    } else {
        tile->SubmitMove(slot->Anchor(), slot->Scale, nullptr);
    }
}

void DockBehavior::OnAssignFast(int slotIndex, const board::SlotCase& slotCase) {
    const SlotBehavior* slot = SlotAt(slotIndex);
    // The -1 is never applied: submit is false, so AdvanceMoves skips the sorting order, which a
    // slide takes at once below instead of on landing.
    m_moves[slotCase.caseId] = {ShiftMoveDuration, -1, slotCase.Behavior.id, false};
    if (PebblorBehavior* tile = TileOf(slotCase.Behavior.id)) {
        tile->SetSortingOrder(slot != nullptr ? slot->spriteSortOrder : 5 * slotIndex + 10);
        if (slot != nullptr) {
            tile->DockShuffleMove(slot->Anchor(), nullptr);
        }
    }
}

void DockBehavior::OnTileCleared(const board::DockTile& tile) {
    // The trail and the component are dealt with before the id is erased, since TileOf finds
    // nothing afterwards.
    ReleaseTrail(tile.id);
    if (PebblorBehavior* t = TileOf(tile.id)) {
        t->Clear();
    }
    m_tiles.erase(tile.id);
}

void DockBehavior::OnSlotsFilled() {
    SlotsFilled.Invoke();
}

void DockBehavior::OnElementAdded(const board::DockTile& tile) {
    ElementAdded.Invoke(TileOf(tile.id));
}

void DockBehavior::OnClearStarted(const board::ClearPlan& plan) {
    PendingClear pending;
    pending.planId = plan.id;
    pending.removeIn = plan.removeDelay;
    pending.effectIn = plan.effectDelay;
    // A negative finalIn means there is no final spin to end. For the last triple the first tile's
    // delay is the length of that spin.
    pending.finalIn = plan.isFinal ? plan.tileDelays[0] : -1.0f;
    pending.firstTileId = plan.tiles[0].id;
    m_clears.push_back(pending);
    StartClearAnimations(plan);
}

void DockBehavior::StartClearAnimations(const board::ClearPlan& plan) {
    // An ordinary clear sounds at once and each tile waits out its own delay. The final one stays
    // silent here, and its sound comes from EndFinalAnimation.
    if (!plan.isFinal) {
        kit::AudioController::PlaySound(kit::AudioController::Sounds().mj_clear, 1.0f, 1.0f);
        for (std::size_t k = 0; k < plan.tiles.size(); ++k) {
            if (PebblorBehavior* tile = TileOf(plan.tiles[k].id)) {
                tile->MatchAnimation(plan.tileDelays[k]);
            }
        }
        return;
    }
    // The last triple: the first tile spins while the others gather on it. The dock's timer ends the spin.
    PebblorBehavior* first = TileOf(plan.tiles[0].id);
    // Read once before any animation starts, so both gathering tiles aim at the same fixed point.
    const eng::Vec3 gatherAt =
        first != nullptr && first->node() != nullptr ? first->node()->transform().position() : eng::Vec3{};
    if (first != nullptr) {
        first->FinalMatchAnimation(plan.tileDelays[0], nullptr);
    }
    for (std::size_t k = 1; k < plan.tiles.size(); ++k) {
        if (PebblorBehavior* tile = TileOf(plan.tiles[k].id)) {
            tile->MatchAnimation(plan.tileDelays[k]);
            tile->FinalMatchMoveAnimation(gatherAt);
        }
    }
}

void DockBehavior::EndFinalAnimation(const PendingClear& clear) {
    // The rules are told first. The first tile then plays its match animation without delay,
    // because the spin has already used up its waiting time.
    m_rules.FinalAnimationDone();
    if (PebblorBehavior* first = TileOf(clear.firstTileId)) {
        first->MatchAnimation(0.0f);
    }
    kit::AudioController::PlaySound(kit::AudioController::Sounds().mj_clear, 1.0f, 1.0f);
}

void DockBehavior::OnMatchCombined(const std::array<board::DockTile, 3>& tiles) {
    // A member is null when its component is already gone, so receivers of the event have to allow
    // for that.
    const Triple triple{TileOf(tiles[0].id), TileOf(tiles[1].id), TileOf(tiles[2].id)};
    MatchCombined.Invoke(triple);
}

void DockBehavior::OnMatchCompleted() {
    eng::Ref<DockBehavior> self(this); // the win test may unload the level or the scene
    MatchCompleted.Invoke();
    // The reference reads null once the component is destroyed, and no member may be touched after
    // that.
    if (self.Get() == nullptr) {
        return;
    }
    CheckShowClearEffect();
    RecoverLevelData::SaveCurrentLevelData();
}

void DockBehavior::OnMovesSettled(int occupiedSlots) {
    eng::Ref<DockBehavior> self(this);
    MovesSettled.Invoke(occupiedSlots);
    if (self.Get() == nullptr) {
        return;
    }
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::SubmitOver));
    RecoverLevelData::SaveCurrentLevelData();
    // The guide check runs only when the moves settle with exactly 5 slots taken and a check has
    // been supplied.
    if (occupiedSlots != 5 || !CheckShowGuide) {
        return;
    }
    // The check is a supplied callback; a standard exception from it is logged here so that it
    // cannot break the dock's update.
    try {
        if (CheckShowGuide()) {
            RaycastController::Disable(); // until the guide closes
        }
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("dock: the first-play guide check failed: ") + e.what());
    }
}

// Moves run before clears, so a clear started by a landing already loses this frame's time. A
// requested extra slot waits until the rules report no added depth.
void DockBehavior::Update() {
    const float dt = eng::Time::deltaTime();
    AdvanceMoves(dt);
    AdvanceClears(dt);
    if (m_extraSlotPending && m_rules.AddedDepth() == 0) {
        SpawnExtraSlot();
    }
    AdvanceWarning(dt);
}

void DockBehavior::AdvanceMoves(float dt) {
    // Ended cases are collected first, because telling the rules about one can add or re-aim
    // entries in m_moves while the map is being walked.
    std::vector<int> ended;
    for (auto& [caseId, move] : m_moves) {
        move.left -= dt;
        if (move.left <= 0.0f) {
            ended.push_back(caseId);
        }
    }
    for (int caseId : ended) {
        // An earlier end may have re-aimed this case.
        const auto it = m_moves.find(caseId);
        if (it == m_moves.end() || it->second.left > 0.0f) {
            continue;
        }
        const Move move = it->second;
        // Copied and erased before the rules are told. If they assign the same case again, the new
        // entry survives.
        m_moves.erase(it);
        // The timer and not the animation decides the end, so the tile is put exactly on its slot
        // whatever the animation has reached.
        SnapToSlot(caseId, move.tileId);
        if (move.submit) {
            ReleaseTrail(move.tileId);
            // Before the rules hear of it: a slide they start gives its own order.
            if (PebblorBehavior* tile = TileOf(move.tileId)) {
                tile->SetSortingOrder(move.sortOrder);
            }
        }
        RefreshRestTileCount(); // a landed third tile may start the level's last clear
        m_rules.OnMoveEnded(caseId);
    }
}

void DockBehavior::SnapToSlot(int caseId, int tileId) {
    const std::vector<board::DockSlot>& slots = m_rules.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Searched by case id, because the case may sit in another slot than when its move began.
        // If no slot holds it, the tile stays where it is.
        if (slots[i].IsOccupied() && slots[i].slotCase->caseId == caseId) {
            PebblorBehavior* tile = TileOf(tileId);
            const SlotBehavior* slot = SlotAt(static_cast<int>(i));
            if (tile != nullptr && slot != nullptr && tile->node() != nullptr) {
                tile->node()->transform().SetPosition(slot->AnchorPosition());
            }
            return;
        }
    }
}

void DockBehavior::AdvanceClears(float dt) {
    std::vector<PendingClear> finals;
    int effects = 0;
    std::vector<int> due;
    for (PendingClear& c : m_clears) {
        if (c.finalIn >= 0.0f) {
            c.finalIn -= dt;
            // The negative value left behind doubles as the "done" mark. With 0.02 left and frames
            // of 0.016 it goes to 0.004, then to -0.012, and fires once; a timer landing exactly
            // on 0 fires a frame later.
            if (c.finalIn < 0.0f) {
                finals.push_back(c);
            }
        }
        if (c.effectIn >= 0.0f) {
            c.effectIn -= dt;
            if (c.effectIn <= 0.0f) {
                // This test accepts 0, and a timer left at 0 would pass the check above again next
                // frame, so the mark is set by hand to play the effect once.
                c.effectIn = -1.0f;
                ++effects;
            }
        }
        c.removeIn -= dt;
        if (c.removeIn <= 0.0f) {
            due.push_back(c.planId);
        }
    }
    // Finished clears leave the list before the rules are told, since CompleteClear may start new
    // ones that are appended to it. finals holds copies and is not affected.
    std::erase_if(m_clears,
                  [&](const PendingClear& c) { return std::find(due.begin(), due.end(), c.planId) != due.end(); });
    // On a long frame all three stages can fall due together. The spin is ended first, while the
    // first tile can still be looked up; completing a clear may erase its tiles.
    for (const PendingClear& c : finals) {
        EndFinalAnimation(c);
    }
    for (int i = 0; i < effects; ++i) {
        PlayEffect();
    }
    for (int planId : due) {
        m_rules.CompleteClear(planId);
    }
}

void DockBehavior::RefreshRestTileCount() {
    // Without a supplied counter the rules are told 1, so the board never looks empty to them.
    m_rules.SetRestTileCount(boardTileCount ? boardTileCount() : 1);
}

void DockBehavior::LateUpdate() {
    // Refreshed again because the number of tiles on the board may have changed since the last
    // submit or landing.
    RefreshRestTileCount();
    m_rules.LateUpdate(eng::Time::frameCount());
    CheckWarningState();
}

// Unlike DisposeQuickly this only drops the records and calls neither the rules nor the tiles,
// which may be going away too. The tweens are killed so that none of them acts on the component
// after its end.
void DockBehavior::OnDestroy() {
    m_moves.clear();
    m_clears.clear();
    m_tiles.clear();
    m_trails.clear();
    DestroyTrailPool();
    m_stateAnimDelayTween.Kill();
    m_fingerHide.Kill();
    m_clearEffectEnd.Kill();
    m_goldTreeHide.Kill();
}

} // namespace board
