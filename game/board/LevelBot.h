// A headless player: builds each level's board, taps free tiles into a dock and reports wins and losses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cfg {
class Tables;
}

namespace board {

class BoardTile;
class LevelDatabase;

/// One played level.
struct LevelBotResult {
    int levelIndex = 0;
    int tiles = 0; ///< tiles placed on the board at the start
    int moves = 0; ///< taps that put a tile into the dock
    bool won = false;
    std::string error; ///< why the level could not be played; empty when it was
};

/// The tile counts after a move: board + dock + cleared always equals the level's tiles.
struct LevelBotCounts {
    int board = 0;
    int dock = 0;
    int cleared = 0;
    int total = 0;
};

class LevelBot {
public:
    using MoveObserver = std::function<void(const LevelBotCounts&)>;

    /// The database is kept by the caller; tables none: the published configuration tables.
    explicit LevelBot(LevelDatabase& database, std::shared_ptr<const cfg::Tables> tables = nullptr);

    void SetSeed(std::uint32_t seed) { m_seed = seed; }
    /// Revives per level: a full dock sends its last three tiles back to the board instead of losing.
    void SetRevives(int revives) { m_revives = revives < 0 ? 0 : revives; }
    /// Called after every move once the dock has settled.
    void SetMoveObserver(MoveObserver observer) { m_observer = std::move(observer); }

    /// Plays one level; an index outside the database is an error result.
    [[nodiscard]] LevelBotResult PlayLevel(int levelIndex);
    /// "level <index> tiles <n> moves <m> <won|lost>".
    [[nodiscard]] static std::string FormatResult(const LevelBotResult& result);

private:
    std::uint32_t m_seed = 1;
    int m_revives = 0;
    LevelDatabase& m_database;
    std::shared_ptr<const cfg::Tables> m_tables;
    MoveObserver m_observer;
};

} // namespace board
