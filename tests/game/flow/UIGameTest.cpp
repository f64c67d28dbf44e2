// The in-level page in the shipped game scene: its label, the exit, the side offer and the debug level jump.
#include "game/flow/UIGame.h"

#include <filesystem>

#include "engine/time/Time.h"
#include "engine/platform/sdl/OffscreenPlatform.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelDatabase.h"
#include "game/flow/CoinPanelBehaviour.h"
#include "game/flow/DrawnPixels.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/UILevelNumberText.h"
#include "game/flow/UISettings.h"
#include "game/meta/CommonDlgTwo.h"
#include "engine/input/Input.h"
#include "kit/save/LevelSave.h"

using board::DockBehavior;

using flow::GameController;
using flow::UIGame;
using flow::UILevelNumberText;
using flow::UIMainMenu;
using flow::UISettings;

using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;

using app::RecoverLevelData;

namespace {

// Runs the in-level page inside a booted game scene and judges it by what a player would meet:
// label text, active parts, the page on show and the brightness of drawn pixels. A test first
// calls Boot, where true stands for the shipped game and false for a development run, then usually
// waits until the level is playable before it touches the page. Time moves on through Step and
// StepTime, so a check placed straight after a call sees the state before the next frame. Level,
// game, localization and time-scale state is static and shared with the page.
class UIGameTest : public flowtest::GameFlowFixture {
protected:
    // Asks the page manager at each call, so no page pointer has to be kept across a reload or a
    // page change.
    static UIGame* Page() { return kit::PageManager::GetPage<UIGame>(); }
};

} // namespace

TEST_F(UIGameTest, TheLevelLabelHasOneBlankBeforeItsNumber) {
    Boot(true, 0);
    // The store has to be filled and its sources read before a language is chosen; the two labels
    // below then differ only by the current language.
    BrineFramework::LocalizationStore::Initialize();
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
    BrineFramework::LocalizationStore::SetCurrentLanguage("English");
    EXPECT_EQ(UILevelNumberText::LevelText(12), "Level 12");
    BrineFramework::LocalizationStore::SetCurrentLanguage("Simplified Chinese");
    EXPECT_EQ(UILevelNumberText::LevelText(12), "关卡 12");
    // With the store emptied the lookup falls back to the term itself, yet the blank and the
    // number are still added: term LevelName and 3 give "LevelName 3".
    BrineFramework::LocalizationStore::Reset();
    EXPECT_EQ(UILevelNumberText::LevelText(3), "LevelName 3") << "an untranslated term stands as it is";
}

TEST_F(UIGameTest, TheLevelLabelIsWrittenAgainOnceTheTranslationsComeIn) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    // The translations come in some frames after the start, so this polls for up to 300 frames;
    // the assertion after the loop tells a time-out from a load.
    for (int i = 0; i < 300 && BrineFramework::LocalizationStore::SourceCount() == 0; ++i) {
        Step();
    }
    ASSERT_GT(BrineFramework::LocalizationStore::SourceCount(), 0) << "a development run loads the translations";
    BrineFramework::LocalizationStore::SetCurrentLanguage("English");
    // Reads the Text component on the label's node, which is what gets drawn, rather than the
    // string LevelText would return.
    const auto label = [] { return Page()->LevelNumberText()->node()->GetComponent<eng::Text>()->text(); };
    // The store is emptied only after the start-up load has come in, so that load cannot fill it
    // again between the two label checks.
    BrineFramework::LocalizationStore::Reset();
    Page()->UpdateLevelNumber(7);
    EXPECT_EQ(label(), "LevelName 7") << "written before any translation is in";
    BrineFramework::LocalizationStore::Initialize();
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
    BrineFramework::LocalizationStore::SetCurrentLanguage("English");
    // UpdateLevelNumber is not called again: within one frame the label has to notice the new
    // translations and rewrite itself with the 7 it was last given.
    Step();
    EXPECT_EQ(label(), "Level 7");
}

TEST_F(UIGameTest, EveryPartIsFoundThroughThePagesViewAndItsButtonsReachThePage) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    ASSERT_NE(Page()->View(), nullptr);
    // GuideButton serves as the upper bound, so the enum has to run from 0 without gaps, and a
    // value added behind it would not be visited.
    for (int e = 0; e <= static_cast<int>(UIGame::Element::GuideButton); ++e) {
        SCOPED_TRACE(e);
        const eng::Node* part = Page()->Part(static_cast<UIGame::Element>(e));
        ASSERT_NE(part, nullptr) << "an element the content asset no longer names";
        // Being below the page's node rules out a node of the same kind found elsewhere in the
        // scene.
        EXPECT_TRUE(part->IsChildOf(Page()->node()));
    }
    EXPECT_NE(Page()->PowerUpsUIController(), nullptr);
    EXPECT_NE(Page()->LevelNumberText(), nullptr);
    EXPECT_NE(Page()->PurchasePanel(), nullptr);
    // Pressing the view's button, instead of calling ShowUISettings, puts the binding between view
    // and page under test.
    Page()->View()->SettingBtn->Press();
    EXPECT_TRUE(kit::PageManager::IsPageDisplayed<UISettings>()) << "the bound button calls the page";
}

TEST_F(UIGameTest, OnTheFirstLevelTheButtonsHideYetTheBackKeyLeaves) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    // Part still hands out the node of a hidden element, so the test can ask for its active flag
    // on level index 0.
    EXPECT_FALSE(Page()->Part(UIGame::Element::ExitButton)->activeSelf());
    EXPECT_FALSE(Page()->Part(UIGame::Element::SettingButton)->activeSelf());
    ASSERT_NE(Page()->CoinsPanel(), nullptr);
    EXPECT_TRUE(Page()->CoinsPanel()->BInGame()) << "the shop it opens knows it was opened in a level";
    // The true result means the page has taken the key. Leaving does not depend on the exit button
    // being active, and it clears isGameActive as well as changing the page.
    EXPECT_TRUE(Page()->OnEscButtonPressed());
    Step(2);
    EXPECT_FALSE(Shown<UIGame>());
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_FALSE(GameController::isGameActive);
}

TEST_F(UIGameTest, TheSideOfferSlidesInCountsDownAndSlidesOut) {
    Boot(true, 9);
    ASSERT_TRUE(WaitPlayable());
    UIGame* page = Page();
    page->ShowOrHideAdEffect(true, true);
    EXPECT_TRUE(page->IsAdEffectShown());
    // No frame has run since the call, so this is the start of the slide: shifted out by the full
    // OFFER_SHIFT. Offset 0 is the place in view.
    EXPECT_FLOAT_EQ(page->AdEffectOffset(), -UIGame::OFFER_SHIFT);
    StepTime(1.05);
    EXPECT_NEAR(page->AdEffectOffset(), 0.0f, 0.5f);
    EXPECT_EQ(page->CharacterAnimation(), "open");
    // Brings the time since the show to 2.05 s, past the change from "open" to "idle", with the
    // bar already filling.
    StepTime(1.0);
    EXPECT_EQ(page->CharacterAnimation(), "idle") << "the idle loop from 1.8 s";
    EXPECT_GT(page->AdEffectFill(), 0.0f);
    // Called in the middle of a countdown. Offset and fill are read before any step, so the
    // restart has to reset both at once and not on the next frame.
    page->ShowOrHideAdEffect(true, true);
    EXPECT_FLOAT_EQ(page->AdEffectOffset(), -UIGame::OFFER_SHIFT) << "a second show restarts it";
    EXPECT_FLOAT_EQ(page->AdEffectFill(), 0.0f);
    // Adds up the phases after the restart: about 1.0 s sliding in, 10.0 s for the bar to fill,
    // then 0.1 s and 1.1 s to cover the slide out, 12.2 s in all.
    StepTime(1.0 + 10.0 + 0.1 + 1.1);
    EXPECT_NEAR(page->AdEffectOffset(), -UIGame::OFFER_SHIFT, 0.5f) << "out again when the bar is full";
    // The active flag therefore does not say whether the offer is in view; the offset does.
    EXPECT_TRUE(page->IsAdEffectShown()) << "it stays active out of sight";
}

TEST_F(UIGameTest, ADevelopmentRunNeverShowsTheSideOffer) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    // The same call that starts the offer in a shipped run has no effect here, because the scene
    // was booted as a development run.
    Page()->ShowOrHideAdEffect(true, true);
    EXPECT_FALSE(Page()->IsAdEffectShown());
    EXPECT_TRUE(Page()->Part(UIGame::Element::CellCount)->activeSelf()) << "the debug count label shows";
}

TEST_F(UIGameTest, ATypedLevelOutsideTheDatabaseIsClamped) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    const int count = LevelController::Database()->AmountOfLevels();
    struct Case {
        std::string typed;
        int index;
    };
    // Typed numbers count from one and indices from zero, so "3" gives 2. Anything outside is
    // pulled to the nearest end: "-4" gives 0 and "999999" gives count - 1.
    for (const Case& c : {Case{"999999", count - 1}, Case{"-4", 0}, Case{"3", 2}}) {
        SCOPED_TRACE(c.typed);
        Page()->OnLevelInputUpdatedDev(c.typed);
        EXPECT_EQ(LevelController::levelSave->DisplayLevelIndex, c.index);
        // An accepted number loads its level, so the next one is typed only once that level can be
        // played.
        ASSERT_TRUE(WaitPlayable());
    }
    const int before = LevelController::levelSave->DisplayLevelIndex;
    // The index stands at 2 from the last case. Reading just the leading digit of "4x" would move
    // it to 3, so the whole text has to be a number.
    Page()->OnLevelInputUpdatedDev("4x");
    EXPECT_EQ(LevelController::levelSave->DisplayLevelIndex, before) << "text that is no number is ignored";
}

TEST_F(UIGameTest, ExitWhileATileFliesIntoTheDockDoesNothing) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    const std::vector<PebblorBehavior*> free = LevelController::GetClickableTiles();
    ASSERT_FALSE(free.empty());
    ASSERT_TRUE(LevelController::SubmitElement(*free.front()));
    // Makes sure the flight is really under way; without it the refused exit below would prove
    // nothing.
    ASSERT_TRUE(LevelController::Dock.Get()->HasActiveSlotMotion());
    Page()->ShowExitPopUp();
    Step(2);
    EXPECT_TRUE(Shown<UIGame>());
    EXPECT_TRUE(GameController::isGameActive);
    // A second is enough for the tile to land, after which the very same call is let through.
    StepTime(1.0);
    Page()->ShowExitPopUp();
    Step(2);
    EXPECT_FALSE(Shown<UIGame>()) << "once the tile has landed the exit leaves";
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_TRUE(RecoverLevelData::GetCurrentLevelData().has_value()) << "the level waits for the next entry";
}

TEST_F(UIGameTest, TheGuideUnlocksAfterASecondOfUnscaledTimeEvenWhileTheGameIsPaused) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    GameController::SetHasShowGuide(false);
    ASSERT_TRUE(Page()->CheckShowGuide());
    EXPECT_FALSE(Page()->CanCancelGuide());
    // Scaled time now stands still while StepTime still moves unscaled time on. A lock counted in
    // scaled time would never open in this test.
    eng::Time::SetTimeScale(0.0f);
    StepTime(0.9);
    Page()->GuideButtonCallback();
    EXPECT_TRUE(Page()->IsGuideShown()) << "locked for its first second";
    // 0.9 s and 0.2 s make 1.1 s, just past the one-second lock that refused the first tap.
    StepTime(0.2);
    eng::Time::SetTimeScale(1.0f);
    // Switched off by hand, so the true value checked below can only come from the callback that
    // closes the guide.
    RaycastController::Disable();
    Page()->GuideButtonCallback();
    EXPECT_FALSE(Page()->IsGuideShown());
    EXPECT_TRUE(RaycastController::isActive) << "the board takes taps again";
}

TEST_F(UIGameTest, TheOfferWithNoAdReadyKeepsCountingDown) {
    Boot(true, 9);
    ASSERT_TRUE(WaitPlayable());
    Page()->ShowOrHideAdEffect(true, true);
    StepTime(3.0);
    const float fill = Page()->AdEffectFill();
    Page()->OnAdButtonClick(); // off the device no rewarded ad is ever loaded
    StepTime(1.0);
    // A click that stopped the countdown would leave the fill where it was, so a strictly greater
    // value shows that the bar ran on.
    EXPECT_GT(Page()->AdEffectFill(), fill);
    EXPECT_NEAR(Page()->AdEffectOffset(), 0.0f, 0.5f) << "still in place";
}

TEST_F(UIGameTest, TheDebugCompletionUsesHintsUntilTheLevelEnds) {
    Boot(false);
    ASSERT_TRUE(WaitPlayable());
    GameController::SetHasShowGuide(true);
    Page()->CompleteDev();
    // An upper limit for the hints to clear the level, not its exact length. The outcome then
    // tells a completed level from one that merely stopped.
    StepTime(30.0);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed);
    EXPECT_FALSE(GameController::isGameActive) << "and it stopped with the level";
}

TEST_F(UIGameTest, TheSettingsButtonShowsTheSettingsPage) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    Page()->ShowUISettings();
    Step(2);
    EXPECT_TRUE(Shown<UISettings>());
    // Unlike the exit, opening the settings adds a page on top and does not replace the level's
    // page.
    EXPECT_TRUE(Shown<UIGame>()) << "the level stays under it";
}

namespace {

/// The brightness of the drawn screen at world points (through the main camera), read from an offscreen PNG.
std::vector<int> DrawnAt(const std::vector<eng::Vec3>& points) {
    static int shot = 0; // one file per picture, so each can be looked at
    // Needs a scene with a main camera, which the booted game scene provides.
    const eng::Camera* camera = eng::Camera::main();
    std::vector<eng::Vec2> screen;
    for (const eng::Vec3& world : points) {
        screen.push_back(camera->WorldToScreenPoint(world).xy());
    }
    // The counter goes round 0, 1, 2, which gives the three pictures of the guide test a file
    // each; a fourth call would write over the first.
    return flowtest::BrightnessAt(screen, "uigame_guide_test_" + std::to_string(shot++ % 3));
}

} // namespace

TEST_F(UIGameTest, TheFirstPlayGuideDimsThePageButLeavesTheDockClear) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    const DockBehavior* dock = LevelController::Dock.Get();
    ASSERT_NE(dock, nullptr);
    const eng::Vec3 dockAt = dock->node()->transform().position();
    // A point 2.5 world units above the dock, where the page is covered by the shade. Comparing it
    // with the dock itself tells a dimmed page from a darker picture as a whole.
    const eng::Vec3 aboveDock{dockAt.x, dockAt.y + 2.5f, dockAt.z};
    const std::vector<int> before = DrawnAt({dockAt, aboveDock});
    GameController::SetHasShowGuide(false);
    ASSERT_TRUE(Page()->CheckShowGuide());
    StepTime(0.8); // the overlay has popped in
    const std::vector<int> during = DrawnAt({dockAt, aboveDock});
    ASSERT_EQ(during.size(), 2U);
    EXPECT_NEAR(during[0], before[0], 6) << "the dock stays live in front of the shade";
    // Dimmed means below three quarters of the earlier brightness: 200 before asks for less than
    // 150. Undimmed points may differ by 6 at most.
    EXPECT_LT(during[1], before[1] * 3 / 4) << "the page above it is dimmed";
    // Only 0.8 s have passed, so GuideButtonCallback would still be locked; this call closes the
    // guide directly.
    Page()->ShowOrHideGuide(false);
    Step();
    EXPECT_NEAR(DrawnAt({aboveDock})[0], before[1], 6) << "nothing dimmed once the guide is gone";
}

TEST_F(UIGameTest, ADialogDimsTheTopBarAndThePowerUpBar) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    StepTime(0.5);
    // Beside the buttons, on the bars' own art.
    const std::vector<eng::Vec2> spots{flowtest::ScreenPointOf(Page()->Part(UIGame::Element::TopBar), 0.5f, 0.1f),
                                       flowtest::ScreenPointOf(Page()->Part(UIGame::Element::PowerUps), 0.02f, 0.5f)};
    const std::vector<int> before = flowtest::BrightnessAt(spots, "uigame_dialog_before");
    auto dialog = meta::CommonDlgTwo::ShowDlg("?", {});
    ASSERT_NE(dialog, nullptr);
    StepTime(0.6); // the dialog has popped in
    const std::vector<int> during = flowtest::BrightnessAt(spots, "uigame_dialog_during");
    ASSERT_EQ(during.size(), before.size());
    // The bars are checked one by one, since either of them could be drawn in front of the
    // dialog's shade while the other is dimmed.
    for (std::size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "top bar" : "power-up bar");
        EXPECT_LT(during[i], before[i] * 3 / 4) << "the dialog's shade lies over the page";
    }
}

TEST_F(UIGameTest, ATapOnAButtonUnderADialogGoesToTheDialog) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    StepTime(0.5);
    // Taken before the dialog opens and used for both taps, so the dialog is the only difference
    // between them.
    const eng::Vec2 settings = flowtest::ScreenPointOf(Page()->Part(UIGame::Element::SettingButton));
    auto dialog = meta::CommonDlgTwo::ShowDlg("?", {});
    ASSERT_NE(dialog, nullptr);
    StepTime(0.6);
    // Goes in as screen input, so the hit test decides who receives it; pressing the button object
    // directly would bypass the dialog.
    eng::Input::InjectTap(settings);
    StepTime(0.5);
    EXPECT_FALSE(Shown<UISettings>()) << "the settings button lies under the dialog's shade";
    BrineFramework::GameModule::UI()->DestroyAllPanel();
    StepTime(0.2);
    // Also proves that the point lies on the button. Otherwise the first tap could have passed
    // simply by missing it.
    eng::Input::InjectTap(settings);
    StepTime(0.5);
    EXPECT_TRUE(Shown<UISettings>()) << "and works once the dialog is gone";
}
