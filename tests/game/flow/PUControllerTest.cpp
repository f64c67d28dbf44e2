// The power-ups in the shipped game scene: refusals, effects, stored amounts and the free-hint grant.
#include "game/flow/PUController.h"

#include "engine/core/Log.h"
#include "game/board/DockBehavior.h"
#include "game/flow/GameFlowFixture.h"

using flow::PUController;
using flow::PUType;

using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;

using app::GPUserDataManager;

namespace {

// Boot(false) gives the scene in which the extra slot is registered; Boot(true, level) gives the
// full game, in which it is not. Tests that play wait for WaitPlayable before they use a power-up.
class PUControllerTest : public flowtest::GameFlowFixture {
protected:
    /// Submits the first free tile; false when none.
    static bool SubmitOne() {
        const std::vector<PebblorBehavior*> free = LevelController::GetClickableTiles();
        return !free.empty() && LevelController::SubmitElement(*free.front());
    }
    // Reads the amount through the power-up's own settings and uses the returned behaviour
    // unchecked, so ask only for types registered in the booted scene.
    static int Stored(PUType type) { return PUController::GetPowerUpBehavior(type)->Settings()->Amount(); }
};

} // namespace

// The first half shows that a refusal leaves amount, busy flags and board input alone; the second
// gives undo a tile to take back and follows the accepted use to its end.
TEST_F(PUControllerTest, UndoWithAnEmptyDockIsRefusedAndTakesNothing) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    const int before = Stored(PUType::Undo);
    EXPECT_FALSE(PUController::UsePowerUp(PUType::Undo, nullptr));
    EXPECT_EQ(Stored(PUType::Undo), before);
    EXPECT_FALSE(PUController::GetPowerUpBehavior(PUType::Undo)->IsBusy()) << "a refused undo leaves it free";
    EXPECT_FALSE(LevelController::isBusy);
    EXPECT_TRUE(RaycastController::isActive);

    // Undo needs a tile in the dock; the second that follows lets the submitted one settle before
    // it is called back.
    ASSERT_TRUE(SubmitOne());
    StepTime(1.0);
    int beforeUseRuns = 0;
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Undo, [&] { ++beforeUseRuns; }));
    EXPECT_EQ(beforeUseRuns, 1);
    EXPECT_EQ(Stored(PUType::Undo), before - 1);
    EXPECT_TRUE(PUController::GetPowerUpBehavior(PUType::Undo)->IsBusy());
    // The first undo has already taken its one item, and this refused call comes before any time
    // has passed.
    EXPECT_FALSE(PUController::UsePowerUp(PUType::Undo, nullptr)) << "busy while the tile flies back";
    StepTime(1.0);
    EXPECT_FALSE(PUController::GetPowerUpBehavior(PUType::Undo)->IsBusy());
    EXPECT_TRUE(LevelController::Dock.Get()->IsEmpty());
    EXPECT_TRUE(RaycastController::isActive);
}

// The refusal still holds after a second has gone by, so it is no short cooldown; unloading the
// level is what frees the slot again.
TEST_F(PUControllerTest, TheExtraSlotServesOncePerLevel) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    EXPECT_TRUE(PUController::UsePowerUp(PUType::ExtraSlot, nullptr));
    StepTime(1.0);
    EXPECT_FALSE(PUController::UsePowerUp(PUType::ExtraSlot, nullptr)) << "one extra slot per level";
    LevelController::UnloadLevel();
    EXPECT_FALSE(PUController::GetPowerUpBehavior(PUType::ExtraSlot)->IsBusy()) << "free again for the next level";
}

TEST_F(PUControllerTest, AHintFillsTheDockWithThreeOfAKindAndStaysBusyForASecond) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    const int tilesBefore = static_cast<int>(LevelController::GetActiveTiles(false).size());
    ASSERT_TRUE(PUController::UsePowerUp(PUType::Hint, nullptr));
    EXPECT_TRUE(LevelController::isBusy);
    // Shuffle itself has not been used: the hint set LevelController::isBusy, and that alone is
    // enough to refuse another power-up.
    EXPECT_FALSE(PUController::UsePowerUp(PUType::Shuffle, nullptr)) << "the level's busy flag is shared";
    // Checked without a step in between, because the three tiles leave the active list within the
    // UsePowerUp call itself.
    EXPECT_EQ(static_cast<int>(LevelController::GetActiveTiles(false).size()), tilesBefore - 3);
    // The checks at 0.9 s and 1.1 s bracket the one-second hold without depending on the exact
    // frame at which it ends.
    StepTime(0.9);
    EXPECT_TRUE(PUController::GetPowerUpBehavior(PUType::Hint)->IsBusy());
    StepTime(0.2);
    EXPECT_FALSE(PUController::GetPowerUpBehavior(PUType::Hint)->IsBusy());
    EXPECT_FALSE(LevelController::isBusy);
}

TEST_F(PUControllerTest, AShuffleMovesTilesAndGivesTheBoardBackWhenItsTilesHaveGrown) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    int before = 0;
    ASSERT_TRUE(PUController::UsePowerUp(PUType::Shuffle, [&] { ++before; }));
    EXPECT_EQ(before, 1);
    // Board input is off while the tiles move; it must come back together with both busy flags, or
    // the level would take no more taps.
    EXPECT_FALSE(RaycastController::isActive);
    EXPECT_TRUE(PUController::GetPowerUpBehavior(PUType::Shuffle)->IsBusy());
    StepTime(2.0);
    EXPECT_TRUE(RaycastController::isActive);
    EXPECT_FALSE(LevelController::isBusy);
    EXPECT_FALSE(PUController::GetPowerUpBehavior(PUType::Shuffle)->IsBusy());
    // A tile below full size here would mean that its growth was cut short or that the board was
    // handed back too early.
    for (PebblorBehavior* tile : LevelController::GetActiveTiles(false)) {
        EXPECT_FLOAT_EQ(tile->node()->transform().localScale().x, 1.0f);
    }
}

TEST_F(PUControllerTest, TheFullGameLeavesTheExtraSlotUnregistered) {
    Boot(true, 3);
    // Created after Boot, so the message found below comes from the UsePowerUp call and not from
    // start-up.
    eng::LogCapture log;
    EXPECT_FALSE(PUController::UsePowerUp(PUType::ExtraSlot, nullptr));
    EXPECT_TRUE(log.Contains("[Power Ups]: Power up with type ExtraSlot isn't registered."));
}

// The return value says whether a hint was played, not whether the grant was lost: on false the
// item is added to the stored count for later use.
TEST_F(PUControllerTest, AFreeHintTheRulesRefuseIsKeptAsAHint) {
    Boot(true, 3);
    GPUserDataManager* manager = GPUserDataManager::Instance();
    const int hints = manager->GetHintItemCount();
    LevelController::isBusy = true; // a hint cannot start now
    EXPECT_FALSE(PUController::GrantFreeHint());
    EXPECT_EQ(manager->GetHintItemCount(), hints + 1) << "the watched ad still pays";
    // The flag is static, so left on it would still be set when the next test starts.
    LevelController::isBusy = false;
}
