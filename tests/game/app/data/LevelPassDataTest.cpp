// The level pass: stages walked in Id order with a running start, the current level for -1.
#include "game/app/data/LevelPassData.h"

#include <gtest/gtest.h>

#include "game/app/data/DataFixture.h"

using app::GPUserDataManager;
using app::GameData;
using app::LevelPassData;

namespace {

using cfg::Json;

Json Stage(int id, int length) {
    return Json{{"id", id}, {"progressValue", length}, {"addValue", 10}, {"award", {"4,1"}}};
}

class LevelPassDataTest : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // File order differs from Id order: the stage of 10 levels is the second one.
        datatest::LoadTables({{"game_tblevelpasscfg", Json::array({Stage(2, 10), Stage(1, 5)})}});
        Register();
    }
    static LevelPassData& Pass() { return *GameData::LevelPass(); }
};

} // namespace

TEST_F(LevelPassDataTest, AStageHoldsItsLevelsAndThePointCountsFromOne) {
    struct Case {
        int level;
        int stage; ///< 0 for none
        int point;
    };
    const Case cases[] = {{0, 1, 1}, {4, 1, 5}, {5, 2, 1}, {14, 2, 10}, {15, 0, 0}, {-2, 0, 0}, {1 << 30, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto stage = Pass().GetCurrentStageLevelCfg(c.level);
        EXPECT_EQ(stage != nullptr ? stage->Id() : 0, c.stage);
        EXPECT_EQ(Pass().GetCurrentStagePoint(c.level), c.point);
    }
    EXPECT_EQ(Pass().GetMaxStage(), 2);
}

TEST_F(LevelPassDataTest, MinusOneMeansThePlayersLevelAndANegativeLevelCountsAsZero) {
    GPUserDataManager::Instance()->SetLevelNum(7);
    EXPECT_EQ(Pass().GetCurrentStageLevelCfg(-1)->Id(), 2);
    EXPECT_EQ(Pass().GetCurrentStagePoint(-1), 3);
    GPUserDataManager::Instance()->SetLevelNum(-1);
    EXPECT_EQ(Pass().GetCurrentStageLevelCfg(-1)->Id(), 1);
    EXPECT_EQ(Pass().GetCurrentStagePoint(-1), 1);
}
