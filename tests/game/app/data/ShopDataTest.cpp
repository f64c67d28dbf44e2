// The shop module: lists with and without the no-ads row, coin icons, award counts, rows by store id, buying.
#include "game/app/data/ShopData.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/app/data/DataFixture.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;
using app::GPUserDataManager;
using app::GameData;
using app::ShopData;

namespace {

using cfg::Json;

// Sets small hand-written tables against the shop module, so that list order, first matches and
// range limits can be read off a few rows. Tests load those tables first, which also registers the
// modules, and only then use Shop(), since it dereferences the module. Lists are compared by their
// ids alone. Purchases are followed through the SDK manager, which keeps the id of the product
// being paid.
std::vector<int> Ids(const std::vector<ShopData::ShopCfgPtr>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) {
        ids.push_back(row->Id());
    }
    return ids;
}

// The pay id goes into both platform columns, so a lookup gives the same row whichever column is
// read.
Json ShopRow(int id, int spread, int payDicId) {
    return Json{{"id", id},         {"shopCellType", 3}, {"name", "n"},         {"shopIcon", "i"},
                {"award", {"4,1"}}, {"discount", 0},     {"bSpreadShow", spread}, {"payDicIdGP", payDicId},
                {"payDicIdIOS", payDicId}};
}

// The two store ids are separate arguments so that one text can stand in different columns of two
// rows.
Json PayRow(int id, const char* google, const char* ios) {
    return Json{{"id", id},       {"product_id_google", google}, {"product_id_ios", ios}, {"product_name", "n"},
                {"product_desc", "d"}, {"product_price", 0.99},      {"currency", "USD"}};
}

class ShopDataTest : public datatest::DataFixture {
protected:
    /// Shop rows out of Id order, the no-ads row among them, two pay rows sharing a store id.
    void UseSmallTables() {
        // Row 7 alone has the spread flag, and rows 2 and 9 both sell pay id 1001. "shared" is the
        // google id of 1004 and the ios id of 1002. The coin ranges are listed out of order too,
        // so a lookup cannot rely on the order of the file.
        datatest::LoadTables({
            {"game_tbshopcfg", Json::array({ShopRow(7, 1, 1003), ShopRow(2, 0, 1001), ShopRow(5, 0, 1002),
                                            ShopRow(9, 0, 1001)})},
            {"game_tbpayproductcfg",
             Json::array({PayRow(1001, "noadsmahjong", "ios_noads"), PayRow(1004, "shared", "ios_a"),
                          PayRow(1002, "coins", "shared"), PayRow(1003, "big", "ios_big")})},
            {"game_tbshopcoinshowcfg",
             Json::array({Json{{"id", 3}, {"startNum", 500}, {"endNum", 999}, {"icon", "c"}},
                          Json{{"id", 1}, {"startNum", 0}, {"endNum", 99}, {"icon", "a"}},
                          Json{{"id", 2}, {"startNum", 100}, {"endNum", 499}, {"icon", "b"}}})},
        });
        Register();
    }
    static ShopData& Shop() { return *GameData::Shop(); }
};

} // namespace

TEST_F(ShopDataTest, ListsRunInIdOrderAndDropTheFirstNoAdsRowOnceThePackIsOwned) {
    UseSmallTables();
    // Row 7 is missing because of its spread flag; passing true brings it in between 5 and 9.
    EXPECT_EQ(Ids(Shop().GetShopCfgList(false)), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(Ids(Shop().GetShopCfgList(true)), (std::vector<int>{2, 5, 7, 9}));
    // Owning the pack removes row 2 only. Row 9 sells the same pay id but stays, since just the
    // first match is dropped.
    GPUserDataManager::Instance()->EnableNoAd();
    EXPECT_EQ(Ids(Shop().GetShopCfgList(false)), (std::vector<int>{5, 9}));
    EXPECT_EQ(Ids(Shop().GetShopCfgList(true)), (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(Shop().CfgList().size(), 4U) << "the module's own list is never changed";
}

TEST_F(ShopDataTest, CoinIconsFollowTheRangesAndTheLastIconCoversLargerAmounts) {
    UseSmallTables();
    // Both ends of a range belong to it: 99 is still "a" and 100 already "b". 5000 lies past the
    // last end, 999, and keeps "c", while -1 lies below every range and gets a default icon that
    // is not in the table.
    const std::pair<int, const char*> cases[] = {{50, "a"},     {99, "a"},  {100, "b"}, {700, "c"},
                                                 {5000, "c"},   {-1, "shop_jb_1"}};
    for (const auto& [count, icon] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(Shop().GetCoinSpritePathByCnt(count), icon);
    }
}

TEST(ShopData, AwardCountIsTheSecondPartOfTheText) {
    // "1,2,3" gives 2, so the count is the second part and not the last. A missing part and an
    // unreadable one both give 0, but "4,x" also leaves a log line.
    const std::pair<const char*, int> cases[] = {{"4,1500", 1500}, {"4", 0}, {"", 0}, {"4,x", 0}, {"1,2,3", 2}};
    eng::LogCapture log;
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ShopData::GetIntValueByItemStr(text), count);
    }
    EXPECT_TRUE(log.Contains("ToInt Failed! —— x"));
}

TEST_F(ShopDataTest, RowsByStoreIdStopAtTheFirstMatchingPayRow) {
    UseSmallTables();
    ASSERT_NE(Shop().GetCfgByStoreProductId("coins"), nullptr);
    EXPECT_EQ(Shop().GetCfgByStoreProductId("coins")->Id(), 5);
    EXPECT_EQ(Shop().GetCfgByStoreProductId("ios_noads")->Id(), 2) << "the first shop row of pay id 1001";
    // "shared" first names pay row 1004, which no shop row sells; the later row 1002 is not tried.
    EXPECT_EQ(Shop().GetCfgByStoreProductId("shared"), nullptr);
    EXPECT_EQ(Shop().GetCfgBuyGID("shared"), nullptr);
    // Goes through two tables: "big" names pay row 1003, which shop row 7 sells.
    EXPECT_EQ(Shop().GetCfgBuyGID("big")->Id(), 7);
    EXPECT_EQ(Shop().GetCfgByStoreProductId("missing"), nullptr);
    EXPECT_EQ(Shop().GetCfgByPayID("1003")->Id(), 7);
    EXPECT_EQ(Shop().GetCfgByPayID("0"), nullptr);
}

TEST_F(ShopDataTest, CheckBuyStartsThePurchaseOfTheRowsStoreProduct) {
    UseSmallTables();
    auto* sdk = eng::Node::Create("Sdk")->AddComponent<GPSDKMgr>();
    eng::LogCapture log;
    // Pay id 1002 leads to shop row 5, and its google id "coins" is bought, not its ios id
    // "shared".
    Shop().CheckBuy(*Shop().GetCfgByPayID("1002"));
    EXPECT_EQ(sdk->PayingProductId(), "coins");
    EXPECT_TRUE(log.Contains("购买商品ID为=  coins"));
    // This row is in no table, so CheckBuy must work from the row it is given. The temporary
    // pointer keeps the row alive until the call returns.
    Shop().CheckBuy(*ShopData::ShopCfgPtr(std::make_shared<cfg::Game::ShopCfg>(
        1, 3, "n", "i", std::vector<std::string>{}, 0, 0, 4242, 4242)));
    EXPECT_EQ(sdk->PayingProductId(), "") << "an unknown product is passed on as the empty id";
}
