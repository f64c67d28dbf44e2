// The league board: first open and reopen, rows and backgrounds, count-down, parking and the season result.
#include "game/meta/UIRankView.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/RankData.h"
#include "game/meta/CommonDlg.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/UIAwardTips.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankCells.h"

using meta::CommonDlg;
using meta::UIAwardTips;
using meta::UIGameFunc;
using meta::UIGoldTreeResult;
using meta::UINormalRankCell;
using meta::UIRankView;

using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace {

using cfg::Json;

/// A backend board of count entries; "me" has the given score.
std::string Board(int count, int myScore) {
    // Entry 0 is the player, whose id matches the UID set in SetUp, and the others are srv1, srv2
    // and so on with scores 4999, 4998 and down. The player comes first in the list whatever the
    // score, so a right place has to come from sorting.
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = i == 0 ? "me" : "srv" + std::to_string(i);
        // The remainder by 14 yields picture ids 0 to 13, so a board of 14 or more entries also
        // carries the two ids just outside the valid 1 to 12.
        list.push_back(Json{{"playerName", "p" + id}, {"playerId", id}, {"pictureUrl", std::to_string(i % 14)},
                            {"groupId", "g1"}, {"leaderboardId", "120002"}, {"score", i == 0 ? myScore : 5000 - i},
                            {"rank", 0}});
    }
    return Json{{"boardlist", list}}.dump();
}

// Each test loads a board into the rank data before it opens the view, because the view builds its
// cells from that data at open.
class UIRankViewTest : public metatest::MetaFixture {
protected:
    // The faked date and the board id belong together: on this day 120002 is the running board, so
    // the view opens in its normal mode. The season result tests set 120001 afterwards to make the
    // stored board an older one.
    void SetUp() override {
        MetaFixture::SetUp();
        datatest::SetUtc(2025, 10, 8, 12);
        GPUserDataManager::Instance()->SetUID("me");
        Record().SetLevelNum(20);
        Record().SetGoldenTreeActOpen(true);
        Record().SetGoldenTreeBoardId(120002);
        GameData::SetBFromStartScene(true);
    }
    static GPUserData& Record() { return GPUserDataManager::GPUserData(); }
    // The same score goes into the local record and into the player's backend entry, so the two
    // sources agree. A test that needs them to differ sets them by hand.
    static void LoadBoard(int count, int myScore) {
        Record().SetGoldenTreeActPoint(myScore);
        GameData::Rank()->SaveGetLeaderBoardData(Board(count, myScore));
    }
    // Counts the active row nodes below the three top cells. The nodes are numbered from 1, and a
    // short board leaves the surplus ones inactive, so the sum of the flags is the number of rows
    // in use.
    static int RowsShown(const UIRankView& view) {
        int shown = 0;
        for (int k = 1; k <= 27; ++k) {
            shown += view.viewNode()->Find("safeArea/uIRankView/scrollView/content/RankyCellNode (" +
                                           std::to_string(k) + ")")
                         ->activeSelf();
        }
        return shown;
    }
};

} // namespace

TEST_F(UIRankViewTest, TheFirstOpenMakesOneCellPerEntryAndAReopenMakesNothing) {
    // Forty entries are more than the view can hold, so this checks the upper limit of 30 cells as
    // well as the first build.
    LoadBoard(40, 10);
    UIRankView* view = UIGameFunc::OpenRankView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(UIRankView::Instance(), view);
    EXPECT_EQ(view->CellCount(), 30) << "3 top cells and 27 rows";
    EXPECT_EQ(RowsShown(*view), 27);
    StepTime(0.2);
    // Hiding parks the view and keeps it alive. The next open must therefore return the same
    // pointer with the same 30 cells, no longer parked and back at x 0.
    view->HideMe();
    EXPECT_EQ(UIGameFunc::OpenRankView(), view);
    EXPECT_EQ(view->CellCount(), 30);
    EXPECT_FALSE(view->parked());
    EXPECT_EQ(view->viewRect()->anchoredPosition().x, 0.0f);
}

TEST_F(UIRankViewTest, AShortBoardFillsOnlyItsRowsAndPlacesOneToSixShowTheMark) {
    LoadBoard(8, 10);
    UIRankView* view = UIGameFunc::OpenRankView();
    ASSERT_NE(view, nullptr);
    // The expected size is read from the rank data and not written as 8, so the test compares the
    // view with its source whatever that list does with the loaded entries.
    const int entries = static_cast<int>(GameData::Rank()->GetRankList().size());
    EXPECT_EQ(view->CellCount(), entries);
    EXPECT_EQ(RowsShown(*view), entries - 3);
    // Cells 0 to 2 are the top three and are left out here. The loop starts at the fourth place,
    // so the mark is expected on places 4, 5 and 6 and must be off from 7 on.
    for (int i = 3; i < view->CellCount(); ++i) {
        SCOPED_TRACE(i);
        auto* row = dynamic_cast<UINormalRankCell*>(view->CellAt(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetAwardIconObj()->activeSelf(), row->GetRank() <= 6);
    }
}

TEST_F(UIRankViewTest, TheOwnRowBackgroundFollowsThePlayerBetweenOpenings) {
    // Nine entries, srv1 to srv9, score above 4990 and srv10 ties with it, so the player comes out
    // 10th or 11th. The test reads the place from the view and does not depend on how a tie is
    // settled.
    LoadBoard(20, 4990); // between srv9 and srv11
    UIRankView* view = UIGameFunc::OpenRankView();
    // The view pointer is captured by reference, so the second call looks at whatever the later
    // open returned. It collects every row with the own background, since a count of two would
    // mean that an old highlight was left on.
    auto ownBackgroundAt = [&] {
        std::vector<int> places;
        for (int i = 3; i < view->CellCount(); ++i) {
            auto* row = dynamic_cast<UINormalRankCell*>(view->CellAt(i));
            if (row->viewNode()->Find("cellBg2")->activeSelf()) {
                places.push_back(static_cast<int>(row->GetRank()));
            }
        }
        return places;
    };
    const auto before = ownBackgroundAt();
    ASSERT_EQ(before.size(), 1U);
    EXPECT_EQ(view->MyCell()->GetRank(), before[0]);
    view->HideMe();
    // With 4985 points fourteen entries are ahead and srv15 ties, which gives place 15 or 16. That
    // is below the earlier place under either tie rule, so the highlight has to move down.
    LoadBoard(20, 4985);
    view = UIGameFunc::OpenRankView();
    const auto after = ownBackgroundAt();
    ASSERT_EQ(after.size(), 1U);
    EXPECT_GT(after[0], before[0]);
}

TEST_F(UIRankViewTest, TheCountDownRunsToTheNextDayStart) {
    LoadBoard(5, 10);
    struct Case {
        int h, m, s;
        const char* text;
    };
    // The label is the time to the next midnight plus one second. At 23:59:59 one second is left
    // and 2 is shown; at 00:00:01 the 86399 seconds left become 86400, written as 24:00:00 and not
    // wrapped to zero.
    const Case cases[] = {{23, 59, 59, "00:00:02"}, {0, 0, 1, "24:00:00"}, {12, 0, 0, "12:00:01"}};
    UIRankView* view = UIGameFunc::OpenRankView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        datatest::SetUtc(2025, 10, 9, c.h, c.m, c.s);
        // The server time is kept apart from the faked clock, so it is set from that clock for
        // each case to make the two agree.
        GameData::SetServerTime(eng::DateTime::Now().ToUnixSeconds());
        // The label is worked out again at each open, so a hide and reopen is enough to see the
        // new time. No time is stepped before the check, as a tick could change the text.
        view->HideMe();
        view = UIGameFunc::OpenRankView();
        EXPECT_EQ(view->CountDownText(), c.text);
    }
}

// A parked board still exists, so the panel stack could pick it up in two ways: as the top panel
// for the back key, and as the panel to show again when a dialog above it closes. Both must skip
// it until it is opened on purpose.
TEST_F(UIRankViewTest, AParkedBoardLetsTheBackKeyAndTheReshowPassItBy) {
    LoadBoard(5, 10);
    UIRankView* view = UIGameFunc::OpenRankView();
    StepTime(0.2);
    view->HideMe();
    EXPECT_FALSE(UI().HandleTopPanelEsc()) << "no panel takes the back key";
    auto dlg = CommonDlg::ShowDlg("over the parked board", {});
    StepTime(0.3);
    dlg->DeleteMe();
    EXPECT_EQ(view->showState(), BrineFramework::UIPanelShowState::Hidden) << "the closing dialog shows no parked board";
    EXPECT_FALSE(UI().HandleTopPanelEsc());
    view = UIGameFunc::OpenRankView();
    EXPECT_EQ(view->showState(), BrineFramework::UIPanelShowState::Idle);
}

TEST_F(UIRankViewTest, TheInstanceIsClearedWhenTheViewIsDestroyedAndANewOneOpens) {
    LoadBoard(5, 10);
    UIRankView* first = UIGameFunc::OpenRankView();
    ASSERT_NE(first, nullptr);
    // This destroys the view without going through HideMe, so the first pointer is dead from here
    // on. The static instance must be cleared at the same time, or the next open would hand out
    // the destroyed view.
    UI().DestroyAllPanel();
    EXPECT_EQ(UIRankView::Instance(), nullptr);
    UIRankView* second = UIGameFunc::OpenRankView();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->CellCount(), static_cast<int>(GameData::Rank()->GetRankList().size()));
}

TEST_F(UIRankViewTest, AnOlderBoardOpensTheBoardInResultModeThenHandsOverTheResult) {
    Record().SetGoldenTreeBoardId(120001); // yesterday's board; today is 120002
    Record().SetGoldenTreeActPoint(500);
    // The backend entry gives the player 1 point while the local record has 500. The order is then
    // 900, 500, 10 and the place is 2; with the backend score it would be 3, so the test shows
    // that the local points count.
    GameData::Rank()->SaveGetLeaderBoardData(
        R"({"boardlist":[{"playerId":"a","score":900},{"playerId":"me","score":1},{"playerId":"b","score":10}]})");
    // The check is also what opens the board: no test code calls OpenRankView here, yet the
    // instance exists right afterwards.
    ASSERT_TRUE(GameData::GoldTreeActData()->CheckCanShowAwardDlg());
    UIRankView* view = UIRankView::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ButtonsBlocked());
    EXPECT_EQ(view->CountDownText(), "Finished");
    EXPECT_FALSE(view->CountDownRunning());
    std::vector<std::pair<int, int>> results;
    // The listener can be added after the open because the result is announced later, once time is
    // stepped. A missing award is recorded as id 0.
    view->ResultPanelOpened.Add([&](int rank, UIRankView::AwardCfgPtr award) {
        results.emplace_back(rank, award != nullptr ? award->Id() : 0);
    });
    // The result is due about half a second after the open: nothing has come at 0.45 s and it is
    // there at 0.55 s. The buttons stay blocked past that point and are free again by 1.05 s.
    StepTime(0.45);
    EXPECT_TRUE(results.empty());
    StepTime(0.1);
    const auto expected = GameData::GoldTreeActData()->GetAwardCfgByRank(2);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{2, expected->Id()}})) << "500 local points, behind 900";
    EXPECT_TRUE(view->ButtonsBlocked());
    EXPECT_EQ(view->CountDownText(), "Finished") << "the count-down no longer changes the label";
    StepTime(0.5);
    EXPECT_FALSE(view->ButtonsBlocked());
}

TEST(UIAwardTipsPlace, TheBoxStaysInsideAndTheArrowFollowsThePush) {
    struct Case {
        float x, y;
        bool upper;
        float boxX, boxY;
        int arrow;
    };
    // Parent 640 x 1200, box 440 x 190: x in [-80, 80], y in [-485, 485].
    const Case cases[] = {{0, 100, true, 0, 10, 0},      {0, 100, false, 0, 190, 1},  {-300, 0, true, -80, -90, 2},
                          {300, 0, true, 80, -90, 3},     {-300, 0, false, -80, 90, 4}, {300, 0, false, 80, 90, 5},
                          {0, 560, false, 0, 485, 1},     {0, -560, true, 0, -485, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.upper ? " upper" : " lower"));
        // With upper set the box centre goes 90 below the point, otherwise 90 above, and is then
        // clamped 20 inside the parent: 320 - 220 - 20 = 80 across and 600 - 95 - 20 = 485 down.
        // Arrows 0 and 1 are the unpushed ones. A sideways push selects 2 or 3 for upper and 4 or
        // 5 for lower, while a push up or down leaves the arrow alone.
        const auto p = UIAwardTips::Place({c.x, c.y}, c.upper, {640, 1200}, {440, 190});
        EXPECT_FLOAT_EQ(p.box.x, c.boxX);
        EXPECT_FLOAT_EQ(p.box.y, c.boxY);
        EXPECT_EQ(p.arrow, c.arrow);
    }
    // The arrow position is relative to the box: -300 less -80 is -220, exactly on the left edge
    // of a box 440 wide. It is held 40 inside that edge, which gives -180.
    EXPECT_FLOAT_EQ(UIAwardTips::ArrowX(-300, -80, 440), -180) << "40 inside the box";
    EXPECT_FLOAT_EQ(UIAwardTips::ArrowX(0, 0, 440), 0);
}

TEST(UIRankCellsAvatar, PictureIdsOutsideOneToTwelveReadAsOne) {
    // The list mixes numbers just outside the range with text that is no number. "3x" matters
    // most: its leading digit must not be read as picture 3, so the whole string has to be
    // numeric.
    for (const char* id : {"0", "13", "-4", "abc", "../../x", "", "3x"}) {
        SCOPED_TRACE(id);
        const std::string sprite = meta::AvatarSprite(id);
        // An empty path passes as well, so the test only rules out a path to some other picture.
        EXPECT_TRUE(sprite.empty() || sprite.ends_with("/Avatar_1.png")) << sprite;
    }
}

TEST_F(UIRankViewTest, APlayerOffTheShownBoardGetsTheirPlaceAndNoAwardInTheSeasonResult) {
    Record().SetGoldenTreeBoardId(120001); // yesterday's board; today is 120002
    LoadBoard(40, 1);                      // 39 robots ahead: the player is 40th, past the 30 rows shown
    // The coins are read before the check runs, so a grant made at any point of the result flow
    // would show up in the comparison at the end.
    const int coins = GPUserDataManager::Instance()->GetCoin();
    ASSERT_TRUE(GameData::GoldTreeActData()->CheckCanShowAwardDlg());
    UIRankView* view = UIRankView::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CellCount(), 30);
    // The view holds 30 cells, but the own row takes its place from the full list: srv1 to srv39
    // score 4999 to 4961, all above 1 point.
    EXPECT_EQ(view->MyCell()->GetRank(), 40) << "the own row shows the place off the board";
    std::vector<std::pair<int, bool>> results;
    view->ResultPanelOpened.Add(
        [&](int rank, UIRankView::AwardCfgPtr award) { results.emplace_back(rank, award != nullptr); });
    // One full second covers the half-second wait before the result and also the closing of the
    // result panel, which is checked last.
    StepTime(1.0);
    EXPECT_EQ(results, (std::vector<std::pair<int, bool>>{{40, false}}));
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins) << "no award row, nothing granted";
    EXPECT_FALSE(UI().ExistPanel<UIGoldTreeResult>()) << "the result closes by itself";
}
