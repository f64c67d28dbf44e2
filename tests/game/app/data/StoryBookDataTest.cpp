// The story book: backgrounds grouped by chapter in Id order, and the background of a level.
#include "game/app/data/StoryBookData.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/app/data/DataFixture.h"

using app::GameData;
using app::StoryBookData;

namespace {

using cfg::Json;

// Builds a full table row in which only the id, picture path, level range and chapter vary. The
// range counts levels from 1 and includes both ends: start 1, end 5 holds level indices 0 to 4.
Json Background(int id, const char* path, int start, int end, int category) {
    return Json{{"id", id},     {"name", "n"},          {"name2", "n2"},       {"desc", "d"},
                {"path", path}, {"startLevel", start},  {"endLevel", end},     {"category", category},
                {"countryName", "c"}};
}

class StoryBookDataTest : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // File order differs from Id order in both chapters, and rows 5 and 3 overlap on levels 11
        // and 12, so a lookup by the wrong order gives a different answer.
        datatest::LoadTables({{"game_tbgamebgshow",
                               Json::array({Background(5, "2_1", 11, 20, 2), Background(3, "1_2", 6, 12, 1),
                                            Background(1, "1_1x", 1, 5, 1), Background(4, "2_0", 21, 30, 2)})}});
        Register();
    }
    static StoryBookData& Book() { return *GameData::StoryBook(); }
};

} // namespace

TEST_F(StoryBookDataTest, ChaptersHoldTheirBackgroundsInIdOrder) {
    const StoryBookData::CfgDic& chapters = Book().GetCfgDic();
    ASSERT_EQ(chapters.size(), 2U);
    std::vector<int> first;
    for (const auto& row : chapters.at(1)) {
        first.push_back(row->Id());
    }
    EXPECT_EQ(first, (std::vector<int>{1, 3}));
    EXPECT_EQ(chapters.at(2).front()->Id(), 4);
    EXPECT_EQ(chapters.begin()->first, 1);
}

TEST_F(StoryBookDataTest, ALevelTakesTheFirstRowInFileOrderThatHoldsItsNumber) {
    const std::pair<int, const char*> cases[] = {
        {0, "1_1x"}, {4, "1_1x"}, {5, "1_2"}, {10, "2_1"} /* level 11: both 5 and 3 hold it */,
        {29, "2_0"}, {30, "1_1"}, {-1, "1_1"}};
    // The row is sought by index + 1. Index 30 means level 31, past every row, and falls back to
    // 1_1, which no row here names, so the default cannot be mistaken for a row's path.
    for (const auto& [index, path] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Book().GetBgPathByLevelIndex(index), path);
    }
}

TEST_F(StoryBookDataTest, RemoveEmptiesTheChapters) {
    Book().OnRemove();
    EXPECT_TRUE(Book().GetCfgDic().empty());
}
