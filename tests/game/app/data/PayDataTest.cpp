// The pay module: product ids by pay id, rows by store id, prices off the device and cents.
#include "game/app/data/PayData.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/app/data/DataFixture.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;
using app::GameData;
using app::PayData;

namespace {

// Puts pay ids, store ids and price texts through the registered pay module and compares the
// answers. SetUp registers the data modules before each fixture test, and Pay() dereferences the
// module, so it works only from then on. No SDK manager is made in SetUp, which lets tests look at
// the module both before and after one exists. Price rounding and the product message need no
// registered data and run as plain tests.
class PayDataTest : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Register();
    }
    static PayData& Pay() { return *GameData::Pay(); }
};

} // namespace

TEST(PayData, ConvertPriceToCentRoundsTheSinglePrecisionProductHalfAwayFromZero) {
    struct Case {
        float price;
        int cents;
    };
    // The product is rounded in float before it becomes an integer. 0.005f lies just below 0.005,
    // yet its product with 100 rounds to exactly 0.5 and gives 1, where a double product would
    // stay below 0.5 and give 0. 0.295f stays under 29.5 even in float and gives 29. The two 1e12
    // cases leave the int range and stop at its limits.
    const Case cases[] = {{1.99f, 199}, {0.115f, 12}, {0.005f, 1}, {2.5f, 250}, {0.295f, 29}, {0.0f, 0},
                          {-0.005f, -1}, {99.99f, 9999}, {1e12f, std::numeric_limits<int>::max()},
                          {-1e12f, std::numeric_limits<int>::min()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(PayData::ConvertPriceToCent(c.price), c.cents);
    }
}

TEST(PayData, ANaNPriceIsRefusedNotTurnedIntoTheLowestInteger) {
    eng::LogCapture log;
    // NaN compares false with both limits, so a range check alone lets it through; the empty
    // optional keeps it apart from a real price of 0.
    EXPECT_EQ(PayData::ConvertPriceToCent(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "ConvertPriceToCent"), 1);
}

TEST_F(PayDataTest, TheNoAdsPackHasItsFixedIdsAndAnUnknownPriceOffTheDevice) {
    EXPECT_EQ(Pay().GetNoAdsStoreProductId(), "noadsmahjong");
    EXPECT_EQ(Pay().GetNoAdsPayId(), "1001");
    EXPECT_EQ(Pay().GetNoAdPriceText(), "??");
    // A manager that holds no prices changes nothing: its presence alone does not make a price
    // known.
    eng::Node::Create("Sdk")->AddComponent<GPSDKMgr>();
    EXPECT_EQ(Pay().GetNoAdPriceText(), "??");
    EXPECT_EQ(Pay().GetPriceByLocalProductId(1002), "??");
}

TEST_F(PayDataTest, QuerySuccessFollowsTheSdkManagersFlag) {
    EXPECT_FALSE(Pay().QuerySuccess()) << "no manager yet";
    auto* sdk = eng::Node::Create("Sdk")->AddComponent<GPSDKMgr>();
    EXPECT_FALSE(Pay().QuerySuccess());
    // The flag is read on each call, so the same module turns from false to true without being
    // registered again.
    sdk->m_bPayQuerySuc = true;
    EXPECT_TRUE(Pay().QuerySuccess());
}

TEST_F(PayDataTest, StoreProductIdOfAShopProductReadsTheIdAsANumber) {
    EXPECT_EQ(Pay().GetStoreProductIdByShopProduct("1002"), "mahjong_coins_500");
    EXPECT_EQ(Pay().GetStoreProductIdByShopProduct("1001"), "noadsmahjong");
    EXPECT_EQ(Pay().GetStoreProductIdByShopProduct("4242"), "");
    eng::LogCapture log;
    // "4242" and "ten" both give the empty id; the conversion line in the log shows that here the
    // text was not a number.
    EXPECT_EQ(Pay().GetStoreProductIdByShopProduct("ten"), "");
    EXPECT_TRUE(log.Contains("ToInt Failed! —— ten"));
}

TEST_F(PayDataTest, PayRowByStoreIdMatchesEitherPlatformExactly) {
    const auto google = Pay().GetPayCfgByStoreProdId("mahjong_coins_500");
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->Id(), 1002);
    const auto ios = Pay().GetPayCfgByStoreProdId("ios_noadsmahjong");
    ASSERT_NE(ios, nullptr);
    EXPECT_EQ(ios->Id(), 1001);
    // The right id in the wrong case must miss, and so must the empty id.
    EXPECT_EQ(Pay().GetPayCfgByStoreProdId("NOADSMAHJONG"), nullptr);
    EXPECT_EQ(Pay().GetPayCfgByStoreProdId(""), nullptr);
}

TEST_F(PayDataTest, APriceOfAnUnknownProductShowsAsUnknownWithAWarning) {
    eng::LogCapture log;
    EXPECT_EQ(Pay().GetPriceByLocalProductId(77), "??");
    // The returned text is the same as for a known product without a price, so only the log tells
    // the two apart.
    EXPECT_TRUE(log.Contains("GetPriceByLocalProductId: no pay product 77"));
}

TEST(PayData, AServerProductCopiesAndWritesItsFieldsInOrder) {
    PayData::ServerProduct product;
    product.productId = "p";
    product.price = 1.5;
    const PayData::ServerProduct copy = product.Clone();
    EXPECT_EQ(copy.productId, "p");
    // Comparing the whole text fixes the key order and shows that unset texts are written as empty
    // strings, not left out.
    EXPECT_EQ(copy.ToJson(), R"({"productId":"p","productType":"","name":"","title":"","description":"","currency":"",)"
                             R"("price":1.5,"formattedPrice":""})");
}
