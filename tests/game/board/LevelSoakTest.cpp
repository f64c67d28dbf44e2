// Every shipped layout played to its end through the level controller: no crash, no lost tile, no stuck state.
#include "game/board/LevelBot.h"

#include "engine/core/Log.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"

#include <gtest/gtest.h>

namespace {

// Plays each layout of the shipped database in turn through one bot that may revive, and checks
// after the observed moves that no tile has gone missing. The observer reads the level counter by
// reference, so that counter lives outside the loop.
class LevelSoak : public apptest::SaveFixture {};

TEST_F(LevelSoak, EveryLayoutEndsWithEveryTileAccountedFor) {
    auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    board::LevelBot bot(db, boardtest::Tables());
    bot.SetRevives(1);
    int level = 0;
    int badMoves = 0;
    bot.SetMoveObserver([&](const board::LevelBotCounts& c) {
        // The mismatch is tested first, so the counter rises only on a bad move. It keeps counting
        // past five while the messages stop, and the final check sees the full number.
        if (c.board + c.dock + c.cleared != c.total && ++badMoves <= 5) {
            ADD_FAILURE() << "level " << level << ": board " << c.board << " dock " << c.dock << " cleared "
                          << c.cleared << " of " << c.total;
        }
    });
    int won = 0;
    int errors = 0;
    int stuck = 0;
    for (level = 0; level < db->AmountOfLevels(); ++level) {
        const board::LevelBotResult result = bot.PlayLevel(level);
        if (!result.error.empty() && ++errors <= 5) {
            ADD_FAILURE() << "level " << level << ": " << result.error;
        }
        if (result.stuck && ++stuck <= 5) {
            ADD_FAILURE() << "level " << level << " is stuck after " << result.moves << " moves";
        }
        won += result.won ? 1 : 0;
        if (result.won) {
            EXPECT_GE(result.moves, result.tiles) << "level " << level;
        }
    }
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(badMoves, 0);
    EXPECT_EQ(stuck, 0);
    // Integer division rounds the bound down: with 101 levels it is 50, so 51 wins are needed.
    EXPECT_GT(won, db->AmountOfLevels() / 2) << "won " << won;
}

} // namespace
