// The level-complete page: its timeline after a win, the coin credits in four steps, the ad award and Next.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "framework/core/GameEvent.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/ui/UIModule.h"
#include "game/app/EventNameDef.h"
#include "game/flow/CompleteFixture.h"
#include "game/flow/DrawnPixels.h"
#include "game/meta/UIRatesDlg.h"

using flow::UIComplete;
using flow::UICompletePage;

using board::LevelController;

using app::EventNameDef;
using app::GPUserDataManager;

namespace {

using flowtest::CompleteFixture;

constexpr int COIN_CHEST_LEVEL = 2; ///< the last level of the shipped first stage: a chest of 100 coins
constexpr int PLAIN_LEVEL = 3;      ///< the first level of the second stage: no chest
constexpr double MARGIN = 0.05;     ///< seconds around a planned step (frames are 1/60 s)

// The tests show the page as after a win and then move the clock to just before or just after a
// planned step. Coins are read as differences from a balance taken earlier in the test, so the
// starting balance does not matter.
class UICompleteTest : public CompleteFixture {
protected:
    // A missing node counts as off, so EXPECT_FALSE on this does not show that the node exists.
    static bool IsOn(eng::Node* node) { return node != nullptr && node->activeSelf(); }
    static bool CoverOn() { return IsOn(Page()->Page()->TouchCover()); }
    /// The coins credited between the marks, seconds after now, each read MARGIN after its mark.
    static std::vector<int> CreditsAt(const std::vector<double>& marks) {
        // The marks must ascend and count from the call, not from each other. For {1.0, 1.1} the
        // balance is read at 1.05 and 1.15 s, and each entry is the gain since the reading before
        // it.
        std::vector<int> steps;
        double now = 0.0;
        int last = Coins();
        for (double mark : marks) {
            // Taking off the time already passed keeps the margins from adding up over the marks.
            Advance(mark + MARGIN - now);
            now = mark + MARGIN;
            steps.push_back(Coins() - last);
            last = Coins();
        }
        return steps;
    }
    /// Shown after a win, with the controls up and the level-pass bar filled.
    static void ShowSettled(int levelIndex) {
        ShowAfterWin(levelIndex);
        // The second after CONTROLS_AT covers the bar's fill, so for a chest level the chest is
        // already open on return and Next has an award to handle.
        Advance(UIComplete::CONTROLS_AT + 1.0 + MARGIN);
    }
};

TEST_F(UICompleteTest, ControlsAppearThreeSecondsAfterTheShowWithTapsBlockedWhileTheReelStarts) {
    Boot(true, 10);
    ShowAfterWin(PLAIN_LEVEL);
    UICompletePage* view = Page()->Page();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(IsOn(view->SafeArea())) << "no control is visible yet";
    EXPECT_FALSE(IsOn(view->LightEff()));
    Advance(0.3);
    EXPECT_TRUE(IsOn(view->LightEff()));
    // The clock now stands at CONTROLS_AT - MARGIN, and the next step takes it to CONTROLS_AT +
    // MARGIN, which pins the moment the controls appear to a window of 0.1 s.
    Advance(UIComplete::CONTROLS_AT - 0.3 - MARGIN);
    EXPECT_FALSE(IsOn(view->SafeArea()));
    Advance(2 * MARGIN);
    EXPECT_TRUE(IsOn(view->SafeArea()));
    EXPECT_TRUE(IsOn(view->NextLevelButton()->node()));
    EXPECT_TRUE(Page()->AdAward()->IsAnimating()) << "the reel spins to the pick";
    EXPECT_TRUE(CoverOn());
    // The cover's time runs from the controls' appearance. The clock is already MARGIN past that,
    // so this ends MARGIN after the cover is due to lift.
    Advance(UIComplete::PICK_COVER);
    EXPECT_FALSE(CoverOn());
    EXPECT_TRUE(kit::PageManager::HandleBackKey()) << "the page takes the back key";
    EXPECT_TRUE(Shown<UIComplete>()) << "and stays";
}

TEST_F(UICompleteTest, TheChestsCoinsLandInFourStepsAfterNextAndTheNextLevelIsAskedForAt2Point3Seconds) {
    Boot(true, 10);
    ShowSettled(COIN_CHEST_LEVEL);
    ASSERT_TRUE(Page()->PerNode()->GetBGetBoxAward());
    const int coins = Coins();
    Page()->NextLevelButton();
    // Nothing has come by 1.05 s; then a quarter of the 100 lands at each of 1.1, 1.3, 1.5 and 1.7
    // s.
    EXPECT_EQ(CreditsAt({1.0, 1.1, 1.3, 1.5, 1.7}), (std::vector<int>{0, 25, 25, 25, 25}));
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(Shown<UIComplete>());
    // CreditsAt left the clock at 1.75 s after the press. This takes it to 2.25 and the next step
    // to 2.35, one on each side of 2.3.
    Advance(2.3 - 1.7 - 2 * MARGIN);
    EXPECT_TRUE(Shown<UIComplete>());
    Advance(2 * MARGIN);
    EXPECT_FALSE(Shown<UIComplete>()) << "hidden on the way to the next level";
    ASSERT_TRUE(WaitPlayable());
    // The level loaded is the one the user data names, so the test does not assume it is the won
    // index plus one.
    EXPECT_EQ(LevelController::LoadedLevelIndex, GPUserDataManager::Instance()->GetFinalLevelNum());
}

TEST_F(UICompleteTest, TheBadgeShowsTheNextLevelsDifficultyAndTheCoinPanelFollowsTheCredits) {
    Boot(true, 30);
    struct Case {
        int wonIndex;
        bool badge;
    };
    // Winning index 18 leads to index 19, which is row 20 when rows are counted from one. The
    // badge goes by that row, not by the level just won.
    const Case cases[] = {{18, true}, {19, false}}; // the shipped row 20 is hard, row 21 is not
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wonIndex);
        ShowSettled(c.wonIndex);
        ASSERT_NE(Page()->Difficulty(), nullptr);
        EXPECT_EQ(Page()->Difficulty()->node()->activeSelf(), c.badge);
        // The page is hidden between cases so that each one goes through a whole new show.
        kit::PageManager::HidePage<UIComplete>();
    }
    ShowSettled(PLAIN_LEVEL);
    Page()->AddAdCoinAward(20);
    // The last ad coins land at 1.7 s, so after 2 s the label has to agree with the final balance.
    Advance(2.0);
    ASSERT_NE(Page()->CoinPanel(), nullptr);
    EXPECT_EQ(Page()->CoinPanel()->Label()->text(), std::to_string(Coins()));
}

TEST_F(UICompleteTest, NextAfterAnItemChestFliesItAndMovesOnWithoutCreditingCoins) {
    Boot(true, 10);
    ShowSettled(7); // the last level of the shipped second stage: a chest of one shuffle
    ASSERT_TRUE(Page()->PerNode()->GetBGetBoxAward());
    const int coins = Coins();
    Page()->NextLevelButton();
    // An item chest has no coin steps to wait for, so two frames are enough here, against 2.3 s
    // for a coin chest.
    Step(2);
    EXPECT_FALSE(Shown<UIComplete>()) << "the item was granted when the chest opened; Next goes on";
    EXPECT_EQ(Coins(), coins);
    ASSERT_TRUE(WaitPlayable());
}

TEST_F(UICompleteTest, TheResultPlaysOnceThenLoopsAndHidingThePageResetsIt) {
    Boot(true, 10);
    ShowAfterWin(PLAIN_LEVEL);
    BrineFramework::UISkeletonView* result = Page()->Page()->ResultSkel();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->AnimationName(0), UIComplete::RESULT_START);
    EXPECT_FALSE(result->Loops(0));
    Advance(UIComplete::LOOP_AT + MARGIN);
    EXPECT_EQ(result->AnimationName(0), UIComplete::RESULT_LOOP);
    EXPECT_TRUE(result->Loops(0));
    // Hiding keeps the page and its nodes alive: result and Page() are still read below. An empty
    // animation name means that nothing plays on track 0.
    kit::PageManager::HidePage<UIComplete>();
    EXPECT_EQ(result->AnimationName(0), "");
    EXPECT_FALSE(IsOn(Page()->Page()->LightEff()));
}

TEST_F(UICompleteTest, StepsAlwaysAddUpToTheAward) {
    Boot(true, 10);
    ShowSettled(PLAIN_LEVEL);
    struct Case {
        const char* what;
        int total;
        bool chest;
        std::vector<int> steps;
    };
    // The first three steps are equal shares rounded down and the last takes the rest. Chest coins
    // go by quarters: 10 / 4 = 2, then 10 - 6 = 4. Ad coins go by fifths: 41 / 5 = 8, then 41 - 24
    // = 17. With 3 coins the share is 0 and everything comes in the last step.
    const std::vector<Case> cases = {{"10 chest coins", 10, true, {2, 2, 2, 4}},
                                     {"3 ad coins", 3, false, {0, 0, 0, 3}},
                                     {"41 ad coins", 41, false, {8, 8, 8, 17}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.chest) {
            Page()->ExcuteCommonAddCoin([] {}, c.total);
        } else {
            Page()->AddAdCoinAward(c.total);
        }
        EXPECT_EQ(CreditsAt({1.1, 1.3, 1.5, 1.7}), c.steps);
        // Leaves a gap after the last step, so that nothing from this award falls into the next
        // case's counts.
        Advance(1.0);
    }
}

TEST_F(UICompleteTest, NextPressedAgainCreditsTheChestOnceAndALostNetworkStillCreditsIt) {
    Boot(true, 10);
    ShowSettled(COIN_CHEST_LEVEL);
    int coins = Coins();
    Page()->NextLevelButton();
    // The second press comes in the same frame, before any coin has landed and with the page still
    // up, so neither of those can be what stops a second credit.
    Page()->NextLevelButton();
    // Long enough for the last coins at 1.7 s and for the move to the next level at 2.3 s.
    Advance(2.5);
    EXPECT_EQ(Coins(), coins + 100);
    ASSERT_TRUE(WaitPlayable());

    LoseNetwork();
    ShowSettled(COIN_CHEST_LEVEL);
    ASSERT_TRUE(Page()->PerNode()->GetBGetBoxAward());
    // The first half changed the balance, so it is read anew.
    coins = Coins();
    Page()->NextLevelButton();
    // No time passes between the press and this check: without a network the whole amount is
    // credited inside the call instead of in four steps.
    EXPECT_EQ(Coins(), coins + 100) << "at once, with no animation";
    Step(2);
    EXPECT_FALSE(Shown<UIComplete>()) << "and Next goes on at once";
}

TEST_F(UICompleteTest, TheAdButtonShowsFromLevelNumberSeven) {
    // The button goes by the user's level number, 6 and then 7. The level won is index 3 both
    // times and plays no part in it.
    Boot(true, 6);
    ShowSettled(PLAIN_LEVEL);
    EXPECT_FALSE(IsOn(Page()->Page()->AdAwardButton()->node()));
    // The page is hidden first so that the next show decides anew whether the button appears.
    kit::PageManager::HidePage<UIComplete>();
    GPUserDataManager::Instance()->SetLevelNum(7);
    ShowSettled(PLAIN_LEVEL);
    EXPECT_TRUE(IsOn(Page()->Page()->AdAwardButton()->node()));
}

TEST_F(UICompleteTest, TheWatchedAdPaysThePickedCell) {
    Boot(true, 10);
    ShowSettled(PLAIN_LEVEL);
    GPUserDataManager* user = GPUserDataManager::Instance();
    // The page makes the pick and the test does not fix it. All three balances are noted, and each
    // check below expects a change only if its own cell was picked, so a wrong or a double payment
    // fails.
    const int pick = Page()->AdAwardIdx();
    const int coins = Coins();
    const int undos = user->GetUndoItemCount();
    const int hints = user->GetHintItemCount();
    // Sent directly in place of a watched ad, so no ad SDK is needed here.
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::UICompleteExtraAward));
    // If the pick is coins they arrive in steps up to 1.7 s, so the balances are read after that.
    Advance(2.0);
    // The shipped reel: 40 coins, one undo, one hint.
    EXPECT_EQ(Coins() - coins, pick == 0 ? 40 : 0);
    EXPECT_EQ(user->GetUndoItemCount() - undos, pick == 1 ? 1 : 0);
    EXPECT_EQ(user->GetHintItemCount() - hints, pick == 2 ? 1 : 0);
    EXPECT_FALSE(IsOn(Page()->Page()->AdAwardButton()->node())) << "one award per showing";
    EXPECT_FALSE(CoverOn());
}

TEST_F(UICompleteTest, ADevelopmentRunHidesTheAdButtonCreditsNothingAndStillMovesOn) {
    Boot(false);
    ShowSettled(PLAIN_LEVEL);
    EXPECT_FALSE(IsOn(Page()->Page()->AdAwardButton()->node())) << "no award texts to pay";
    // The hidden button cannot be pressed, so the award is called directly. It has to run through
    // without logging an error, which the last check of the test covers.
    Page()->AddAdCoinAward(30);
    Advance(2.0);
    Page()->NextLevelButton();
    Step(2);
    EXPECT_FALSE(Shown<UIComplete>());
    EXPECT_EQ(Errors(), "");
}

} // namespace

namespace {

/// The size of a label laid out on one line at the size it is drawn at.
eng::Vec2 LaidOut(const eng::Text& text) {
    const bool bold = text.fontStyle() == eng::FontStyle::Bold || text.fontStyle() == eng::FontStyle::BoldAndItalic;
    // The fitted size is used because a label may be drawn smaller than its set size in order to
    // fit its frame.
    const eng::TextStyle style{text.font(), static_cast<float>(text.FittedFontSize()), bold, text.lineSpacing()};
    return eng::TextMeasurer::Current().Measure(text.runs(), style, 0.0f);
}

/// The level-pass tip's text as the node writes it.
std::string TipText(int left) {
    using flow::UICompletePerNode;
    // The count alone picks the term: 0 is ready, 1 has its own text and anything higher uses the
    // general one. The ready text takes no number, so it is returned unformatted.
    if (left <= 0) {
        return BrineFramework::LocalizeMgr::GetString(UICompletePerNode::TIP_READY);
    }
    const std::string format =
        BrineFramework::LocalizeMgr::GetString(left == 1 ? UICompletePerNode::TIP_ONE : UICompletePerNode::TIP_MANY);
    return eng::text::Format(format, eng::text::Format(UICompletePerNode::LEFT_FORMAT, left));
}

/// A rectangle's left and right edges in world space.
std::pair<float, float> WorldSpan(const eng::Node* node) {
    // Corners 0 and 2 are diagonally opposite, so their x values are the left and right edges as
    // long as the rectangle is not turned or mirrored.
    const auto corners = node->GetComponent<eng::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[2].x};
}

} // namespace

TEST_F(UICompleteTest, TheTitleAndTheLevelPassTipFitTheirFramesInBothLanguages) {
    Boot(true, 10);
    ShowSettled(PLAIN_LEVEL);
    eng::Node* titleNode = Page()->Page()->ResultSkel()->node()->Find("Title");
    ASSERT_NE(titleNode, nullptr);
    eng::Text* title = titleNode->GetComponent<eng::Text>();
    eng::Text* tip = Page()->PerNode()->ProgressUILb();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(tip, nullptr);
    const auto [bannerLeft, bannerRight] = WorldSpan(Page()->Page()->ResultSkel()->node());
    // The banner's stars sit from 90 to 130 units in from each end of its 640.
    const float starsInner = (bannerRight - bannerLeft) * 130.0f / 640.0f;
    for (const char* language : {"en", "zh-CN"}) {
        BrineFramework::LocalizeMgr::SetLanguage(language);
        BrineFramework::LocalizeMgr::Instance()->UpdateSources();
        // The texts are looked up after the language change and written by the test itself, so the
        // check does not depend on the page refreshing its labels.
        title->SetText(BrineFramework::LocalizeMgr::GetString("UIComplete_Title"));
        // These three counts reach each of the tip's three terms once.
        for (int left : {3, 1, 0}) {
            SCOPED_TRACE(std::string(language) + ", levels left " + std::to_string(left));
            tip->SetText(TipText(left));
            Step();
            for (const eng::Text* label : {title, tip}) {
                const eng::Rect frame = label->rectTransform()->rect();
                const eng::Vec2 size = LaidOut(*label);
                EXPECT_LE(size.x, frame.width) << label->plainText();
                EXPECT_LE(size.y, frame.height) << label->plainText();
            }
        }
        // These compare frames, not drawn letters. Together with the size checks above, which keep
        // the text inside its frame, they keep the text off the stars and the chest.
        const auto [titleLeft, titleRight] = WorldSpan(titleNode);
        EXPECT_GE(titleLeft, bannerLeft + starsInner) << "the title keeps clear of the left star";
        EXPECT_LE(titleRight, bannerRight - starsInner) << "and of the right one";
        EXPECT_LT(WorldSpan(tip->node()).second, WorldSpan(Page()->PerNode()->ChestNode()).first)
            << "the tip ends before the chest";
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    BrineFramework::LocalizeMgr::SetLanguage("en");
}

TEST_F(UICompleteTest, TheRateDialogDrawsAndTakesTapsOverThePage) {
    Boot(true, 10);
    ShowSettled(PLAIN_LEVEL);
    const eng::Vec2 next = flowtest::ScreenPointOf(Page()->NextButton()->node());
    // The brightness is taken at the same point before and during the dialog, so the test needs no
    // fixed colour: under three quarters of the first value counts as shaded.
    const int before = flowtest::BrightnessAt({next}, "uicomplete_rate_before").at(0);
    auto dialog = BrineFramework::GameModule::UI()->OpenPanel<meta::UIRatesDlg>();
    ASSERT_NE(dialog, nullptr);
    Advance(0.6);
    EXPECT_LT(flowtest::BrightnessAt({next}, "uicomplete_rate_during").at(0), before * 3 / 4)
        << "the dialog's shade lies over the Next button";
    eng::Input::InjectTap(next);
    // Next needs at most about 2.3 s to leave the page even with coins to credit, so a tap that
    // had reached it would show by now.
    Advance(3.0);
    EXPECT_TRUE(Shown<UIComplete>()) << "the tap went to the dialog, not to Next";
    EXPECT_EQ(LevelController::LoadedLevelIndex, PLAIN_LEVEL);
    EXPECT_TRUE(BrineFramework::GameModule::UI()->ExistPanel<meta::UIRatesDlg>()) << "its shade takes taps and stays";
}
