// The story book: locks by level, country ranges and finished marks, the picture dialog and leaving.
#include "game/meta/UIStoryBook.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/localization/LocalizeMgr.h"
#include "engine/ui/Text.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/StoryBookData.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/MetaFixture.h"

using meta::AlertDlg;
using meta::UIStoryBookCellWidget;
using meta::UIStoryBookView;
using meta::UIStoryInfoDlg;

using app::GPUserDataManager;
using app::GameData;

namespace {

// All rows share the same texts and picture path, so the tests tell them apart by id, category and
// level range only.
cfg::Json Row(int id, int category, int start, int end) {
    return {{"id", id},           {"name", "BgName_1_1"},          {"name2", "BgSubName_1_1"},
            {"desc", "BgDesc_1_1"}, {"path", "1_1"},                {"startLevel", start},
            {"endLevel", end},    {"category", category},          {"countryName", "CountryName_China"}};
}

// The book is tested on a small table of four pictures in three categories, so the cell counts and
// level limits can be written out as numbers.
class UIStoryBookTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The game data is cleared before the small table is loaded, so no rows from an earlier
        // load can add cells to the book.
        GameData::Clear();
        // Categories out of order; category 1 covers levels 1 to 40 in two pictures.
        datatest::LoadTables({{"game_tbgamebgshow", cfg::Json::array({Row(5, 3, 61, 80), Row(1, 1, 1, 20),
                                                                      Row(3, 2, 41, 60), Row(2, 1, 21, 40)})}});
        Register();
    }
    std::shared_ptr<UIStoryBookView> Open(int levelNum) {
        // The level is set before the open, because the locks and finished marks are settled as
        // the book is built. A test for another level opens the book again.
        GPUserDataManager::Instance()->SetLevelNum(levelNum);
        auto book = UI().OpenPanel<UIStoryBookView>();
        EXPECT_NE(book, nullptr);
        StepTime(0.2);
        return book;
    }
    static std::string Range(const UIStoryBookCellWidget& cell) {
        return Part<eng::Text>(cell, "levelRangeText")->text();
    }
};

} // namespace

TEST_F(UIStoryBookTest, CategoriesAscendAndEachShowsItsWholeRange) {
    auto book = Open(0);
    const auto& cells = book->Cells();
    ASSERT_EQ(cells.size(), 3U);
    EXPECT_EQ(cells[0]->widgetId(), "cell1");
    EXPECT_EQ(cells[1]->widgetId(), "cell2");
    EXPECT_EQ(cells[2]->widgetId(), "cell3");
    // The range of a category runs from the first level of its first picture to the last level of
    // its last one: 1 to 20 and 21 to 40 become 1-40.
    EXPECT_EQ(Range(*cells[0]), BrineFramework::LocalizeMgr::GetString("Level") + " 1-40");
    ASSERT_EQ(cells[0]->Pictures().size(), 2U);
    // The table lists the rows as 5, 1, 3, 2, so neither the cells nor the pictures can rely on
    // table order.
    EXPECT_EQ(cells[0]->Pictures()[0]->widgetId(), "grid1") << "pictures in Id order";
    EXPECT_EQ(cells[0]->Pictures()[1]->widgetId(), "grid2");
}

TEST_F(UIStoryBookTest, PicturesUnlockOnTheirFirstLevelAndTheMarkOnTheLastLevel) {
    struct Case {
        int levelNum;
        bool secondLocked;
        bool finished;
    };
    // The stored level number counts from zero, so it is one less than the level being played. The
    // second picture starts at level 21 and opens at 20, not at 19. The mark for a range ending at
    // 40 appears at 39, while 38 is one short.
    for (const Case c : {Case{0, true, false}, Case{19, true, false}, Case{20, false, false}, Case{38, false, false},
                         Case{39, false, true}}) {
        SCOPED_TRACE(c.levelNum);
        auto book = Open(c.levelNum);
        const auto& china = *book->Cells()[0];
        EXPECT_FALSE(china.Pictures()[0]->locked()) << "level 1 is open from the start";
        EXPECT_EQ(china.Pictures()[1]->locked(), c.secondLocked);
        const std::string icon = Part<eng::Image>(*china.Pictures()[1], "bgButton/icon")->sprite();
        // A locked picture shows the shared dark icon in place of its own, so the icon has to
        // change together with the lock.
        EXPECT_EQ(icon.ends_with("SceneIcon/dark.png"), c.secondLocked) << icon;
        EXPECT_EQ(china.viewNode()->Find("finishSp")->activeSelf(), c.finished);
        (void)UI().DestroyPanel<UIStoryBookView>();
    }
}

TEST_F(UIStoryBookTest, ALockedPictureToastsAndAnOpenOneShowsItsStory) {
    auto book = Open(0);
    const auto& china = *book->Cells()[0];
    // The locked picture still takes the tap: it answers with one toast and opens no dialog.
    Press(Part<eng::Button>(*china.Pictures()[1], "bgButton"));
    StepTime(0.2);
    EXPECT_FALSE(UI().ExistPanel<UIStoryInfoDlg>());
    EXPECT_EQ(AlertDlg::haveCount(), 1);
    Press(Part<eng::Button>(*china.Pictures()[0], "bgButton"));
    StepTime(0.2);
    auto dlg = UI().GetPanel<UIStoryInfoDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/titleText")->text(), BrineFramework::LocalizeMgr::GetString("BgName_1_1"));
    // The background name is built from the row's path, so "1_1" becomes bg_1_1.jpg.
    EXPECT_TRUE(Part<eng::Image>(*dlg, "Frame/bg")->sprite().ends_with("SceneBg/bg_1_1.jpg"));
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/backButton"));
    EXPECT_FALSE(UI().ExistPanel<UIStoryInfoDlg>());
}

TEST_F(UIStoryBookTest, TheBackButtonClosesTheBookOnceAfterHalfASecond) {
    auto book = Open(0);
    // The capture starts before the first tap, so it also sees an error from a second attempt to
    // close the book.
    eng::LogCapture log;
    Press(Part<eng::Button>(*book, "backButton"));
    StepTime(0.3);
    // The first tap would close the book at 0.5 s. This one, at 0.3 s, moves that to 0.8 s, so the
    // book is still open at 0.6 s and gone at 0.9 s.
    Press(Part<eng::Button>(*book, "backButton"));
    StepTime(0.3);
    EXPECT_TRUE(UI().ExistPanel<UIStoryBookView>()) << "the second tap restarted the wait";
    StepTime(0.3);
    EXPECT_FALSE(UI().ExistPanel<UIStoryBookView>());
    // Runs well past both waits. A leftover one would try to close a book that is no longer there
    // and log the error counted below.
    StepTime(0.6);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "not found"), 0) << "closed once";
}
