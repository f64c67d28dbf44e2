// The headless player's loop over the level controller: load, tap, settle, revive, win or lose.
#include "game/board/LevelBot.h"

#include <map>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/LevelDatabase.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"

using flow::GameController;

using app::RecoverLevelData;

namespace board {

namespace {

/// Free tiles a press would take: on the board, free, and allowed by their effect.
std::vector<PebblorBehavior*> Takeable() {
    // PickTile chooses from this list alone, so PlayLevel expects its press to be accepted and
    // treats a refusal as an error.
    std::vector<PebblorBehavior*> tiles;
    for (PebblorBehavior* tile : LevelController::GetClickableTiles()) {
        if (tile->IsClickAllowed()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

} // namespace

// The current snapshot setting is read in the initializer list, before the body switches it off,
// so that the destructor can put it back.
LevelBot::LevelBot(std::shared_ptr<LevelDatabase> database, std::shared_ptr<const cfg::Tables> tables, float aspect)
    : m_aspect(aspect), m_database(std::move(database)), m_tables(std::move(tables)),
      m_savedSnapshots(RecoverLevelData::BackgroundSavesEnabled()) {
    // Thousands of moves would each wait for a file write; the bot's results never read a snapshot.
    RecoverLevelData::SetBackgroundSavesEnabled(false);
}

// The subscription and the hooks go first, so no callback of the bot runs while the level and
// scene are torn down. A bot that never played has built no scene and only restores the snapshot
// setting.
LevelBot::~LevelBot() {
    RecoverLevelData::SetBackgroundSavesEnabled(m_savedSnapshots);
    m_matchSubscription.Disconnect();
    for (const eng::PhaseHookHandle& hook : m_hooks) {
        eng::Engine::Main().RemovePhaseHook(hook);
    }
    if (!m_built) {
        return;
    }
    LevelController::UnloadLevel();
    LevelController::generatorTables.reset();
    // The roots are held by Ref, so one that has already been destroyed is skipped.
    for (const eng::Ref<eng::Node>& root : m_roots) {
        if (eng::Node* n = root.Get()) {
            eng::DestroyImmediate(n);
        }
    }
}

// Runs once per bot: later levels reuse the same scene, hook and subscription, which a second run
// would double.
void LevelBot::EnsureScene() {
    if (m_built) {
        return;
    }
    m_built = true;
    LevelController::generatorTables = m_tables;
    // Ties the tweens to the frame, so that each RunFrame(STEP) in the wait loops also moves them
    // on.
    m_hooks.push_back(eng::Engine::Main().AddPhaseHook(eng::Phase::Tweens, [] {
        eng::Tweens::Main().Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
    }));
    m_scene = LevelScene::Build(m_database, m_aspect);
    m_roots = {m_scene.controller->node(), m_scene.camera->node(), m_scene.levelNode};
    // Each match removes three tiles. The callback captures this, which is why the destructor has
    // to disconnect it.
    m_matchSubscription = DockBehavior::MatchCombined.Connect([this](const DockBehavior::Triple& /*tiles*/) { m_cleared += 3; });
}

// Runs a frame before the first check, so that a press or load just made can take effect before
// the level is judged still. A missing dock counts as settled. False means that SETTLE_FRAME_LIMIT
// frames were not enough.
bool LevelBot::Settle() {
    for (int frame = 0; frame < SETTLE_FRAME_LIMIT; ++frame) {
        eng::Engine::Main().RunFrame(STEP);
        const DockBehavior* dock = LevelController::Dock.Get();
        const bool still = !LevelController::IsBusy() && (dock == nullptr || dock->IsSettled());
        if (still) {
            return true;
        }
    }
    return false;
}

// Unlike Settle, this checks before running a frame, so an outcome already reported or a place
// already free returns at once.
bool LevelBot::WaitForRoomOrOutcome() {
    for (int frame = 0; frame < SETTLE_FRAME_LIMIT; ++frame) {
        if (GameController::lastOutcome != GameController::LevelOutcome::None || LevelController::SubmitIsAllowed()) {
            return true;
        }
        eng::Engine::Main().RunFrame(STEP);
    }
    return false;
}

LevelBotCounts LevelBot::Counts(int total) const {
    LevelBotCounts counts;
    // Without a loaded generator or a dock the count is 0. Cleared tiles come from m_cleared,
    // which PlayLevel resets for each level.
    counts.board =
        LevelController::LevelGenFunc ? static_cast<int>(LevelController::LevelGenFunc->m_ActTiles.size()) : 0;
    const DockBehavior* dock = LevelController::Dock.Get();
    counts.dock = dock != nullptr ? static_cast<int>(dock->GetOccupiedTileIndices().size()) : 0;
    counts.cleared = m_cleared;
    counts.total = total;
    return counts;
}

// Picks by falling preference: a tile that completes a triple, one whose kind is already in the
// dock, one whose kind has three and then two free tiles, and at last the first free tile. Two
// tiles are of one kind when they share the same TileData object. Returns null only when nothing
// can be taken.
PebblorBehavior* LevelBot::PickTile() {
    const std::vector<PebblorBehavior*> free = Takeable();
    std::map<const TileData*, int> inDock;
    if (const DockBehavior* dock = LevelController::Dock.Get()) {
        for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
            ++inDock[tile->tileData.get()];
        }
    }
    PebblorBehavior* sameKind = nullptr;
    for (PebblorBehavior* tile : free) {
        const auto it = inDock.find(tile->tileData.get());
        // The remainder ignores full triples still in the dock: 2 or 5 tiles of a kind need one
        // more, 1, 3 or 4 do not.
        if (it != inDock.end() && it->second % 3 == 2) {
            return tile; // completes a triple
        }
        // The first match is only remembered, because a later tile may still complete a triple.
        if (it != inDock.end() && sameKind == nullptr) {
            sameKind = tile;
        }
    }
    if (sameKind != nullptr) {
        return sameKind;
    }
    std::map<const TileData*, int> freeKinds;
    for (const PebblorBehavior* tile : free) {
        ++freeKinds[tile->tileData.get()];
    }
    // With free tiles A, A, B, B, B the pass for 3 takes the first B, although A comes earlier.
    // The pass for 2 is reached only if no kind has three free tiles.
    for (int wanted : {3, 2}) {
        for (PebblorBehavior* tile : free) {
            if (freeKinds[tile->tileData.get()] >= wanted) {
                return tile;
            }
        }
    }
    return free.empty() ? nullptr : free.front();
}

// The outcome is reset only after the level has settled. Left at Failed, it would make the loop in
// PlayLevel spend another revive on the same loss. If settling fails, false is returned and the
// level counts as lost.
bool LevelBot::TryRevive() {
    LevelController::Revive();
    if (!Settle()) {
        return false;
    }
    GameController::lastOutcome = GameController::LevelOutcome::None;
    GameController::isGameActive = true;
    RaycastController::Enable();
    return true;
}

// Plays one level to its end. An outcome of Failed leaves won false and error empty; error is
// filled when the level could not be loaded or play broke off unexpectedly.
LevelBotResult LevelBot::PlayLevel(int levelIndex) {
    LevelBotResult result;
    result.levelIndex = levelIndex;
    if (m_database == nullptr || m_database->GetLevel(levelIndex) == nullptr) {
        result.error = "level " + std::to_string(levelIndex) + " is not in the database";
        return result;
    }
    EnsureScene();
    // Seeding before the load makes a run repeatable for the same seed and level. Seed 1 with
    // level 34 gives 7919 + 34 = 7953, seed 2 gives 15872, so neighbouring seeds do not share
    // values for indexes below 7919.
    eng::Random::Seed(m_seed * 7919u + static_cast<std::uint32_t>(levelIndex));
    m_cleared = 0;
    GameController::isGameActive = true;
    // The outcome is static and survives the previous level; without the reset the loop below
    // would end at once.
    GameController::lastOutcome = GameController::LevelOutcome::None;
    m_scene.controller->LoadLevel(levelIndex, nullptr, "", 0);
    if (!Settle() || !LevelController::IsLevelLoaded() || !LevelController::LevelGenFunc) {
        result.error = "level " + std::to_string(levelIndex) + " did not load";
        return result;
    }
    // Taken before the first move, this is the fixed total for Counts and for the mid-play test.
    result.tiles = static_cast<int>(LevelController::LevelGenFunc->m_ActTiles.size());
    int revivesLeft = m_revives;
    bool midPlayDone = false;
    // Each pass looks at the outcome first, then at room in the dock, and only then takes a tile,
    // so no press is made after the level has ended.
    while (true) {
        if (GameController::lastOutcome == GameController::LevelOutcome::Completed) {
            result.won = true;
            break;
        }
        if (GameController::lastOutcome == GameController::LevelOutcome::Failed) {
            if (revivesLeft == 0 || !TryRevive()) {
                break;
            }
            // A revive is counted only when it succeeded. The loop then starts over to check the
            // new state before pressing.
            --revivesLeft;
            continue;
        }
        if (!LevelController::SubmitIsAllowed()) {
            // A full dock: the loss is reported by the dock's periodic check.
            if (!WaitForRoomOrOutcome()) {
                result.error = "a full dock neither cleared nor failed";
                break;
            }
            continue;
        }
        PebblorBehavior* tile = PickTile();
        if (tile == nullptr) {
            result.stuck = true; // tiles remain, the dock has room, yet nothing can be taken
            break;
        }
        // Starts false, so the press counts only if the tile itself sets it to true.
        bool valid = false;
        tile->OnObjectClicked(valid);
        if (!valid) {
            result.error = "a free tile refused the press";
            break;
        }
        // The release follows only an accepted press, as IClickableObject expects.
        tile->OnObjectReleased();
        ++result.moves;
        if (!Settle()) {
            result.error = "the level did not settle after move " + std::to_string(result.moves);
            break;
        }
        if (m_observer) {
            m_observer(Counts(result.tiles));
        }
        // Fires at most once, after a settled move, when at most two thirds of the tiles are left
        // on the board and the dock holds two or more. With 90 tiles the limit is 90 * 2 = 180, so
        // a board of 60 qualifies and 61 (183) does not. Multiplying avoids the rounding of a
        // division.
        if (const LevelBotCounts c = Counts(result.tiles);
            !midPlayDone && m_midPlay && c.board * 3 <= result.tiles * 2 && c.dock >= 2) {
            midPlayDone = true;
            m_midPlay(levelIndex);
        }
    }
    GameController::isGameActive = false;
    return result;
}

// Gives for example "level 34 tiles 90 moves 90 won". A stuck or broken-off run also reads "lost",
// so callers that need the difference must look at stuck and error.
std::string LevelBot::FormatResult(const LevelBotResult& result) {
    std::ostringstream out;
    out << "level " << result.levelIndex << " tiles " << result.tiles << " moves " << result.moves << ' '
        << (result.won ? "won" : "lost");
    return out.str();
}

} // namespace board
