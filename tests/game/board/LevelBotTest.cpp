// The headless player over the shipped levels: tiles are never lost and nearly every level is won.
#include "game/board/LevelBot.h"

#include "engine/core/Log.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"

#include <gtest/gtest.h>

using board::LevelBot;

namespace {

/// The engine on the virtual clock and player data in a fresh folder; the bot runs the frames.
class LevelBotTest : public apptest::SaveFixture {};

} // namespace

TEST_F(LevelBotTest, PlaysTheFirstLevelsKeepingEveryTile) {
    auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    LevelBot bot(db, boardtest::Tables());
    bot.SetRevives(1);
    int lostTiles = 0;
    // After a move a tile is on the board, in the dock or cleared, so the three counts must add up
    // to the total. The counter exists beside the expectation so that the loop below can stop at
    // the first level that loses a tile.
    bot.SetMoveObserver([&](const board::LevelBotCounts& c) {
        if (c.board + c.dock + c.cleared != c.total) {
            ++lostTiles;
        }
        EXPECT_EQ(c.board + c.dock + c.cleared, c.total)
            << "board " << c.board << " dock " << c.dock << " cleared " << c.cleared;
    });
    eng::Log::SetConsole(false);
    int won = 0;
    constexpr int LEVELS = 85;
    for (int i = 0; i < LEVELS && lostTiles == 0; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const board::LevelBotResult result = bot.PlayLevel(i);
        EXPECT_TRUE(result.error.empty()) << result.error;
        EXPECT_GT(result.tiles, 0);
        if (result.won) {
            ++won;
            // A revive can put tiles back to be taken again, so moves may exceed tiles; fewer
            // moves would mean a win with tiles left.
            EXPECT_GE(result.moves, result.tiles) << "a won level takes every tile, revived ones again";
        }
    }
    eng::Log::SetConsole(true);
    // Integer division rounds down: 85 * 9 / 10 is 76, so up to nine levels may be lost.
    EXPECT_GE(won, LEVELS * 9 / 10) << "won " << won << " of " << LEVELS;
}

TEST_F(LevelBotTest, ALevelOutsideTheDatabaseIsAnError) {
    auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    LevelBot bot(db, boardtest::Tables());
    // These are the nearest invalid indices on both sides, since levels run from 0 to the amount
    // less one.
    for (int index : {-1, db->AmountOfLevels()}) {
        SCOPED_TRACE(index);
        const board::LevelBotResult result = bot.PlayLevel(index);
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(result.won);
    }
}

TEST(LevelBotFormat, FormatsOneLinePerLevel) {
    // The won flag is left at its default here, and the first line expects that to read as lost.
    board::LevelBotResult result;
    result.levelIndex = 3;
    result.tiles = 27;
    result.moves = 12;
    EXPECT_EQ(LevelBot::FormatResult(result), "level 3 tiles 27 moves 12 lost");
    result.won = true;
    EXPECT_EQ(LevelBot::FormatResult(result), "level 3 tiles 27 moves 12 won");
}
