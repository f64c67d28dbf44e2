// The game controller saves the level snapshot when the app is paused during a level, through the hub.
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Node.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/LevelController.h"

using flow::GameController;

using board::LevelController;
using board::LevelGenFunc;
using board::PebblorBehavior;
using board::TileData;

using app::RecoverLevelData;

namespace {

// Follows a level through the game controller, first with a bare three-tile setup that only saves
// on pause, then in the shipped game scene from start to win, loss, revive and return to the menu.
// Progress shows in shared static state: whether a level is active, whether taps are on, which
// level is loaded, and the snapshot on disk. Wins pass through a one-second delay before pages
// appear, so the tests step time to just before and just after such limits. Because statics
// outlive a test, fixtures and tests reset those they change, and later tests depend on that.
class GameControllerTest : public apptest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        LevelController::LevelGenFunc = std::make_shared<LevelGenFunc>();
        auto kind = std::make_shared<TileData>();
        for (int i = 0; i < 3; ++i) {
            auto* tile = eng::Node::Create("Tile")->AddComponent<PebblorBehavior>();
            tile->tileData = kind;
            LevelController::LevelGenFunc->m_ActTiles.emplace_back(tile);
        }
    }
    void TearDown() override {
        LevelController::LevelGenFunc.reset();
        GameController::isGameActive = false;
        SaveFixture::TearDown();
    }
    [[nodiscard]] bool SnapshotExists() const { return std::filesystem::exists(DataFile("RecoverLevelData.json")); }
};

} // namespace

TEST_F(GameControllerTest, APauseDuringALevelSavesTheSnapshotAtOnce) {
    eng::Node::Create("Game")->AddComponent<GameController>();
    engine().SetPaused(true);
    EXPECT_FALSE(SnapshotExists()) << "no level is active";
    engine().SetPaused(false);

    GameController::isGameActive = true;
    engine().SetPaused(true);
    EXPECT_TRUE(SnapshotExists());
    EXPECT_TRUE(RecoverLevelData::GetCurrentLevelData().has_value());
}

TEST_F(GameControllerTest, ADestroyedControllerNoLongerListens) {
    auto* controller = eng::Node::Create("Game")->AddComponent<GameController>();
    eng::Destroy(controller->node());
    Step();
    GameController::isGameActive = true;
    engine().SetPaused(true);
    EXPECT_FALSE(SnapshotExists());
}

// The level flow in the shipped game scene.
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "game/board/DockBehavior.h"
#include "game/flow/GameFlowFixture.h"
#include "game/app/data/DataFixture.h"
#include "game/app/data/RankData.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankChangeDlg.h"
#include "framework/ui/UIModule.h"
#include "engine/ui/Button.h"
#include "game/flow/PUUIController.h"
#include "game/flow/TileHint.h"

#include <map>

using app::GPUserDataManager;
using app::GameData;
using board::RaycastController;
using meta::UIGoldTreePerfectCollect;
using meta::UIRankChangeDlg;
using flow::PUUIController;
using flow::TileHint;
using flow::UIComplete;
using flow::UIGame;
using flow::UIGameOver;
using flow::UIMainMenu;

namespace {

class GameControllerFlowTest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        // The highlight counter is static and the tests compare it with exact values such as 0 and
        // 1, so it must start afresh for each test.
        PUUIController::ResetStatics();
    }
    /// Idle from now: no tile hint until quietUntil seconds, the hint by shownBy, and then nothing for 100 s.
    void ExpectTileHintBetween(double quietUntil, double shownBy) {
        GameController::RecordLastPlayTime(false);
        // Stops just short of the limit, and the next step goes just past it. With 9.8 and 10.2
        // the hint must be absent at 9.8 s and present 0.4 s later, which pins the limit near 10
        // s.
        StepTime(quietUntil);
        EXPECT_FALSE(TileHint::IsShown());
        StepTime(shownBy - quietUntil);
        EXPECT_TRUE(TileHint::IsShown());
        // Fifty seconds is far beyond the 15 s after which the power-up bar would otherwise
        // highlight, yet inside the longer wait.
        StepTime(50.0);
        EXPECT_EQ(PUUIController::Highlights(), 0) << "after a tile hint the idle clock waits 100 s more";
        GameController::RecordLastPlayTime(false);
        EXPECT_FALSE(TileHint::IsShown()) << "an action hides the hint";
    }
};

RecoverLevelData Snapshot(int levelIndex, int tiles) {
    RecoverLevelData data;
    data.LevelIndex = levelIndex;
    // The entries are default-made; the resume cases need only their number.
    data.AllTileDataList.resize(static_cast<std::size_t>(tiles));
    return data;
}

} // namespace

TEST(GameControllerResume, TheSnapshotIsTakenOnlyForItsOwnValidLevelInTheFullGameUnforced) {
    // Six entries make a snapshot that counts as valid and five make one that does not; the level
    // index is the same, so validity is the only difference.
    const RecoverLevelData valid = Snapshot(4, 6);
    const RecoverLevelData invalid = Snapshot(4, 5);
    struct Case {
        const char* name;
        const RecoverLevelData* snapshot;
        int index;
        bool fullGame, forceOpen, resumes;
    };
    // The first case meets every condition, and each later one breaks exactly one of them, so a
    // wrong result points at the condition concerned.
    const Case cases[] = {
        {"its level", &valid, 4, true, false, true},
        {"no snapshot", nullptr, 4, true, false, false},
        {"another level", &valid, 5, true, false, false},
        {"an invalid snapshot", &invalid, 4, true, false, false},
        {"a development run", &valid, 4, false, false, false},
        {"a forced fresh build", &valid, 4, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameController::ShouldResume(c.snapshot, c.index, c.fullGame, c.forceOpen), c.resumes);
    }
}

TEST_F(GameControllerFlowTest, AFreshSaveGoesStraightIntoLevelZeroAndAPlayedOneShowsTheMenu) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, 0);
    EXPECT_TRUE(Shown<UIGame>());
    EXPECT_FALSE(Shown<UIMainMenu>());
    EXPECT_EQ(Errors(), "") << "a healthy scene start logs no error";
}

TEST_F(GameControllerFlowTest, AWinWaitsOneSecondThenCountsSavesClearsTheSnapshotAndShowsTheCompletePage) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    // Puts a snapshot on disk first, so that its absence after the win shows it was cleared and
    // not merely never written.
    RecoverLevelData::SaveCurrentLevelDataSync();
    ASSERT_TRUE(RecoverLevelData::GetCurrentLevelData().has_value());
    Win();
    EXPECT_TRUE(GameController::isGameActive) << "active until the delayed step";
    EXPECT_FALSE(RaycastController::isActive) << "but taps are off at once";
    // The level number has moved on already, before the delayed step that ends the level.
    EXPECT_EQ(GPUserDataManager::Instance()->GetLevelNum(), 1);
    // Both calls come after the outcome is settled and must change nothing, not even the failure
    // that arrives last.
    GameController::OnLevelCompleted();
    GameController::OnLevelFailed();
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed) << "one outcome per level";
    // The checks stand at 0.9 s and 1.1 s, on either side of the one-second delay.
    StepTime(0.9);
    EXPECT_TRUE(GameController::isGameActive);
    StepTime(0.2);
    EXPECT_FALSE(GameController::isGameActive);
    EXPECT_EQ(GPUserDataManager::GPUserData().continusWinCnt(), 1);
    EXPECT_FALSE(RecoverLevelData::GetCurrentLevelData().has_value());
    Step(3);
    EXPECT_TRUE(Shown<UIComplete>());
    EXPECT_FALSE(Shown<UIGame>());

    kit::PageManager::GetPage<UIComplete>()->OnNext();
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, 1) << "next moves on";
    EXPECT_FALSE(Shown<UIComplete>());
}

TEST_F(GameControllerFlowTest, TheBackKeyDuringTheWinsDelayIsIgnoredSoTheCompletePageNeverOpensOverTheMenu) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    Win();
    eng::Input::InjectKeyDown(eng::Key::Escape); // the back key through the real input path
    Step();
    eng::Input::InjectKeyUp(eng::Key::Escape);
    // The same request is also made directly, so the refusal is shown for the call as well as for
    // the key.
    GameController::ReturnToMenu();
    StepTime(1.2);
    EXPECT_FALSE(Shown<UIMainMenu>());
    EXPECT_TRUE(Shown<UIComplete>());
}

TEST_F(GameControllerFlowTest, ALossShowsTheFailedPageAndReplayEntersTheSameLevelAfresh) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    RecoverLevelData::SaveCurrentLevelDataSync();
    Lose();
    // A loss ends the level at once, without the delay that follows a win.
    EXPECT_FALSE(GameController::isGameActive);
    EXPECT_FALSE(RecoverLevelData::GetCurrentLevelData().has_value()) << "a loss clears the snapshot";
    Step(3);
    EXPECT_TRUE(Shown<UIGameOver>());
    // The pause hook saves only while a level is active, so this pause must not bring back the
    // snapshot just cleared.
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_FALSE(RecoverLevelData::GetCurrentLevelData().has_value()) << "a pause on the failed page saves nothing";

    StepTime(0.3); // past the page's replay lock
    kit::PageManager::GetPage<UIGameOver>()->CbReplayButton();
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, 0);
    EXPECT_FALSE(Shown<UIGameOver>());
    EXPECT_FALSE(Shown<UIMainMenu>()) << "the replay shows the menu and hides it again";
}

TEST_F(GameControllerFlowTest, AReviveIsInactiveUntilItsShuffleEnds) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    Lose();
    GameController::Revive();
    EXPECT_FALSE(GameController::isGameActive);
    // No click or call ends the wait; passing time alone finishes the shuffle and sets the flag.
    StepTime(3.0);
    EXPECT_TRUE(GameController::isGameActive) << "the shuffle's end makes the level active again";
}

TEST_F(GameControllerFlowTest, TheBackKeyInALevelLeavesForTheMenuKeepingTheLevelAndEnteringItAgainResumesIt) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    // Noted before leaving, because the resumed board is recognised by having the same number of
    // tiles.
    const std::size_t tiles = LevelController::LevelGenFunc->m_ActTiles.size();
    eng::Input::InjectKeyDown(eng::Key::Escape);
    // The frame between key down and key up lets the game see the press; the release is injected
    // so that the key does not stay held.
    Step();
    eng::Input::InjectKeyUp(eng::Key::Escape);
    Step();
    EXPECT_FALSE(GameController::isGameActive);
    EXPECT_TRUE(Shown<UIMainMenu>());
    const auto snapshot = RecoverLevelData::GetCurrentLevelData();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->LevelIndex, 0);
    // The snapshot just checked is for level 0, the level being entered, so the board is rebuilt
    // from it.
    GameController::LoadNextLevel(nullptr);
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LevelGenFunc->m_ActTiles.size(), tiles);
}

TEST_F(GameControllerFlowTest, TheIdleTileHintComesAfterTenSecondsInTheFullGame) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    ExpectTileHintBetween(9.8, 10.2);
}

TEST_F(GameControllerFlowTest, TheIdleTileHintComesAfterFiveSecondsInADevelopmentRun) {
    // This boot is given no level number, so the number is stored in the player data beforehand.
    GPUserDataManager::Instance()->SetLevelNum(3);
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    ExpectTileHintBetween(4.8, 5.2);
}

TEST_F(GameControllerFlowTest, WithoutATileToHintThePowerUpBarHighlightsAfterFifteenSeconds) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    LevelController::isLevelLoaded = false; // the tile hint finds nothing to show
    GameController::RecordLastPlayTime(false);
    // Together with the next step this gives 14.8 s and 15.2 s, one check on each side of the 15 s
    // limit.
    StepTime(14.8);
    EXPECT_EQ(PUUIController::Highlights(), 0);
    StepTime(0.4);
    EXPECT_EQ(PUUIController::Highlights(), 1);
    EXPECT_FALSE(kit::PageManager::GetPage<UIGame>()->IsAdEffectShown()) << "no side offer below level 8";
    // Only about 65 s have passed since the last action, still well short of the extra 100 s.
    StepTime(50.0);
    EXPECT_EQ(PUUIController::Highlights(), 1) << "the next hint waits 100 s more";
    // The flag is static and was cleared by hand, so it is put back before the scene is torn down.
    LevelController::isLevelLoaded = true;
}

TEST_F(GameControllerFlowTest, AtLevelNumberTwoNoIdleHintEverShows) {
    Boot(true, 2);
    ASSERT_TRUE(WaitPlayable());
    // Long enough to pass both the 10 s tile hint and the 15 s highlight seen in the tests above.
    StepTime(30.0);
    EXPECT_EQ(PUUIController::Highlights(), 0);
    EXPECT_FALSE(kit::PageManager::GetPage<UIGame>()->IsAdEffectShown());
}

namespace {

/// Taps free tiles, at most two of a kind, until the dock holds five without three alike; false when the board
/// does not allow it.
bool FillDockWithFiveNoTriple() {
    // Counts what has been taken, keyed by the tile data pointer, so tiles are of one kind when
    // they share that object. A kind not seen yet starts at 0.
    std::map<const TileData*, int> taken;
    // The counter moves only after a successful submit; every other way out of the loop returns
    // false, so it cannot spin on a board that is stuck.
    for (int submitted = 0; submitted < 5;) {
        PebblorBehavior* pick = nullptr;
        // The free tiles are asked for again each round, since taking one can uncover others.
        for (PebblorBehavior* tile : LevelController::GetClickableTiles()) {
            // With two of a kind at most, five tiles need at least three kinds, for example 2 + 2
            // + 1.
            if (taken[tile->tileData.get()] < 2) {
                pick = tile;
                break;
            }
        }
        if (pick == nullptr || !LevelController::SubmitElement(*pick)) {
            return false;
        }
        ++taken[pick->tileData.get()];
        ++submitted;
        // Time passes before the next pick, so the tiles go to the dock one after another.
        engtest::StepSeconds(0.6);
    }
    return true;
}

} // namespace

TEST_F(GameControllerFlowTest, TheFirstPlayGuideShowsOnceAtTheFifthDockTileAndItsButtonGivesTheBoardBack) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    // The guide is remembered in the preferences, so the key is removed to make this player a
    // first-time one.
    eng::PlayerPrefs::DeleteKey(GameController::guideKey);
    ASSERT_FALSE(GameController::GetHasShowGuide());
    // The test depends on what the shipped level offers; a board without such a pick is skipped
    // and not counted as a failure.
    if (!FillDockWithFiveNoTriple()) {
        GTEST_SKIP() << "level 0 offers no five tiles without three alike";
    }
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    Step(3);
    EXPECT_TRUE(page->IsGuideShown());
    EXPECT_FALSE(RaycastController::isActive) << "the board waits for the guide";
    EXPECT_TRUE(GameController::GetHasShowGuide()) << "shown once per player";
    page->GuideButtonCallback();
    // The first press lands inside the lock and must be ignored; the same press after 1.1 s closes
    // the guide.
    EXPECT_TRUE(page->IsGuideShown()) << "locked for its first second";
    StepTime(1.1);
    page->GuideButtonCallback();
    EXPECT_FALSE(page->IsGuideShown());
    EXPECT_TRUE(RaycastController::isActive);
    EXPECT_FALSE(page->CheckShowGuide()) << "never a second time";
}

namespace {

/// A full-game player in today's gold-tree league, in a level whose golden trees are counted as given.
class GameControllerGoldTreeTest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        // The clock is set before the boot, so the scene start and the league board saved below
        // see the same day.
        datatest::SetUtc(2025, 10, 8, 12);
        Boot(true, 20);
        GameData::SetBHideNewFunc(false);
        // The player's id is set before the board is saved.
        GPUserDataManager::Instance()->SetUID("me");
        GameData::Rank()->SaveCurrentBoard();
    }
    void TearDown() override {
        // Put back to hidden because the setting is static and would carry over into later tests.
        GameData::SetBHideNewFunc(true);
        GameFlowFixture::TearDown();
    }
    static void Trees(int max, int collected) {
        // Overwrites the loaded level's tree counts, so it has to be called once the level is
        // playable and before the win that uses them.
        LevelController::BInGoldenActivity = true;
        LevelController::GoldenTreeData->SetMaxGoldenTreeCnt(max);
        LevelController::GoldenTreeData->SetCurrentGoldenTreeCnt(collected);
    }
    static BrineFramework::UIModule& UI() { return *BrineFramework::GameModule::UI(); }
    static void Press(const BrineFramework::UIView& view, const std::string& path) {
        eng::Node* node = view.viewNode()->Find(path);
        // A wrong path ends only this helper, and the button then stays unpressed in the calling
        // test.
        ASSERT_NE(node, nullptr) << path;
        node->GetComponent<eng::Button>()->Press();
    }
};

} // namespace

TEST_F(GameControllerGoldTreeTest, AllTreesCollectedShowThePraiseThenTheRankChangeThenTheCompletePage) {
    ASSERT_TRUE(WaitPlayable());
    Trees(2, 2);
    // Read before the win, because the two collected trees are added as points at once, ahead of
    // any dialog.
    const int points = GPUserDataManager::GPUserData().goldenTreeActPoint();
    Win();
    EXPECT_EQ(GPUserDataManager::GPUserData().goldenTreeActPoint(), points + 2);
    // Goes past the one-second delay after a win, when the first dialog is due.
    StepTime(1.3);
    auto praise = UI().GetPanel<UIGoldTreePerfectCollect>();
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(UIRankChangeDlg::Instance(), nullptr) << "the rank change waits for the praise";
    Press(*praise, "Frame/backBtn");
    Step(2);
    UIRankChangeDlg* rank = UIRankChangeDlg::Instance();
    ASSERT_NE(rank, nullptr);
    EXPECT_FALSE(Shown<UIComplete>());
    StepTime(5.0);
    Press(*rank, "safeArea/Frame/continueBtn");
    Step(3);
    EXPECT_TRUE(Shown<UIComplete>());
    // The dialog object outlives its closing and is parked, so a non-null instance does not mean
    // that it is showing.
    EXPECT_TRUE(rank->parked());
}

TEST_F(GameControllerGoldTreeTest, SomeTreesOpenTheRankChangeAloneAndNoTreesGoStraightToTheCompletePage) {
    struct Case {
        int max, collected;
        bool rankChange;
    };
    // One collected tree of three opens only the rank change, since the praise needs all of them;
    // none collected opens neither.
    const Case cases[] = {{3, 1, true}, {3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        ASSERT_TRUE(WaitPlayable());
        Trees(c.max, c.collected);
        Win();
        StepTime(1.3);
        EXPECT_FALSE(UI().ExistPanel<UIGoldTreePerfectCollect>());
        UIRankChangeDlg* rank = UIRankChangeDlg::Instance();
        // The dialog from the first case may still exist in the second, so it counts as shown only
        // when it is present and not parked.
        EXPECT_EQ(rank != nullptr && !rank->parked(), c.rankChange);
        if (c.rankChange) {
            EXPECT_FALSE(Shown<UIComplete>());
            StepTime(5.0);
            Press(*rank, "safeArea/Frame/closeBtn");
            Step(3);
        }
        EXPECT_TRUE(Shown<UIComplete>());
        // Moves on to the next level, which the following pass waits for before it sets its own
        // tree counts.
        kit::PageManager::GetPage<UIComplete>()->OnNext();
    }
}
