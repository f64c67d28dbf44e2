// Walks the shipped tables through the data modules: every rule those modules rely on holds for the content.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "game/app/data/ActivityData.h"
#include "game/app/data/DataFixture.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/LevelPassData.h"
#include "game/app/data/PayData.h"
#include "game/app/data/RankData.h"
#include "game/app/data/ShopData.h"
#include "game/app/data/StoryBookData.h"

using app::ConfigHelper;
using app::GameData;
using app::ShopData;

namespace {

// Runs the shipped content through the data modules, so a gap in a table fails here and not in
// play. Most tests walk a whole range, and several then ask for one step past its end, where the
// answer must be null. The counts below are written out by hand and not read from the tables, so
// content with more levels, spins or award ranks needs them changed as well.
constexpr int LEVEL_COUNT = 1100;
constexpr int WHEEL_SPINS = 5;
constexpr int RANK_LIST_MAX = 30;

class ShippedData : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Register();
    }
    static const cfg::Tables& T() { return *ConfigHelper::Tables(); }
};

} // namespace

TEST_F(ShippedData, EverySpinOfTheCycleDrawsAPrize) {
    eng::Random::Seed(3);
    for (int spin = 0; spin < WHEEL_SPINS; ++spin) {
        SCOPED_TRACE(spin);
        // The draw is random, so a single one could miss a gap in the prizes of a spin; fifty make
        // that less likely.
        for (int draw = 0; draw < 50; ++draw) {
            ASSERT_NE(GameData::Activity()->GetRandomAwardByCnt(spin), nullptr);
        }
    }
    EXPECT_EQ(GameData::Activity()->GetRandomAwardByCnt(WHEEL_SPINS), nullptr);
}

TEST_F(ShippedData, EveryNumberedLevelHasABackgroundAndALevelPassStage) {
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        SCOPED_TRACE(level);
        bool covered = false;
        for (const auto& row : T().TbGameBgShow().DataList()) {
            // Levels count from 0 but background rows from 1, hence the + 1: level 0 needs a row
            // covering 1, and level 1099 one covering 1100.
            covered = covered || (row->StartLevel() <= level + 1 && level + 1 <= row->EndLevel());
        }
        ASSERT_TRUE(covered) << "the level would fall back to the default background";
        ASSERT_NE(GameData::LevelPass()->GetCurrentStageLevelCfg(level), nullptr);
        ASSERT_GE(GameData::LevelPass()->GetCurrentStagePoint(level), 1);
    }
    EXPECT_EQ(GameData::LevelPass()->GetCurrentStageLevelCfg(LEVEL_COUNT), nullptr);
    // Compared with the last row listed, so the highest stage has to stay at the end of the list.
    EXPECT_EQ(GameData::LevelPass()->GetMaxStage(), T().TbLevelPassCfg().DataList().back()->Id());
}

TEST_F(ShippedData, EveryShopRowSellsAPayProductAndFindsItselfByItsStoreId) {
    for (const auto& row : GameData::Shop()->CfgList()) {
        SCOPED_TRACE(row->Id());
        const std::string storeId = GameData::Pay()->GetStoreProductIdByShopProduct(std::to_string(row->PayDicIdGP()));
        ASSERT_FALSE(storeId.empty());
        EXPECT_EQ(GameData::Pay()->GetPriceByLocalProductId(row->PayDicIdGP()), "??") << "off the device";
        // The way back stops at the first pay row with this store id and the first shop row
        // selling it. A row finds itself only while no earlier row shares either id.
        const auto found = GameData::Shop()->GetCfgByStoreProductId(storeId);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Id(), row->Id());
    }
    const auto noAds = GameData::Shop()->GetCfgByStoreProductId(GameData::Pay()->GetNoAdsStoreProductId());
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->PayDicIdGP(), 1001);
}

TEST_F(ShippedData, EveryCoinAwardOfTheShopHasARangedIcon) {
    for (const auto& row : GameData::Shop()->CfgList()) {
        for (const std::string& award : row->Award()) {
            if (award.starts_with("4,")) {
                SCOPED_TRACE(award);
                // A missing or unreadable count comes back as 0, so the check for more than 0 also
                // catches a badly written award such as "4,x".
                const int coins = ShopData::GetIntValueByItemStr(award);
                EXPECT_GT(coins, 0);
                EXPECT_TRUE(GameData::Shop()->GetCoinSpritePathByCnt(coins).starts_with("shop_jb_"));
            }
        }
    }
}

TEST_F(ShippedData, EveryRankOfABoardHasAnAwardAndRobotsHaveNames) {
    for (int rank = 1; rank <= RANK_LIST_MAX; ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_NE(GameData::GoldTreeActData()->GetAwardCfgByRank(rank), nullptr);
    }
    EXPECT_EQ(GameData::GoldTreeActData()->GetAwardCfgByRank(RANK_LIST_MAX + 1), nullptr);
    // A robot without a name of its own would read "error", so the name table must be at least as
    // long as the robot table.
    EXPECT_GE(T().TbCSVRobotNameCfg().DataList().size(), T().TbGoldMahjongRobotCfg().DataList().size());
    // Any positive id will do. Without one no robots are made, and the loop below would pass
    // without checking anything.
    Record().SetGoldenTreeBoardId(120007);
    GameData::Rank()->MakeRobotCfg();
    for (const auto& robot : GameData::Rank()->RobotRankData()) {
        EXPECT_NE(robot->playerName, "error");
    }
    // No backend board was saved, so the shipped robots and the player must fill all 30 rows by
    // themselves.
    EXPECT_EQ(GameData::Rank()->GetRankList().size(), static_cast<size_t>(RANK_LIST_MAX));
}
