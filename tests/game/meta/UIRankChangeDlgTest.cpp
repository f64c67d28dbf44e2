// The rank-change dialog: the three animations on the virtual clock, the count-down, closing and reuse.
#include "game/meta/UIRankChangeDlg.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/RankData.h"
#include "game/board/LevelController.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankCells.h"

using board::InGameGoldenTreeData;
using board::LevelController;
using meta::IRankCell;
using meta::UIGameFunc;
using meta::UIGoldTreeHelp;
using meta::UINormalRankCell;
using meta::UIRankChangeDlg;
using meta::UIRankTopCell;

using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace {

using cfg::Json;

// Plays the rank-change dialog against made-up boards and looks at it between the phases of its
// animation. The board, the previous place and the level's gain decide which animation runs and
// where it starts, so a test sets them before it opens the dialog. StepTime then moves the virtual
// clock to chosen points, where cells, effects and the touch lock are checked. Closing parks the
// one dialog instead of destroying it and stores the player's place, so tests that open it
// repeatedly write the previous place anew when they need a certain start.
class UIRankChangeDlgTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        datatest::SetUtc(2025, 10, 8, 12);
        // Follows SetUtc because the server time is taken from the clock just set.
        GameData::SetServerTime(eng::DateTime::Now().ToUnixSeconds());
        // The same id stands in the test boards, which is how an entry is known as the player's
        // own.
        GPUserDataManager::Instance()->SetUID("me");
        Record().SetLevelNum(20);
        Record().SetGoldenTreeActOpen(true);
        Record().SetGoldenTreeBoardId(120002);
        GameData::SetBFromStartScene(true);
        LevelController::GoldenTreeData = std::make_shared<InGameGoldenTreeData>();
        LevelController::GoldenTreeData->SetMaxGoldenTreeCnt(6);
    }
    void TearDown() override {
        LevelController::GoldenTreeData.reset();
        MetaFixture::TearDown();
    }
    static GPUserData& Record() { return GPUserDataManager::GPUserData(); }
    /// A backend board of count entries: robots at 5000 - 2i, the player at the score that puts it at place.
    static void LoadBoard(int count, int place) {
        // An odd score between two even ones, so there is never a tie. For place 10 it is 4981:
        // robot 9 has 4982 and robot 10 has 4980.
        const int score = 5001 - 2 * place;
        Json list = Json::array();
        list.push_back(Json{{"playerName", "me"}, {"playerId", "me"}, {"pictureUrl", "3"}, {"score", score}});
        for (int i = 1; i < count; ++i) {
            list.push_back(Json{{"playerName", "r" + std::to_string(i)},
                                {"playerId", "srv" + std::to_string(i)},
                                {"pictureUrl", std::to_string(i % 12 + 1)},
                                {"score", 5000 - 2 * i}});
        }
        // The player's own record gets the same score as the board entry, so the two sources
        // agree.
        Record().SetGoldenTreeActPoint(score);
        GameData::Rank()->SaveGetLeaderBoardData(Json{{"boardlist", list}}.dump());
    }
    static void Collected(int trees) { LevelController::GoldenTreeData->SetCurrentGoldenTreeCnt(trees); }
    /// The node of that name anywhere in the dialog (the +N effect moves between cells).
    static eng::Node* Effect(const UIRankChangeDlg& dlg, const std::string& name) {
        eng::Node* found = Deep(dlg.viewNode(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Searches depth first, starting with the node itself, and the first match wins. A null start
    // or a name that is not found gives null, which Effect reports.
    static eng::Node* Deep(eng::Node* node, const std::string& name) {
        if (node == nullptr || node->name() == name) {
            return node;
        }
        for (int i = 0; i < node->childCount(); ++i) {
            if (eng::Node* found = Deep(node->GetChild(i), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Returns the numbers of all active pictures, not just the first, so that comparing with a
    // list of one also proves that the other five are off.
    static std::vector<int> CollectShown(const UIRankChangeDlg& dlg) {
        std::vector<int> shown;
        eng::Node* effect = Effect(dlg, "rankTreeCollect");
        for (int i = 1; i <= 6; ++i) {
            if (effect->Find("Collect_" + std::to_string(i))->activeSelf()) {
                shown.push_back(i);
            }
        }
        return shown;
    }
    static std::string Text(const BrineFramework::UIView& view, const std::string& path) {
        return Part<eng::Text>(view, path)->text();
    }
    // The cast fails for a null cell and for cells of another type, such as those of the top
    // places, and the answer is then false.
    static bool OwnBackground(const IRankCell* cell) {
        auto* row = dynamic_cast<const UINormalRankCell*>(cell);
        return row != nullptr && row->viewNode()->Find("cellBg2")->activeSelf();
    }
};

} // namespace

TEST(UIRankChangeDlgChoice, TheCurrentAndPreviousPlacesPickTheAnimation) {
    using A = UIRankChangeDlg::AnimType;
    struct Case {
        std::int64_t current, previous;
        A type;
    };
    // Places 1 to 3 give Top whatever came before, even -1. Below them a Rise needs a previous
    // place that is positive and larger, as in 10 after 27. The same place, a drop, 0 and -1 all
    // give Stay.
    const Case cases[] = {{1, 27, A::Top},   {3, 3, A::Top},    {2, -1, A::Top},   {10, 27, A::Rise}, {4, 5, A::Rise},
                          {12, 12, A::Stay}, {14, 12, A::Stay}, {10, -1, A::Stay}, {4, 0, A::Stay}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " after " << c.previous);
        EXPECT_EQ(UIRankChangeDlg::ChooseAnim(c.current, c.previous), c.type);
    }
}

TEST_F(UIRankChangeDlgTest, ARiseStartsAtThePreviousPlaceWithTheOldScoreAndEndsOnTheNewRow) {
    LoadBoard(30, 10);
    Record().SetGoldenTreeLastRank(27); // first level after joining a board
    Collected(3);
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->LastAnim(), UIRankChangeDlg::AnimType::Rise);
    EXPECT_EQ(dlg->MyRank(), 10);
    EXPECT_FALSE(dlg->TouchEnabled());
    EXPECT_TRUE(Effect(*dlg, "touchCover")->activeSelf());
    UINormalRankCell* moving = dlg->AnimCell();
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->userData().rank, 27);
    // Place 10 has 4981 points, so the moving row starts with 4978, the score before the three
    // trees.
    EXPECT_EQ(moving->userData().score, 5001 - 20 - 3) << "the score before the level's gain";
    StepTime(0.15);
    EXPECT_EQ(CollectShown(*dlg), std::vector<int>{3});
    // CellAt counts from zero, so place 27 is index 26.
    const eng::Vec3 startRow = dlg->CellAt(26)->GetLayoutNode()->node()->transform().position();
    EXPECT_NEAR(moving->viewNode()->transform().position().y, startRow.y, 0.5f) << "stands on the row of place 27";
    StepTime(2.0); // the +N effect ends, the list starts to travel
    // At 2.15 s the moving row already carries the new place, although it is still on its way
    // there.
    EXPECT_EQ(moving->userData().rank, 10);
    EXPECT_TRUE(Effect(*dlg, "myRankUpEff")->activeSelf());
    EXPECT_FALSE(Effect(*dlg, "rankTreeCollect")->activeSelf());
    StepTime(1.0); // the travel takes at most a second
    // At 3.15 s the travel effect has given way to the arrival effect, yet touches stay blocked
    // until that has played too.
    EXPECT_FALSE(Effect(*dlg, "myRankUpEff")->activeSelf());
    EXPECT_TRUE(Effect(*dlg, "myRankUpArrive")->activeSelf());
    EXPECT_FALSE(dlg->TouchEnabled());
    StepTime(1.05);
    EXPECT_TRUE(dlg->TouchEnabled());
    // The moving row has done its work: it is hidden, and the list's own row at place 10 now
    // carries the player's background.
    EXPECT_FALSE(moving->viewNode()->activeSelf());
    EXPECT_TRUE(OwnBackground(dlg->CellAt(9))) << "the row of place 10";
    EXPECT_FALSE(OwnBackground(dlg->CellAt(26)));
}

TEST_F(UIRankChangeDlgTest, AGainAboveSixShowsSixAndTheOldScoreNeverGoesBelowZero) {
    struct Case {
        int place, trees, last;
        std::int64_t oldScore;
        int shown;
    };
    LoadBoard(30, 12);
    const std::int64_t score = 5001 - 24;
    // The score is 4977. Nine trees count as six, so the old score is 4971 and picture 6 shows;
    // six trees give the same, and one tree gives 4976. The first row rises from 20, the others
    // stay at 12.
    const Case cases[] = {{12, 9, 20, score - 6, 6}, {12, 6, 12, score - 6, 6}, {12, 1, 12, score - 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trees);
        Collected(c.trees);
        // Closing the dialog stores the current place, so the previous one is written again for
        // each pass.
        Record().SetGoldenTreeLastRank(c.last);
        UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->AnimCell()->userData().score, c.oldScore);
        StepTime(0.15);
        EXPECT_EQ(CollectShown(*dlg), std::vector<int>{c.shown});
        // Lets the animation finish before the dialog is hidden for the next pass.
        StepTime(4.0);
        dlg->HideMe();
    }
    // Two points minus five trees would be -3, and the dialog must start at 0. Four players with
    // more points put the player at place 5, below the top three, so the moving row is the one to
    // check.
    Record().SetGoldenTreeActPoint(2);
    GameData::Rank()->SaveGetLeaderBoardData(
        R"({"boardlist":[{"playerId":"me","score":2},{"playerId":"a","score":900},{"playerId":"b","score":800},{"playerId":"c","score":700},{"playerId":"d","score":600}]})");
    Collected(5);
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    EXPECT_EQ(dlg->AnimCell()->userData().score, 0);
}

TEST_F(UIRankChangeDlgTest, ATopPlaceCountsTheGainUpInItsCellThenShowsThePlaceEffect) {
    LoadBoard(30, 2);
    Record().SetGoldenTreeLastRank(5);
    Collected(4);
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->LastAnim(), UIRankChangeDlg::AnimType::Top);
    auto* second = dynamic_cast<UIRankTopCell*>(dlg->CellAt(1));
    ASSERT_NE(second, nullptr);
    // Place 2 has 4997 points. The cell opens with 4993 and picture 4, and has counted up to 4997
    // by 1.55 s.
    const std::int64_t score = 5001 - 4;
    EXPECT_EQ(Text(*second, "scoreLb"), std::to_string(score - 4));
    EXPECT_EQ(CollectShown(*dlg), std::vector<int>{4});
    StepTime(1.4);
    // Still locked at 1.4 s and free at 1.55 s: a top place has no travel to wait for.
    EXPECT_FALSE(dlg->TouchEnabled());
    StepTime(0.15);
    EXPECT_EQ(Text(*second, "scoreLb"), std::to_string(score));
    EXPECT_TRUE(dlg->TouchEnabled());
    EXPECT_TRUE(Effect(*dlg, "rankEffNo2")->activeSelf());
    EXPECT_FALSE(Effect(*dlg, "rankEffNo1")->activeSelf());
    // The row may be active as long as it stands at or above the parking height; only an active
    // row below that height would be seen.
    EXPECT_FALSE(dlg->AnimCell()->viewNode()->activeSelf() &&
                 dlg->AnimCell()->viewRect()->anchoredPosition().y < UIRankChangeDlg::PARK_ROW_Y)
        << "the moving row stays parked out of sight";
}

TEST_F(UIRankChangeDlgTest, NoRiseCountsInPlaceAndArrivesWithoutTravel) {
    struct Case {
        int last;
        const char* why;
    };
    LoadBoard(30, 12);
    Collected(2);
    const Case cases[] = {{12, "same place"}, {9, "a drop"}, {-1, "no previous place"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Record().SetGoldenTreeLastRank(c.last);
        UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
        ASSERT_EQ(dlg->LastAnim(), UIRankChangeDlg::AnimType::Stay);
        const eng::Vec2 list = Part<eng::RectTransform>(*dlg, "safeArea/Frame/scrollView/content")->anchoredPosition();
        // The list stands at place 12 from the moment the dialog opens. The same position is
        // checked again after the arrival effect starts, which proves that nothing scrolled in
        // between.
        EXPECT_EQ(list.y, dlg->GetDstAnchoredPos(12).y);
        StepTime(0.15 + 2.0);
        // The clock reaches 2.15 s here, when a rise would show its travel effect, then 2.4 s for
        // the arrival effect and 3.4 s for the end of the touch lock.
        EXPECT_EQ(dlg->AnimCell()->userData().rank, 12);
        EXPECT_FALSE(Effect(*dlg, "myRankUpEff")->activeSelf()) << "no travel";
        StepTime(0.25);
        EXPECT_TRUE(Effect(*dlg, "myRankUpArrive")->activeSelf());
        EXPECT_EQ(Part<eng::RectTransform>(*dlg, "safeArea/Frame/scrollView/content")->anchoredPosition().y, list.y);
        StepTime(1.0);
        EXPECT_TRUE(dlg->TouchEnabled());
        EXPECT_TRUE(OwnBackground(dlg->CellAt(11)));
        // Parks the dialog so that the next case opens it afresh with another previous place.
        dlg->HideMe();
    }
}

TEST_F(UIRankChangeDlgTest, CloseAndContinueHideStoreThePlaceAndRunTheContinuationOnce) {
    LoadBoard(30, 8);
    Record().SetGoldenTreeLastRank(20);
    Collected(1);
    for (const char* button : {"safeArea/Frame/closeBtn", "safeArea/Frame/continueBtn"}) {
        SCOPED_TRACE(button);
        int runs = 0;
        UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
        // The callback is emptied before it is called, so a continuation can set a new one without
        // losing it when the old one returns.
        dlg->AfterAct = [&] {
            ++runs;
            // The continuation may reopen the dialog: what it closed with is taken already.
            EXPECT_EQ(dlg->AfterAct, nullptr);
        };
        Press(Part<eng::Button>(*dlg, button));
        EXPECT_EQ(runs, 0) << "the cover catches the touch during the animation";
        StepTime(5.0);
        Press(Part<eng::Button>(*dlg, button));
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(dlg->parked());
        // Closing moves the dialog aside and keeps it, which is why dlg can still be used after
        // the close.
        EXPECT_EQ(dlg->viewRect()->anchoredPosition().x, UIRankChangeDlg::PARKED_X);
        EXPECT_EQ(Record().goldenTreeLastRank(), 8);
        // A press on a parked dialog must not run the continuation again.
        Press(Part<eng::Button>(*dlg, button));
        EXPECT_EQ(runs, 1);
        // The close has just stored place 8. Setting 20 again gives the second button the same
        // rise to wait through.
        Record().SetGoldenTreeLastRank(20);
    }
}

TEST_F(UIRankChangeDlgTest, TheDialogIsReusedAndAParkedOneLetsTheBackKeyPass) {
    LoadBoard(30, 8);
    Collected(1);
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->CellCount(), 30);
    StepTime(5.0);
    int runs = 0;
    dlg->AfterAct = [&] { ++runs; };
    // HandleTopPanelEsc returns true when a panel took the key. The dialog takes it in two ways:
    // idle, it closes; during the animation, it swallows the key and stays open. Once parked it
    // returns false, so the key is free for others.
    EXPECT_TRUE(UI().HandleTopPanelEsc()) << "the back key closes as the close button";
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(UI().HandleTopPanelEsc()) << "a parked dialog does not take the back key";
    EXPECT_EQ(UIGameFunc::OpenRankChangeDlg(), dlg);
    EXPECT_EQ(dlg->CellCount(), 30) << "no second set of rows";
    EXPECT_FALSE(dlg->parked());
    EXPECT_TRUE(UI().HandleTopPanelEsc()) << "taken during the animation";
    EXPECT_FALSE(dlg->parked());
    // Destroying while the animation runs takes another path than closing, but it must store place
    // 8 as well.
    UI().DestroyAllPanel();
    EXPECT_EQ(UIRankChangeDlg::Instance(), nullptr);
    EXPECT_EQ(Record().goldenTreeLastRank(), 8) << "stored on destroy too";
}

TEST_F(UIRankChangeDlgTest, APlayerOffTheShownBoardSeesTheBoardWithoutAnAnimation) {
    // Place 35 of 40 is not among the shown rows, so the dialog reports -1 as the player's place,
    // plays nothing and takes touches at once.
    LoadBoard(40, 35);
    Record().SetGoldenTreeLastRank(27);
    Collected(2);
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->LastAnim(), UIRankChangeDlg::AnimType::None);
    EXPECT_EQ(dlg->MyRank(), -1);
    EXPECT_TRUE(dlg->TouchEnabled());
    StepTime(3.0);
    int runs = 0;
    dlg->AfterAct = [&] { ++runs; };
    Press(Part<eng::Button>(*dlg, "safeArea/Frame/continueBtn"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Record().goldenTreeLastRank(), 27) << "no place to store";
}

TEST_F(UIRankChangeDlgTest, ThePreviousPlaceBeyondAShortBoardCountsInPlace) {
    // Set before the board is saved, so that the shorter limit applies to it.
    GameData::Rank()->RankListMax = 6; // a board of six rows, so place 27 has none
    Record().SetGoldenTreeActPoint(5000);
    GameData::Rank()->SaveGetLeaderBoardData(
        R"({"boardlist":[{"playerId":"a","score":9000},{"playerId":"b","score":8000},{"playerId":"c","score":7000},{"playerId":"d","score":6000},{"playerId":"me","score":5000},{"playerId":"e","score":100}]})");
    Record().SetGoldenTreeLastRank(27);
    Collected(2);
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    ASSERT_NE(dlg, nullptr);
    ASSERT_LT(dlg->CellCount(), 27);
    // Place 5 after 27 would be a rise by the numbers alone, but a rise starts on the row of the
    // previous place, and this board has no row 27. The dialog therefore falls back to counting in
    // place.
    EXPECT_EQ(dlg->LastAnim(), UIRankChangeDlg::AnimType::Stay);
    StepTime(4.0);
    EXPECT_TRUE(dlg->TouchEnabled());
}

TEST_F(UIRankChangeDlgTest, TheCountDownRunsToTheEndOfTheDayAndNeverBelowZero) {
    LoadBoard(30, 8);
    struct Case {
        int h, m, s;
        const char* text;
    };
    // The text is the time left in the day plus one second: one second left reads 00:00:02, and
    // 23:59:59 left reads 24:00:00. Exact midnight counts as the end of the old day, with nothing
    // left, and so reads 00:00:01.
    const Case cases[] = {{23, 59, 59, "00:00:02"}, {0, 0, 1, "24:00:00"}, {0, 0, 0, "00:00:01"}};
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        datatest::SetUtc(2025, 10, 9, c.h, c.m, c.s);
        // Recomputes the text from the clock just set, with no time passing.
        dlg->UpdateCount(0.0f);
        EXPECT_EQ(dlg->CountDownText(), c.text);
    }
}

TEST_F(UIRankChangeDlgTest, ADialogDestroyedMidAnimationTakesItsPendingStepsWithIt) {
    LoadBoard(30, 10);
    Record().SetGoldenTreeLastRank(27);
    Collected(3);
    for (const double at : {0.05, 1.0, 2.5}) { // before the row plays, during the +N effect, during the travel
        SCOPED_TRACE(at);
        int runs = 0;
        UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
        ASSERT_NE(dlg, nullptr);
        dlg->AfterAct = [&] { ++runs; };
        StepTime(at);
        UI().DestroyAllPanel();
        // Runs the clock well past the end of the animation, so that any step left behind would
        // fire now. The continuation must not run either, since destroying is not closing.
        StepTime(5.0);
        EXPECT_EQ(UIRankChangeDlg::Instance(), nullptr);
        EXPECT_EQ(runs, 0);
        // Destroying stores the place reached, so 27 is set again to give the next pass a rise as
        // well.
        Record().SetGoldenTreeLastRank(27);
    }
}

TEST_F(UIRankChangeDlgTest, HelpOpensTheRulesOnceTheAnimationLetsTouchesThrough) {
    LoadBoard(30, 8);
    Collected(1);
    UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg();
    ASSERT_NE(dlg, nullptr);
    // Pressed right after opening, while the cover is up. The frames that follow match those after
    // the second press, so the missing panel is not just a late one.
    Press(Part<eng::Button>(*dlg, "safeArea/Frame/helpBtn"));
    Step(3);
    EXPECT_FALSE(UI().ExistPanel<UIGoldTreeHelp>()) << "the cover catches it";
    StepTime(5.0);
    Press(Part<eng::Button>(*dlg, "safeArea/Frame/helpBtn"));
    Step(3);
    EXPECT_TRUE(UI().ExistPanel<UIGoldTreeHelp>());
    EXPECT_FALSE(dlg->parked()) << "the dialog stays under the rules";
}
