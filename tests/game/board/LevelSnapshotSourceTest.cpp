// The level snapshot of the shipped game scene around a win.
#include "game/board/LevelSnapshotSource.h"

#include "game/app/RecoverLevelData.h"
#include "game/board/DockBehavior.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/GameFlowFixture.h"

using flow::AutoPlayer;
using flow::GameController;

using board::LevelController;
using board::PebblorBehavior;

using app::RecoverLevelData;

namespace {

class LevelSnapshotSourceTest : public flowtest::GameFlowFixture {};

} // namespace

TEST_F(LevelSnapshotSourceTest, TheLastClearOfAWonLevelLeavesTheLastResumableSnapshot) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    GameController::SetHasShowGuide(true);
    // Take every tile, a triple at a time, until the board and the dock are empty and the win waits.
    for (int i = 0; i < 400 && !GameController::IsWinPending(); ++i) {
        if (PebblorBehavior* tile = AutoPlayer::PickTile()) {
            (void)LevelController::SubmitElement(*tile);
        }
        StepTime(0.5);
        if (GameController::IsWinPending()) {
            break;
        }
    }
    ASSERT_TRUE(GameController::IsWinPending());
    (void)RecoverLevelData::WaitForWriter(std::chrono::milliseconds(1000));
    const std::optional<RecoverLevelData> snapshot = RecoverLevelData::GetCurrentLevelData();
    ASSERT_TRUE(snapshot.has_value()) << "a kill now resumes the level from its last move";
    EXPECT_TRUE(snapshot->IsValid()) << "no empty board is written while the win waits";
    EXPECT_FALSE(snapshot->AllTileDataList.empty());
}
