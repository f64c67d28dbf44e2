// The ad bridge: off-device answers, callback lifetimes per kind, and its native calls.
#include "game/sdk/AdSdk.h"

#include <gtest/gtest.h>

#include "SdkFixture.h"

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;

namespace {

// Drives the ad bridge both off the device and on the fake one, checking which callbacks run, in
// what order, and what reaches the native side. Mark and MarkCode build callbacks that append to
// one shared trace, so a single vector comparison covers both order and count. Off the device a
// request has answered by the time it returns. After UseFakeDevice nothing is answered until the
// test sends the matching message itself, which lets it choose the order of the answers and repeat
// them.
class AdSdkTest : public sdktest::SdkFixture {
protected:
    std::vector<std::string> trace;
    AdSdk::None Mark(const char* what) {
        return [this, what] { trace.emplace_back(what); };
    }
    // The code is joined to the label, so MarkCode("fail") called with 3 records "fail3".
    AdSdk::Code MarkCode(const char* what) {
        return [this, what](int code) { trace.push_back(std::string(what) + std::to_string(code)); };
    }
};

} // namespace

TEST_F(AdSdkTest, OffTheDeviceRequestsAnswerBeforeTheyReturnAndQueriesAreFixed) {
    AdSdk::InitAds(Mark("init"));
    AdSdk::LoadRewardAd(Mark("loaded"), MarkCode("loadFail"));
    AdSdk::ShowRewardAd(Mark("viewed"), Mark("canceled"), {}, {});
    AdSdk::ShowFullAd(MarkCode("closed"), {}, {});
    AdSdk::ShowBannerAd(false, {}, Mark("shown"), {});
    // Only the success side answers: neither "loadFail" nor "canceled" appears, and the closed
    // callback gets code 0.
    EXPECT_EQ(trace, (std::vector<std::string>{"init", "loaded", "viewed", "closed0", "shown"}));
    EXPECT_FALSE(AdSdk::IsRewardAdLoaded());
    EXPECT_FALSE(AdSdk::IsFullAdLoaded());
    EXPECT_FALSE(AdSdk::HasInitedAds());
    EXPECT_EQ(AdSdk::GetBannerAdHeight(), 0.0f);
    EXPECT_EQ(AdSdk::GetSignatureSHA1(), "");
    EXPECT_EQ(L::OnRewardAdLoadSuccessEvent.Count(), 0u);
}

TEST_F(AdSdkTest, LoadAndShowPairsAreOneShotWhicheverAnswerComesFirst) {
    UseFakeDevice();
    // The failure answers first and retires the success callback too, so the later loaded message
    // adds nothing after "fail3".
    AdSdk::LoadRewardAd(Mark("loaded"), MarkCode("fail"));
    (void)Message("OnRewardAdLoadFailed", "3");
    (void)Message("OnRewardAdLoaded");
    AdSdk::ShowRewardAd(Mark("viewed"), Mark("canceled"), {}, {});
    (void)Message("OnRewardAdViewed");
    (void)Message("OnRewardAdCanceled");
    AdSdk::LoadFullAd(Mark("first"), {});
    // A second load replaces the callback of the first. Two loaded messages then give one "second"
    // and no "first".
    AdSdk::LoadFullAd(Mark("second"), {});
    (void)Message("OnFullAdLoaded");
    (void)Message("OnFullAdLoaded");
    EXPECT_EQ(trace, (std::vector<std::string>{"fail3", "viewed", "second"}));
    EXPECT_EQ(L::OnFullAdLoadSuccessEvent.Count(), 0u);
}

TEST_F(AdSdkTest, BannerAndPaidCallbacksPersistAndGainOneSubscriptionPerCall) {
    UseFakeDevice();
    AdSdk::LoadBannerAd(Mark("banner"), {});
    AdSdk::LoadBannerAd(Mark("banner"), {});
    (void)Message("OnBannerAdLoaded");
    (void)Message("OnBannerAdLoaded");
    // Two calls leave two subscriptions, and each of the two messages runs both: 2 x 2 = 4
    // entries.
    EXPECT_EQ(trace.size(), 4u);
    int paid = 0;
    double money = 0;
    // The message carries seven fields split at the bars, and the sixth, "0.25", must arrive as a
    // number.
    AdSdk::SetAdPaidCallback([&](std::string, std::string, std::string, std::string, std::string, double m, std::string) {
        ++paid;
        money = m;
    });
    (void)Message("OnAdPaid", "p|id|REWARDED|R|net|0.25|USD");
    EXPECT_EQ(paid, 1);
    EXPECT_DOUBLE_EQ(money, 0.25);
    // The game shows the banner with no callbacks: later messages call nothing.
    AdSdk::ShowBannerAd(true, {}, {}, {});
    trace.clear();
    (void)Message("OnBannerAdShown");
    EXPECT_TRUE(trace.empty());
}

TEST_F(AdSdkTest, NativeCallsUseTheirNamesAndOnlyInitTakesTheActivity) {
    UseFakeDevice();
    AdSdk::InitAdSDK("rh", "rl", "fh", "fl", "b", nullptr);
    AdSdk::LoadRewardAd({}, {});
    (void)AdSdk::IsRewardAdLoaded();
    AdSdk::ShowBannerAd(false, {}, {}, {});
    AdSdk::SetWinWidth(720);
    const auto& calls = device().Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].method, "init");
    // The activity handle comes first, then the five texts, then the array. The null array arrives
    // as an empty text array, not as a missing argument.
    ASSERT_EQ(calls[0].args.size(), 7u);
    EXPECT_EQ(eng::native::KindOf(calls[0].args[0].value), eng::native::Kind::Object);
    EXPECT_EQ(std::get<eng::native::TextArray>(calls[0].args[6].value).size(), 0u);
    EXPECT_EQ(calls[1].method, "loadRewardAd");
    EXPECT_TRUE(calls[1].args.empty());
    EXPECT_EQ(calls[2].method, "isRewardAdLoaded");
    EXPECT_EQ(calls[3].method, "showBannerAd");
    EXPECT_FALSE(eng::native::AsBool(calls[3].args[0].value));
    EXPECT_EQ(eng::native::AsInt(calls[4].args[0].value), 720);
}
