// The billing bridge: off-device answers, paired slots and its native calls.
#include "game/sdk/BillingSdk.h"

#include <gtest/gtest.h>

#include "SdkFixture.h"

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;

using BillingSdkTest = sdktest::SdkFixture;

// Covers the billing bridge's answers off the device, its paired success and failure slots, and
// the arguments it hands to the native side. Off the device, requests succeed at once with mostly
// empty data and leave no subscription behind. On the fake device the tests send the store's
// answers themselves and compare the callbacks with a plain subscriber on the same event.
TEST_F(BillingSdkTest, OffTheDeviceRequestsAnswerAtOnceAndLeaveNoSubscription) {
    std::vector<std::string> trace;
    BillingSdk::Purchase("p1", [&](std::string p, std::string o, std::string t) { trace.push_back(p + "|" + o + "|" + t); },
                         [&](std::string, int) { trace.emplace_back("fail"); });
    BillingSdk::RestoreInappPurchase([&](std::string p, std::string, std::string) { trace.push_back("restore[" + p + "]"); },
                                     {});
    BillingSdk::Consume("p1", [&](std::string p) { trace.push_back("consumed " + p); }, {});
    BillingSdk::QueryInappProductDetails([&] { trace.emplace_back("details"); }, {});
    // The purchase echoes its product id with an empty order and token, giving "p1||". The restore
    // answers once with an empty product id, so a restore callback must cope with an empty id.
    EXPECT_EQ(trace, (std::vector<std::string>{"p1||", "restore[]", "consumed p1", "details"}));
    EXPECT_EQ(L::OnPurchaseSuccessEvent.Count(), 0u);
    EXPECT_EQ(L::OnPurchaseFailEvent.Count(), 0u);
    EXPECT_FALSE(BillingSdk::IsReady());
    EXPECT_EQ(BillingSdk::GetLocalPrice("p1", true), "");
    EXPECT_EQ(BillingSdk::GetSubscribeExpiresTimeInMillis("p1"), 0);
}

TEST_F(BillingSdkTest, TwoPurchasesBeforeAnAnswerReachTheSecondCallbackOnce) {
    UseFakeDevice();
    int first = 0;
    int second = 0;
    int others = 0;
    // This subscriber is added directly to the event, so the one-shot clean-up must leave it
    // alone. It sees both messages and is the one subscription left at the end.
    L::OnPurchaseSuccessEvent.Add([&others](std::string, std::string, std::string) { ++others; });
    BillingSdk::Purchase("a", [&first](std::string, std::string, std::string) { ++first; }, {});
    // The slot is not kept per product: the second purchase replaces the first callback, and the
    // first answer to arrive uses it up. The later answer for "a" therefore reaches neither
    // callback.
    BillingSdk::Purchase("b", [&second](std::string, std::string, std::string) { ++second; }, {});
    (void)Message("OnHandlePurchaseSuccess", "b|o|t");
    (void)Message("OnHandlePurchaseSuccess", "a|o|t");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(L::OnPurchaseSuccessEvent.Count(), 1u);
}

TEST_F(BillingSdkTest, NativeCallsCarryTheirArgumentsAndSetsArePlatformHashSets) {
    UseFakeDevice();
    BillingSdk::InitBillingSDK("A&B&");
    BillingSdk::Purchase("A", {}, {});
    BillingSdk::Consume("A", {}, {});
    (void)BillingSdk::GetLocalPrice("A", true);
    BillingSdk::SetProductIds({"x", "y"}, {}, {"z"});
    // The text is passed on unchanged as the second argument of init.
    EXPECT_EQ(eng::native::AsText(device().CallsOf("init")[0].args[1].value), "A&B&");
    EXPECT_EQ(device().CallsOf("startBilling")[0].args.size(), 1u);
    EXPECT_EQ(device().Count("handleConsumePurchase"), 1);
    EXPECT_TRUE(eng::native::AsBool(device().CallsOf("getLocalPrice")[0].args[1].value));
    // One add per product id: two for the first set, none for the empty one, one for the last. The
    // empty set is still passed, which keeps the argument count below at three.
    EXPECT_EQ(device().Count("add"), 3);
    EXPECT_EQ(device().CallsOf("setProductIds")[0].args.size(), 3u);
    // The sets built for the call and the activity handle must all be released by now.
    EXPECT_EQ(device().LiveObjects(), 0);
}
