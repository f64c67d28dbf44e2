// The headless player's loop over the board model and the dock rules.
#include "game/board/LevelBot.h"

#include "engine/core/Random.h"
#include "game/board/BoardTile.h"
#include "game/board/DockRules.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileData.h"
#include "game/board/TileGameData.h"

#include <map>
#include <sstream>

namespace board {

namespace {

/// Counts cleared tiles and keeps the clears to complete.
class BotListener : public DockListener {
public:
    void OnTileCleared(const DockTile& /*tile*/) override { ++cleared; }
    void OnClearStarted(const ClearPlan& plan) override {
        pending.push_back(plan.id);
        finalStarted = finalStarted || plan.isFinal;
    }
    void OnSlotsFilled() override { filled = true; }

    int cleared = 0;
    bool filled = false;
    bool finalStarted = false;
    std::vector<int> pending;
};

/// Lands every flying case and completes every started clear until the dock is still.
void Settle(DockRules& rules, BotListener& listener) {
    for (int guard = 0; guard < 1000; ++guard) {
        bool moved = false;
        for (const DockSlot& slot : rules.Slots()) {
            if (slot.IsOccupied() && slot.slotCase->IsMoving) {
                rules.OnMoveEnded(slot.slotCase->caseId);
                moved = true;
                break; // the slot list may change
            }
        }
        if (moved) {
            continue;
        }
        if (listener.pending.empty()) {
            return;
        }
        const int plan = listener.pending.front();
        listener.pending.erase(listener.pending.begin());
        if (listener.finalStarted) {
            rules.FinalAnimationDone();
            listener.finalStarted = false;
        }
        rules.CompleteClear(plan);
    }
}

/// A free tile: one completing a triple in the dock, else one whose kind is in the dock, else the first.
BoardTile* PickTile(const std::vector<BoardTile*>& free, const DockRules& rules) {
    std::map<const TileData*, int> inDock;
    for (const DockTile& tile : rules.GetOccupiedTileIndices()) {
        ++inDock[tile.kind];
    }
    BoardTile* sameKind = nullptr;
    for (BoardTile* tile : free) {
        const auto it = inDock.find(tile->GetTileData());
        if (it != inDock.end() && it->second % 3 == 2) {
            return tile;
        }
        if (it != inDock.end() && sameKind == nullptr) {
            sameKind = tile;
        }
    }
    if (sameKind != nullptr) {
        return sameKind;
    }
    // Prefer a kind with another free tile: two taps towards a triple.
    std::map<const TileData*, int> freeKinds;
    for (const BoardTile* tile : free) {
        ++freeKinds[tile->GetTileData()];
    }
    for (BoardTile* tile : free) {
        if (freeKinds[tile->GetTileData()] >= 3) {
            return tile;
        }
    }
    for (BoardTile* tile : free) {
        if (freeKinds[tile->GetTileData()] >= 2) {
            return tile;
        }
    }
    return free.empty() ? nullptr : free.front();
}

} // namespace

LevelBot::LevelBot(LevelDatabase& database, std::shared_ptr<const cfg::Tables> tables)
    : m_database(database), m_tables(std::move(tables)) {}

LevelBotResult LevelBot::PlayLevel(int levelIndex) {
    LevelBotResult result;
    result.levelIndex = levelIndex;
    LevelData* level = m_database.GetLevel(levelIndex);
    if (level == nullptr) {
        result.error = "level " + std::to_string(levelIndex) + " is not in the database";
        return result;
    }
    LevelGenEnv env;
    env.loadedLevelIndex = levelIndex;
    env.tables = m_tables;
    eng::Random::Seed(m_seed * 7919u + static_cast<std::uint32_t>(levelIndex));
    LevelScaler scaler;
    scaler.Init(5.0f, 0.5f);
    scaler.Recalculate(*level, TileGameData{});
    LevelGenFunc gen(*level, nullptr, m_database, env);
    (void)gen.ParseDynamicConfig(gen.GetWinFailLevelCfg());
    gen.SpawnObjects(m_database.AvailableForLevel(level, gen.GetMaxPieceNumber(), false, env));

    std::vector<BoardTile*> placed = gen.BoardTiles();
    result.tiles = static_cast<int>(placed.size());
    DockRules rules;
    BotListener listener;
    rules.SetListener(&listener);
    int revivesLeft = m_revives;
    while (true) {
        if (gen.BoardTiles().empty() && rules.IsEmpty()) {
            result.won = true;
            break;
        }
        gen.UpdateClickableStates(false);
        std::vector<BoardTile*> free;
        for (BoardTile* tile : gen.BoardTiles()) {
            if (tile->IsClickable()) {
                free.push_back(tile);
            }
        }
        BoardTile* tile = PickTile(free, rules);
        if (tile == nullptr) {
            break; // nothing left to tap: lost
        }
        listener.filled = false;
        rules.SetRestTileCount(static_cast<int>(gen.BoardTiles().size()) - 1);
        if (!rules.SubmitToSlot({tile->Id(), tile->GetTileData()}, false)) {
            break; // the dock refused: the tile stays on the board
        }
        tile->MarkAsSubmitted();
        gen.RemoveObject(*tile);
        ++result.moves;
        Settle(rules, listener);
        if (m_observer) {
            m_observer({static_cast<int>(gen.BoardTiles().size()), rules.GetOccupiedSlotsCount(), listener.cleared,
                        result.tiles});
        }
        if (rules.GetSlotsAvailable() > 0 || rules.GetHasThreeSameTypeOccupiedSlot()) {
            continue;
        }
        if (revivesLeft == 0) {
            break;
        }
        --revivesLeft;
        for (const DockTile& back : rules.RemoveObjects(3)) {
            for (BoardTile* t : placed) {
                if (t->Id() == back.id) {
                    t->ResetSubmitState();
                    gen.AddObject(*t);
                }
            }
        }
        Settle(rules, listener);
    }
    rules.DisposeQuickly();
    return result;
}

std::string LevelBot::FormatResult(const LevelBotResult& result) {
    std::ostringstream out;
    out << "level " << result.levelIndex << " tiles " << result.tiles << " moves " << result.moves << ' '
        << (result.won ? "won" : "lost");
    return out.str();
}

} // namespace board
