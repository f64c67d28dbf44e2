// What a level's build reads from outside the board: the run's mode, the player's streaks and the tables.
#pragma once

#include <memory>

namespace cfg {
class Tables;
}

namespace board {

/// Filled by the level controller from the game data, the player record and the connectivity detector.
struct LevelGenEnv {
    bool fromStartScene = false;   ///< the full game (reached through the login scene)
    bool inGoldenActivity = false; ///< the gold-tree event runs for this level
    int loadedLevelIndex = 0;
    int winStreak = 0;  ///< continusWinCnt
    int failStreak = 0; ///< continusFailCnt
    int abState = 0;    ///< the player's A/B group
    bool noAd = false;  ///< the no-ads pack is owned
    bool loseNet = false;
    std::shared_ptr<const cfg::Tables> tables; ///< none: the published configuration tables

    /// tables, else ConfigHelper::Tables(); may be none before the tables load.
    [[nodiscard]] const cfg::Tables* Tables() const;
};

} // namespace board
