// The dock component: tiles into the rules, moves and clears timed on the scaled clock, signals out.
#include "game/board/DockBehavior.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/board/LevelController.h"

int DockBehavior::SubscribeElementAdded(ElementAddedHandler handler) {
    s_elementAdded.emplace_back(s_nextHandlerId, std::move(handler));
    return s_nextHandlerId++;
}

int DockBehavior::SubscribeMatchCombined(MatchCombinedHandler handler) {
    s_matchCombined.emplace_back(s_nextHandlerId, std::move(handler));
    return s_nextHandlerId++;
}

void DockBehavior::Unsubscribe(int id) {
    std::erase_if(s_elementAdded, [id](const auto& h) { return h.first == id; });
    std::erase_if(s_matchCombined, [id](const auto& h) { return h.first == id; });
}

DockBehavior::DockBehavior() : m_restored(DOCK_SLOT_COUNT) { m_rules.SetListener(this); }

bool DockBehavior::SubmitToSlot(PebblorBehavior& tile, bool instant) {
    if (tile.tileData == nullptr) {
        return false;
    }
    const int id = m_nextTileId++;
    m_tiles[id] = &tile;
    m_rules.SetRestTileCount(boardTileCount ? boardTileCount() : 1);
    if (!m_rules.SubmitToSlot({id, tile.tileData.get()}, instant)) {
        m_tiles.erase(id);
        return false;
    }
    tile.SetSortingOrder(PebblorBehavior::FlightSortingOrder);
    return true;
}

void DockBehavior::DisposeQuickly() {
    m_moves.clear();
    m_clears.clear();
    m_rules.DisposeQuickly();
    m_tiles.clear();
    m_isWarning = false;
}

void DockBehavior::Init(LevelController* /*controller*/) {
    LevelController::AttachDock(this);
}

std::vector<PebblorBehavior*> DockBehavior::RemoveObjects(int count) {
    std::vector<PebblorBehavior*> removed;
    for (const board::DockTile& tile : m_rules.RemoveObjects(count)) {
        if (PebblorBehavior* t = TileOf(tile.id)) {
            removed.push_back(t);
        }
        m_tiles.erase(tile.id);
    }
    return removed;
}

int DockBehavior::CountTiles(const PebblorBehavior& tile) const {
    return tile.tileData == nullptr ? 0 : m_rules.CountTiles({-1, tile.tileData.get()});
}

void DockBehavior::ShowFingerAnim(eng::Vec3 worldPosition) {
    m_fingerShown = true;
    m_fingerAt = worldPosition;
}

bool DockBehavior::FingerShown(eng::Vec3* where) const {
    if (where != nullptr) {
        *where = m_fingerAt;
    }
    return m_fingerShown;
}

void DockBehavior::PlayAppearAnimation() {}
void DockBehavior::HideSlots() {}
void DockBehavior::ShowOrHideLongPressAnim(PebblorBehavior& /*tile*/, bool /*show*/) {}

std::vector<PebblorBehavior*> DockBehavior::GetOccupiedTileIndices() const {
    std::vector<PebblorBehavior*> tiles;
    for (const board::DockTile& occupant : m_rules.GetOccupiedTileIndices()) {
        PebblorBehavior* tile = TileOf(occupant.id);
        if (tile != nullptr && tile->tileData != nullptr) {
            tiles.push_back(tile);
        }
    }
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
        m_restored[static_cast<std::size_t>(slot)] = tile;
    }
}

PebblorBehavior* DockBehavior::TileOf(int id) const {
    const auto it = m_tiles.find(id);
    return it == m_tiles.end() ? nullptr : it->second.Get();
}

void DockBehavior::OnAssign(int slotIndex, const board::SlotCase& slotCase, bool instant) {
    // An instant case settles on the next update; a re-aimed flight starts over.
    m_moves[slotCase.caseId] = instant ? 0.0f : SubmitMoveDuration;
    if (PebblorBehavior* tile = TileOf(slotCase.Behavior.id)) {
        tile->SetSortingOrder(5 * slotIndex + 10);
    }
}

void DockBehavior::OnAssignFast(int slotIndex, const board::SlotCase& slotCase) {
    m_moves[slotCase.caseId] = ShiftMoveDuration;
    if (PebblorBehavior* tile = TileOf(slotCase.Behavior.id)) {
        tile->SetSortingOrder(5 * slotIndex + 10);
    }
}

void DockBehavior::OnTileCleared(const board::DockTile& tile) {
    if (PebblorBehavior* t = TileOf(tile.id)) {
        t->Clear();
    }
    m_tiles.erase(tile.id);
}

void DockBehavior::OnSlotsFilled() {
    if (onSlotsFilled) {
        onSlotsFilled();
    }
}

void DockBehavior::OnElementAdded(const board::DockTile& tile) {
    PebblorBehavior* t = TileOf(tile.id);
    const auto handlers = s_elementAdded; // a handler may unsubscribe
    for (const auto& [id, handler] : handlers) {
        handler(t);
    }
}

void DockBehavior::OnClearStarted(const board::ClearPlan& plan) {
    PendingClear pending;
    pending.planId = plan.id;
    pending.removeIn = plan.removeDelay;
    pending.finalIn = plan.isFinal ? plan.tileDelays[0] : -1.0f;
    m_clears.push_back(pending);
}

void DockBehavior::OnMatchCombined(const std::array<board::DockTile, 3>& tiles) {
    const std::array<PebblorBehavior*, 3> triple{TileOf(tiles[0].id), TileOf(tiles[1].id), TileOf(tiles[2].id)};
    const auto handlers = s_matchCombined;
    for (const auto& [id, handler] : handlers) {
        handler(triple);
    }
}

void DockBehavior::OnMatchCompleted() {
    CheckShowClearEffect();
    if (onMatchCompleted) {
        onMatchCompleted();
    }
}

void DockBehavior::OnMovesSettled(int occupiedSlots) {
    if (onMovesSettled) {
        onMovesSettled(occupiedSlots);
    }
}

void DockBehavior::Update() {
    const float dt = eng::Time::deltaTime();
    AdvanceMoves(dt);
    AdvanceClears(dt);
}

void DockBehavior::AdvanceMoves(float dt) {
    std::vector<int> ended;
    for (auto& [caseId, left] : m_moves) {
        left -= dt;
        if (left <= 0.0f) {
            ended.push_back(caseId);
        }
    }
    for (int caseId : ended) {
        // An earlier end may have re-aimed this case.
        const auto it = m_moves.find(caseId);
        if (it != m_moves.end() && it->second <= 0.0f) {
            m_moves.erase(it);
            m_rules.OnMoveEnded(caseId);
        }
    }
}

void DockBehavior::AdvanceClears(float dt) {
    std::vector<int> due;
    for (PendingClear& c : m_clears) {
        if (c.finalIn >= 0.0f) {
            c.finalIn -= dt;
            if (c.finalIn < 0.0f) {
                m_rules.FinalAnimationDone();
            }
        }
        c.removeIn -= dt;
        if (c.removeIn <= 0.0f) {
            due.push_back(c.planId);
        }
    }
    std::erase_if(m_clears, [&](const PendingClear& c) {
        return std::find(due.begin(), due.end(), c.planId) != due.end();
    });
    for (int planId : due) {
        m_rules.CompleteClear(planId);
    }
}

void DockBehavior::LateUpdate() {
    m_rules.LateUpdate(eng::Time::frameCount());
    CheckWarningState();
}

void DockBehavior::CheckWarningState() {
    m_isWarning = m_rules.GetOccupiedSlotsCount() >= WarningOccupiedSlots;
}

void DockBehavior::CheckShowClearEffect() {
    m_clearEffectPlayed = false;
    if (!m_rules.IsEmpty()) {
        m_canShowMatchClear = true;
    }
    const bool boardHasTiles = boardTileCount ? boardTileCount() > 0 : true;
    if (m_rules.IsEmpty() && boardHasTiles && m_canShowMatchClear) {
        m_clearEffectPlayed = true;
        m_canShowMatchClear = false;
    }
}

void DockBehavior::OnDestroy() {
    m_moves.clear();
    m_clears.clear();
    m_tiles.clear();
}
