// A headless player: loads each level through the level controller, taps free tiles and reports the outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/board/Fwd.h"
#include "game/board/LevelScene.h"

namespace cfg {
class Tables;
}

namespace board {

/// One played level.
struct LevelBotResult {
    int levelIndex = 0;
    int tiles = 0; ///< tiles placed on the board at the start
    int moves = 0; ///< taps that put a tile into the dock
    bool won = false;
    bool stuck = false; ///< lost with tiles left and room in the dock but nothing that could be taken
    std::string error;  ///< why the level could not be played (or got stuck); empty when it was
};

/// The tile counts once the dock has settled: board + dock + cleared always equals the level's tiles.
struct LevelBotCounts {
    int board = 0;
    int dock = 0;
    int cleared = 0;
    int total = 0;
};

/// Drives the frame loop of eng::Engine::Main() itself, on the virtual clock, in steps of STEP seconds.
/// Its scene lives in the active scene from the first level until the bot is destroyed.
class LevelBot {
public:
    using MoveObserver = std::function<void(const LevelBotCounts&)>;
    /// Called once per level, after the move that takes the board to about a third of its tiles.
    using MidPlayHook = std::function<void(int levelIndex)>;

    static constexpr float STEP = 0.05f;
    static constexpr int SETTLE_FRAME_LIMIT = 2000; ///< frames a settle may take before the level is stuck

    /// The database is kept by the caller; tables none: the published configuration tables.
    explicit LevelBot(std::shared_ptr<LevelDatabase> database, std::shared_ptr<const cfg::Tables> tables = nullptr,
                      float aspect = 720.0f / 1560.0f);
    ~LevelBot();
    LevelBot(const LevelBot&) = delete;
    LevelBot& operator=(const LevelBot&) = delete;

    void SetSeed(std::uint32_t seed) { m_seed = seed; }
    /// Revives per level: a loss returns five tiles and shuffles the board instead.
    void SetRevives(int revives) { m_revives = revives < 0 ? 0 : revives; }
    void SetMoveObserver(MoveObserver observer) { m_observer = std::move(observer); }
    void SetMidPlayHook(MidPlayHook hook) { m_midPlay = std::move(hook); }

    /// Plays one level; an index outside the database is an error result.
    [[nodiscard]] LevelBotResult PlayLevel(int levelIndex);
    /// "level <index> tiles <n> moves <m> <won|lost>".
    [[nodiscard]] static std::string FormatResult(const LevelBotResult& result);

    [[nodiscard]] const LevelSceneParts& Scene() const { return m_scene; }

private:
    void EnsureScene();
    /// Runs frames until the dock and the controller are still; false when that never happens.
    bool Settle();
    bool WaitForRoomOrOutcome();
    /// A loss turned into play again; false when the revive did not bring the level back.
    bool TryRevive();
    [[nodiscard]] LevelBotCounts Counts(int total) const;
    [[nodiscard]] static PebblorBehavior* PickTile();

    std::uint32_t m_seed = 1;
    int m_revives = 0;
    float m_aspect;
    std::shared_ptr<LevelDatabase> m_database;
    std::shared_ptr<const cfg::Tables> m_tables;
    MoveObserver m_observer;
    MidPlayHook m_midPlay;
    LevelSceneParts m_scene;
    bool m_built = false;
    int m_cleared = 0;
    eng::Connection m_matchSubscription;
    bool m_savedSnapshots = true; ///< the snapshot switch as it was before the bot
    std::vector<eng::PhaseHookHandle> m_hooks;
    std::vector<eng::Ref<eng::Node>> m_roots;
};

} // namespace board
