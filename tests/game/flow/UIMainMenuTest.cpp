// The main menu page in the shipped game scene: side buttons, the delayed requests, the door and the level loop.
#include "game/flow/UIMainMenu.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameEvent.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/EventNameDef.h"
#include "game/app/data/RankData.h"
#include "game/flow/DrawnPixels.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/MapBehavior.h"
#include "game/flow/MapChunkBehavior.h"
#include "game/flow/MapLevelBehavior.h"
#include "game/flow/UIMainMenuSkeleton.h"
#include "game/meta/UIGoldTreeCount.h"
#include "game/meta/UIApplyNotificationDlg.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIQuitGameDlg.h"
#include "game/meta/UIRankView.h"
#include "game/sdk/GPSDKMgr.h"

using flow::GameController;
using flow::MapBehavior;
using flow::MapChunkBehavior;
using flow::MapLevelAbstractBehavior;
using flow::UIGame;
using flow::UIMainMenu;
using flow::UIMainMenuSkeleton;
using flow::UIMainMenuView;

using board::LevelController;
using meta::UIApplyNotificationDlg;
using meta::UIGoldTreeCount;
using meta::UIGoldTreeStart;
using meta::UIQuitGameDlg;
using meta::UIRankView;

using Marrowlight::GameSDK::GPSDKMgr;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace {

// Runs the main menu page in the booted game scene, from its side buttons and labels to the map,
// the door into a level and the way back. BootToMenu starts with a given level number and lets the
// entry play out; tests then change player data and call ShowAgain, or act on the showing menu by
// method calls, events or injected input. The network probe is replaced by a counter. Player data,
// time scale, screen size and the map's click event are global, so what a test changes there
// outlives the page.
class UIMainMenuTest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        m_probes = 0;
        // The hook is static and this lambda holds the fixture's address, so TearDown has to clear
        // it before the fixture goes away.
        UIMainMenu::DetectNetwork = [this] { ++m_probes; };
    }
    void TearDown() override {
        UIMainMenu::DetectNetwork = nullptr;
        // Done here and not at the end of the test that freezes time, so it also happens when an
        // assertion ends that test early.
        eng::Time::SetTimeScale(1.0f);
        GameFlowFixture::TearDown();
    }
    static UIMainMenu* Menu() { return kit::PageManager::GetPage<UIMainMenu>(); }
    static BrineFramework::UIModule* UI() { return BrineFramework::GameModule::UI(); }
    /// The menu shown at start-up for a player with progress, its entry played out.
    void BootToMenu(int levelNum) {
        Boot(true, levelNum);
        // Lets the first entry's animations finish, so that a test does not start in the middle of
        // them.
        StepTime(1.0);
        ASSERT_TRUE(Shown<UIMainMenu>());
        ASSERT_NE(Menu()->view(), nullptr);
    }
    static void ShowAgain() {
        // Hiding first makes the second call a new showing, in which the page reads changed player
        // data again.
        kit::PageManager::HidePage<UIMainMenu>();
        kit::PageManager::ShowPage<UIMainMenu>();
    }
    int m_probes = 0;
};

TEST_F(UIMainMenuTest, SideButtonsFollowTheLevelNumberThePackAndTheNewFeatureSwitch) {
    BootToMenu(1);
    struct Case {
        int levelNum;
        bool noAd;
        bool hideNewFunc;
        bool noAdsShown;
        bool dailyShown;
        bool headShown;
    };
    // The rows sit on the edges: the pack's button appears from 8 and the daily gift from 13.
    // Hiding new features takes away the gift and the head but leaves the pack's button, and an
    // owned pack hides its button even at 30.
    const Case cases[] = {
        {7, false, false, false, false, true}, {8, false, false, true, false, true},
        {12, false, false, true, false, true}, {13, false, false, true, true, true},
        {13, false, true, true, false, false}, {30, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level number " << c.levelNum << (c.noAd ? ", pack owned" : "")
                                        << (c.hideNewFunc ? ", new features hidden" : ""));
        GPUserDataManager::Instance()->SetLevelNum(c.levelNum);
        GPUserDataManager::GPUserData().SetNoAd(c.noAd);
        GameData::SetBHideNewFunc(c.hideNewFunc);
        // The data has to be set before this, because the buttons are worked out during the
        // showing.
        ShowAgain();
        UIMainMenu* menu = Menu();
        EXPECT_EQ(menu->noAdsButton.IsVisible(), c.noAdsShown);
        EXPECT_EQ(menu->dailyGiftButton.IsVisible(), c.dailyShown);
        EXPECT_EQ(menu->view()->userHeadBtn->node()->activeSelf(), c.headShown);
        // The gold button is checked only where the switch must hide it; the table says nothing
        // about it otherwise.
        if (c.hideNewFunc) {
            EXPECT_FALSE(menu->goldActivityButton.IsVisible());
        }
    }
}

TEST_F(UIMainMenuTest, BuyingThePackWhileTheMenuShowsHidesItsButtonAtOnce) {
    BootToMenu(8);
    // Level number 8 is the first that shows the button, so there is something to hide.
    ASSERT_TRUE(Menu()->noAdsButton.IsVisible());
    GPUserDataManager::Instance()->EnableNoAd();
    // There is no ShowAgain in this test: the message has to reach the menu while it is showing.
    // The ownership is stored first so that it is already there when the message arrives.
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::BuyNoAdPackSuccess));
    EXPECT_FALSE(Menu()->noAdsButton.IsVisible());
}

TEST_F(UIMainMenuTest, TheLabelsNameTheLevelToPlayAndTheEndlessModeShowsItsOwnLabel) {
    BootToMenu(5);
    UIMainMenuView* view = Menu()->view();
    const std::string& label = view->normalLevelText->text();
    // The label counts from one, so level number 5 reads 6. The blank in the pattern matters: a
    // label ending in 16 would pass a test for "6" alone. The word in front is left open, as it
    // depends on the language.
    EXPECT_TRUE(label.ends_with(" 6")) << label << ": the level number after one blank";
    EXPECT_EQ(view->infinitLevelText->text(), label);
    EXPECT_TRUE(view->normalLevelObj->node()->activeSelf());
    EXPECT_FALSE(view->infinitLevelObj->node()->activeSelf());
    EXPECT_FALSE(view->infinitHintObj->node()->activeSelf());
    EXPECT_EQ(Menu()->currentLevel(), GPUserDataManager::Instance()->GetFinalLevelNum());
}

TEST_F(UIMainMenuTest, TheFirstShowingNeverProbesTheNetworkAndEveryLaterOneDoes) {
    BootToMenu(3);
    EXPECT_EQ(m_probes, 0);
    // The count runs one ahead of the showings: 2 after the first, 4 after the third.
    EXPECT_EQ(Menu()->enterMenuTime(), 2);
    ShowAgain();
    // No time has passed since the showing, so a probe sent at once, without its delay, would be
    // caught here.
    EXPECT_EQ(m_probes, 0) << "the probe waits 0.05 s";
    StepTime(0.1);
    EXPECT_EQ(m_probes, 1);
    ShowAgain();
    StepTime(0.1);
    EXPECT_EQ(m_probes, 2);
    EXPECT_EQ(Menu()->enterMenuTime(), 4);
}

TEST_F(UIMainMenuTest, TheNotificationPromptOpensWithTheCommonRequestsPointTwoSecondsAfterTheShowingFromLevelTen) {
    BootToMenu(1);
    if (GPSDKMgr::Instance() == nullptr) {
        eng::Node::Create("SDK")->AddComponent<GPSDKMgr>(); // the login scene brings it in the full game
    }
    // At 9 the test waits 0.5 s, well beyond the delay, so a missing prompt is due to the level
    // number and not to timing.
    GPUserDataManager::Instance()->SetLevelNum(9);
    ShowAgain();
    StepTime(0.5);
    EXPECT_FALSE(UI()->ExistPanel<UIApplyNotificationDlg>()) << "not before level number 10";
    GPUserDataManager::Instance()->SetLevelNum(10);
    ShowAgain();
    // 0.15 s is short of the 0.2 s delay, and the next 0.1 s brings the total to 0.25 s, just past
    // it.
    StepTime(0.15);
    EXPECT_FALSE(UI()->ExistPanel<UIApplyNotificationDlg>());
    StepTime(0.1);
    EXPECT_TRUE(UI()->ExistPanel<UIApplyNotificationDlg>());
}

TEST_F(UIMainMenuTest, ThePlayButtonLocksInputForTheDoorThenEntersTheLevelAndUnlocks) {
    BootToMenu(4);
    // Read before the button is pressed, to compare with the level that is loaded in the end.
    const int level = Menu()->currentLevel();
    Menu()->PlayButton();
    EXPECT_TRUE(UI()->IsInputLocked());
    EXPECT_TRUE(Shown<UIMainMenu>()) << "the level waits for the door";
    // Thirty frames of repeated taps fall into the door's opening. They must neither start a
    // second door nor leave the lock held after the level is entered.
    for (int i = 0; i < 30; ++i) {
        Menu()->PlayButton(); // taps that get through while the door opens change nothing
        Step();
    }
    StepTime(0.6);
    EXPECT_FALSE(UI()->IsInputLocked());
    EXPECT_FALSE(Shown<UIMainMenu>());
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, level);
}

TEST_F(UIMainMenuTest, ADoorThatNeverEndsStillReleasesTheLockAndEntersTheLevel) {
    BootToMenu(4);
    eng::Time::SetTimeScale(0.0f); // scaled time frozen: the door's animation never advances
    Menu()->PlayButton();
    ASSERT_TRUE(UI()->IsInputLocked());
    // The guard has to count unscaled time, since scaled time is frozen. The two steps end 0.1 s
    // before and 0.1 s after DOOR_GUARD, so the lock is seen both held and released.
    StepTime(UIMainMenuSkeleton::DOOR_GUARD - 0.1);
    EXPECT_TRUE(UI()->IsInputLocked());
    StepTime(0.2);
    EXPECT_FALSE(UI()->IsInputLocked());
    EXPECT_FALSE(Shown<UIMainMenu>());
    // With nothing pending, an animation end that comes late has no continuation left to run.
    EXPECT_FALSE(Menu()->skeletonCtrl()->IsDoorPending());
}

TEST_F(UIMainMenuTest, FromTheMenuIntoALevelAndBackTwiceWithTheDoorClosingOnReturn) {
    BootToMenu(4);
    // The second round would show anything the first left behind, such as a held input lock or a
    // door that is still pending.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Menu()->PlayButton();
        ASSERT_TRUE(WaitPlayable());
        EXPECT_TRUE(Shown<UIGame>());
        GameController::ReturnToMenu();
        StepTime(0.1);
        ASSERT_TRUE(Shown<UIMainMenu>());
        // Fetched again in each round, after the menu is back on show.
        const BrineFramework::UISkeletonView* bg = Menu()->skeletonCtrl()->bgSkeleton.Get();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->AnimationName(0), UIMainMenuSkeleton::PLAY_IN);
        EXPECT_TRUE(bg->IsReverse(0)) << "a later entry closes the door";
        StepTime(1.0);
        EXPECT_EQ(bg->AnimationName(0), UIMainMenuSkeleton::MAIN_IDLE);
        EXPECT_FALSE(UI()->IsInputLocked());
    }
    // The start and two returns make three showings, and the count runs one ahead of them.
    EXPECT_EQ(Menu()->enterMenuTime(), 4);
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIMainMenuTest, AShowingRepeatedWithoutAHideListensToTheMapOnceSoATapLoadsOneLevel) {
    BootToMenu(6);
    kit::PageManager::ShowPage<UIMainMenu>();
    kit::PageManager::ShowPage<UIMainMenu>();
    // A listener added at each showing would make this 3, and one tap would then load the level
    // three times.
    EXPECT_EQ(MapLevelAbstractBehavior::OnLevelClicked.Count(), 1u);
    // Raises the map's event directly, with no pointer input, so only the menu's reaction to it is
    // tested.
    MapLevelAbstractBehavior::OnLevelClicked.Invoke(2);
    EXPECT_FALSE(Shown<UIMainMenu>()) << "a level tapped on the map loads at once, without the door";
    // Leaving the menu also takes its listener off, so a click event raised during the level no
    // longer reaches it.
    EXPECT_EQ(MapLevelAbstractBehavior::OnLevelClicked.Count(), 0u);
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, 2);
}

TEST_F(UIMainMenuTest, TheMenuShowsTheMapAroundThePlayersLevelAndHidesItWithThePage) {
    BootToMenu(12);
    MapBehavior* map = Menu()->levelMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsScrolling());
    EXPECT_EQ(map->MaxLevelReached(), 12);
    Menu()->PlayButton();
    StepTime(1.0);
    EXPECT_FALSE(map->IsScrolling());
    // The map lets go of its chunks when the page is left; stopping the scrolling alone would not
    // be enough.
    EXPECT_TRUE(map->loadedChunks().empty());
}

TEST_F(UIMainMenuTest, TheMenusMapFollowsADragAndTheWheelThroughTheScenesInput) {
    BootToMenu(12);
    MapBehavior* map = Menu()->levelMap();
    ASSERT_NE(map, nullptr);
    const auto* rect = map->node()->GetComponent<eng::RectTransform>();
    const auto corners = rect->GetWorldCorners();
    const eng::Camera* camera = rect->eventCamera(); // none on an overlay canvas: its world is the screen
    // Corner 0 supplies the lower left and corner 2 the upper right. Both are brought to screen
    // points because injected input is given in those.
    const eng::Vec3 low = camera != nullptr ? camera->WorldToScreenPoint(corners[0]) : corners[0];
    const eng::Vec3 high = camera != nullptr ? camera->WorldToScreenPoint(corners[2]) : corners[2];
    const float x = (low.x + high.x) / 2;
    const float span = high.y - low.y;
    ASSERT_GT(span, 100.0f);
    // Positions are fractions of the map's height, which is why the expected change below does not
    // depend on the window.
    const float before = map->LowestLoadedChunk()->Position();
    eng::Input::InjectPointerDown({x, low.y + span * 0.6f});
    Step();
    // Ten moves of 0.02 each take the pointer from 0.6 to 0.4 of the height, a drag of 0.2
    // downwards, and the chunk's position falls by the same 0.2.
    for (int i = 1; i <= 10; ++i) {
        eng::Input::InjectPointerMove({x, low.y + span * (0.6f - 0.02f * static_cast<float>(i))});
        Step();
    }
    EXPECT_NEAR(map->LowestLoadedChunk()->Position() - before, -0.2f, 0.01f) << "the map moves with the finger";
    eng::Input::InjectPointerUp({x, low.y + span * 0.4f});
    Step();
    // Lets any motion after the release die down, so that the value read next is a steady base for
    // the wheel.
    StepTime(1.5);
    EXPECT_TRUE(Shown<UIMainMenu>()) << "a drag over a level button is no tap";
    const float dragged = map->LowestLoadedChunk()->Position();
    // One notch lowers the position by WHEEL_STEP, the same direction as the downward drag.
    eng::Input::InjectScroll({0.0f, 1.0f});
    Step(2);
    EXPECT_NEAR(map->LowestLoadedChunk()->Position() - dragged, -MapBehavior::WHEEL_STEP, 1e-3f);
}

TEST_F(UIMainMenuTest, TappingAReachedLevelOnTheMapEntersItThroughTheScenesInput) {
    BootToMenu(12);
    MapBehavior* map = Menu()->levelMap();
    ASSERT_NE(map, nullptr);
    const MapLevelAbstractBehavior* target = nullptr;
    // Only loaded chunks have buttons in the scene, so the level is searched there; 11 lies close
    // enough to the player's 12 to be among them.
    for (const auto& chunk : map->loadedChunks()) {
        for (const MapLevelAbstractBehavior* level : chunk->levels()) {
            if (level->LevelId() == 11) {
                target = level;
            }
        }
    }
    ASSERT_NE(target, nullptr);
    // The tap goes through the scene's input at the button's place on screen, so anything lying
    // over the map would catch it.
    eng::Input::InjectTap(flowtest::ScreenPointOf(target->button()->node()));
    Step(3);
    EXPECT_FALSE(Shown<UIMainMenu>());
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, 11);
}

TEST_F(UIMainMenuTest, AResizedWindowKeepsTheMapsChunksAcrossItsWidthAndTheCurrentLevelInPlace) {
    BootToMenu(12);
    MapBehavior* map = Menu()->levelMap();
    ASSERT_NE(map, nullptr);
    // A square window, a tall one and a still narrower one, applied one after another to the same
    // map, so it has to adapt while it is showing.
    for (const auto& [width, height] : {std::pair{1560, 1560}, std::pair{720, 1560}, std::pair{600, 1800}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        eng::Screen::SetSize(width, height);
        // Gives the layout and the map a few frames to take over the new size before it is
        // measured.
        Step(3);
        const float mapWidth = map->node()->GetComponent<eng::RectTransform>()->rect().width;
        EXPECT_FLOAT_EQ(map->MapVisibleRectWidth(), mapWidth);
        for (const auto& chunk : map->loadedChunks()) {
            // A chunk is 720 units wide at scale 1, so scale times 720 has to match the map: a map
            // 1440 wide needs scale 2.
            EXPECT_NEAR(chunk->node()->transform().localScale().x * 720.0f, mapWidth, 0.5f);
        }
        const MapChunkBehavior* current = nullptr;
        for (const auto& chunk : map->loadedChunks()) {
            // A negative value marks a chunk that does not hold the current level, so this picks
            // the one that does.
            if (chunk->CurrentLevelPosition() >= 0.0f) {
                current = chunk.Get();
            }
        }
        ASSERT_NE(current, nullptr);
        // The chunk's place plus the level's place within it gives the height on the map. A chunk
        // at -0.1 with the level at 0.5 gives 0.4, the fraction that must hold for each window
        // size.
        EXPECT_NEAR(current->Position() + current->CurrentLevelPosition(), 0.4f, 1e-3f);
    }
    // The size is global, so it goes back to the default for the tests that follow.
    eng::Screen::SetSize(eng::Screen::DEFAULT_WIDTH, eng::Screen::DEFAULT_HEIGHT);
}

TEST_F(UIMainMenuTest, TheGoldTreeButtonAsksForTheBoardFirstThenOpensTheStartPanelOrTheLeague) {
    BootToMenu(20);
    // Joins the ids of the open panels, both to search for the alert and to show in a failure
    // message what was open instead.
    const auto openIds = [] {
        std::string ids;
        for (const auto& [id, panel] : UI()->Panels()) {
            ids += id + " ";
        }
        return ids;
    };
    Menu()->GoldActivityButton();
    Step(5);
    EXPECT_NE(openIds().find("AlertDlg"), std::string::npos) << "no board yet: the toast says so; " << openIds();
    EXPECT_FALSE(UI()->ExistPanel<UIGoldTreeStart>());

    // One player is enough for a board to exist, and from here on the button no longer answers
    // with the toast.
    GameData::Rank()->SaveGetLeaderBoardData(
        R"({"boardlist":[{"playerName":"Lily","playerId":"t1","pictureUrl":"1","score":30}]})");
    // With a board present the points decide: 0 opens the start panel, while 12 further down opens
    // the league.
    GPUserDataManager::GPUserData().SetGoldenTreeActPoint(0);
    Menu()->GoldActivityButton();
    Step(5);
    ASSERT_TRUE(UI()->ExistPanel<UIGoldTreeStart>()) << openIds();
    // An empty action would leave the start panel with nothing to call when the player goes on.
    EXPECT_TRUE(static_cast<bool>(UI()->GetPanel<UIGoldTreeStart>()->ClickAction))
        << "starting the event goes straight into the next level";
    (void)UI()->DestroyPanel<UIGoldTreeStart>();

    GPUserDataManager::GPUserData().SetGoldenTreeActPoint(12);
    Menu()->GoldActivityButton();
    Step(5);
    EXPECT_TRUE(UI()->ExistPanel<UIRankView>()) << openIds();
}

TEST_F(UIMainMenuTest, TheGoldTreeButtonCarriesTheEventsCountDownBadge) {
    BootToMenu(20);
    const eng::Button* button = Menu()->view()->goldActivityButton.Get();
    ASSERT_NE(button, nullptr);
    // The true argument includes inactive nodes, which is needed because the badge may be hidden
    // at this point.
    UIGoldTreeCount* badge = button->node()->GetComponentInChildren<UIGoldTreeCount>(true);
    ASSERT_NE(badge, nullptr) << "the menu's asset places the badge under the event's button";
    ShowAgain();
    Step(2);
    EXPECT_FALSE(badge->Counting()) << "no board joined: the badge stays hidden";
}

TEST_F(UIMainMenuTest, TheProfileHeadShowsThePlayersPicture) {
    BootToMenu(3);
    GameData::SetBHideNewFunc(false); // the head shows only with the new features
    ShowAgain();
    Step(2);
    const eng::Node* icon = Menu()->view()->userHeadBtn->node()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    // The number is stored before the message is sent, since the menu reads it when told of the
    // change.
    GPUserDataManager::GPUserData().SetUserhead(5);
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::UserHeadChange));
    // The number goes into the file name unchanged, 5 giving Avatar_5.png. Only the end of the
    // path is compared, so the folder may change.
    EXPECT_TRUE(icon->GetComponent<eng::Image>()->sprite().ends_with("Avatar_5.png"))
        << icon->GetComponent<eng::Image>()->sprite();
}

TEST_F(UIMainMenuTest, TheBackKeyOpensTheQuitPromptAndIsTaken) {
    BootToMenu(3);
    // Press and release fall into different frames, so the key takes the whole way from the input
    // to the menu.
    eng::Input::InjectKeyDown(eng::Key::Escape);
    Step();
    eng::Input::InjectKeyUp(eng::Key::Escape);
    Step(5);
    EXPECT_TRUE(UI()->ExistPanel<UIQuitGameDlg>()) << "Escape, the back key, reaches the menu";
    (void)UI()->DestroyPanel<UIQuitGameDlg>();
    // Calls the handler directly to see its result, where true means the key was taken. The
    // earlier prompt has been destroyed, so the one found next is new.
    EXPECT_TRUE(Menu()->OnEscButtonPressed());
    EXPECT_TRUE(UI()->ExistPanel<UIQuitGameDlg>());
}

} // namespace
