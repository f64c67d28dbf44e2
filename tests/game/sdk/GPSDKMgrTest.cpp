// The SDK manager: instance, settings and their secrecy, start-up order, notifications, player record,
// attribution, ads by level, the banner wish, purchases, restores and prices.
#include "game/sdk/GPSDKMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SdkGameFixture.h"
#include "engine/data/PlayerPrefs.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/GPUserDataManager.h"
#include "engine/data/TestFolder.h"

using Marrowlight::GameSDK::FakeSdk;
using Marrowlight::GameSDK::GPSDKMgr;
using app::ConfigHelper;
using app::GPUserDataManager;

namespace {

constexpr const char* SECRET = "00000000-1111-2222-3333-444444444444";
constexpr const char* ANALYTICS_ID = "0123456789abcdef0123456789abcdef";

class GPSDKMgrTest : public sdktest::SdkGameFixture {
protected:
    void TearDown() override {
        // Environment variables belong to the whole process, so a value left set here would reach
        // every test that runs later in the same binary.
        for (const char* name : {"MAHJONG_REMOTE_URL", "MAHJONG_REMOTE_APP_ID", "MAHJONG_REMOTE_APP_SECRET",
                                 "MAHJONG_ANALYTICS_APP_ID"}) {
            ::unsetenv(name);
        }
        SdkGameFixture::TearDown();
    }
    // Filters the device's calls by method name alone and keeps their order, so one name can match
    // several classes. Asking for "init" yields one entry for each service started, written as
    // class path, dot, method.
    std::vector<std::string> StaticCallsIn(const std::vector<std::string>& methods) {
        std::vector<std::string> out;
        for (const auto& call : device().Calls()) {
            for (const std::string& m : methods) {
                if (call.method == m) {
                    out.push_back(call.classPath + "." + call.method);
                }
            }
        }
        return out;
    }
};

} // namespace

TEST_F(GPSDKMgrTest, TheFirstComponentIsTheInstanceUntilItIsDestroyed) {
    // The component added first stays the instance; adding a second one on another node does not
    // replace it.
    auto* first = eng::Node::Create("A")->AddComponent<GPSDKMgr>();
    eng::Node::Create("B")->AddComponent<GPSDKMgr>();
    EXPECT_EQ(GPSDKMgr::Instance(), first);
    eng::Destroy(first->node());
    // The check comes one frame after Destroy. Instance() is then null and does not pass to the
    // component that was added on B.
    Step();
    EXPECT_EQ(GPSDKMgr::Instance(), nullptr);
}

TEST_F(GPSDKMgrTest, StartUpCallsTheServicesInOrderAndNoSecretIsLoggedOrJournaled) {
    ::setenv("MAHJONG_REMOTE_URL", "https://backend.example", 1);
    ::setenv("MAHJONG_REMOTE_APP_ID", "stonebloom", 1);
    ::setenv("MAHJONG_REMOTE_APP_SECRET", SECRET, 1);
    ::setenv("MAHJONG_ANALYTICS_APP_ID", ANALYTICS_ID, 1);
    // The settings are already in the environment when Startup() runs, and remoteSecret() below
    // shows that the manager took the secret from there.
    UseFakeSdk();
    const eng::test::TestFolder folder;
    const auto journal = folder / "journal.jsonl";
    // Journal and log capture are both opened before Startup(), so that the start-up calls, which
    // carry the secrets, are part of what is searched afterwards.
    ASSERT_TRUE(device().OpenJournal(journal.string()));
    eng::LogCapture log;
    GPSDKMgr* mgr = GPSDKMgr::Startup();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->remoteSecret(), SECRET);
    // The whole list is compared, so a changed order fails, and so does one more or one fewer
    // class with an init. The remote secret has to be set after the remote data service's init and
    // before the analytics service's.
    EXPECT_EQ(StaticCallsIn({"init", "setRemoteAppSecret", "scheduleDailyAlarm"}),
              (std::vector<std::string>{"com.korvid.gamesdk.core.base.BaseSdk.init", "com.korvid.gamesdk.core.ad.AdSdk.init",
                                        "com.korvid.gamesdk.core.data.remote.RemoteDataSdk.init",
                                        "com.korvid.gamesdk.core.data.remote.RemoteDataSdk.setRemoteAppSecret",
                                        "com.korvid.gamesdk.core.thinkingdata.ThinkingDataSdk.init",
                                        "com.korvid.gamesdk.core.cmp.CMPSdk.init", "DailyRemindReceiver.scheduleDailyAlarm"}));
    // A null callback is accepted. The call and the two frames add the player record's traffic to
    // the journal before it is read.
    mgr->PostUserData(nullptr);
    Step(2);
    std::ifstream in(journal);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quoted mask must be present. Without this check an empty or unwritten journal would pass
    // the searches below.
    EXPECT_NE(text.find("\"***\""), std::string::npos);
    for (const char* secret : {SECRET, ANALYTICS_ID, "stonebloom"}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(text.find(secret), std::string::npos);
        EXPECT_EQ(log.Count(secret), 0);
    }
    std::filesystem::remove(journal);
}

TEST_F(GPSDKMgrTest, TheNotificationPromptIsOfferedUntilAskedOrDeclined) {
    GPSDKMgr& mgr = MakeManager();
    EXPECT_TRUE(mgr.ShouldShowNotificationPrompt());
    mgr.RequestNotificationPermission(); // off the device: no activity, nothing changes
    EXPECT_TRUE(mgr.ShouldShowNotificationPrompt());
    UseFakeSdk();
    // Here the SDK is present but there is no activity. The request must not count as asked, or
    // the player would lose the prompt without having seen it.
    device().SetActivityAvailable(false);
    mgr.RequestNotificationPermission();
    EXPECT_TRUE(mgr.ShouldShowNotificationPrompt());
    device().SetActivityAvailable(true);
    mgr.RequestNotificationPermission();
    // With an activity the request goes out and the prompt is no longer offered. The second
    // request below does not reach the device, so the count stays at 1.
    EXPECT_FALSE(mgr.ShouldShowNotificationPrompt());
    EXPECT_EQ(device().Count("requestIfNeeded"), 1);
    mgr.RequestNotificationPermission();
    EXPECT_EQ(device().Count("requestIfNeeded"), 1);
}

// The callback has to run exactly once per post, either at once or when the answer arrives. The
// two counts in each row tell these paths apart.
TEST_F(GPSDKMgrTest, PostingThePlayerRecordTakesOnlyALongEnoughBackendIdAndCallsBackOnce) {
    UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    struct Case {
        const char* backendId;
        int callsAtOnce;
        int callsAfterAnswer;
    };
    // Two characters are too short, so "ab" waits for the answer; "abc" with three calls back at
    // once. Three blanks also wait, so length alone is not enough.
    const Case cases[] = {{"ab", 0, 1}, {"abc", 1, 1}, {"   ", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backendId);
        device().SetResult("getUid", std::string(c.backendId));
        int calls = 0;
        mgr.PostUserData([&calls] { ++calls; });
        EXPECT_EQ(calls, c.callsAtOnce);
        // The second count is taken after these frames. For "abc" it must still be 1, which shows
        // that the later answer does not call back again.
        Step(2);
        EXPECT_EQ(calls, c.callsAfterAnswer);
    }
    const auto posts = device().CallsOf("postUserData");
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(eng::native::AsText(posts.back().args[1].value), "{}");
    EXPECT_EQ(eng::native::AsText(posts.back().args[2].value), "{}");
    // Counted over the whole test, since the calls are not cleared between the rows.
    EXPECT_EQ(device().Count("boundAccountId"), 4);
}

TEST_F(GPSDKMgrTest, AttributionQuestionsMatchTheNetworkWordsWithoutRegardToCase) {
    UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    struct Case {
        const char* network;
        bool adjoe;
        bool totalWins;
    };
    // The longer names show that a part of the network name is enough, as in "ADJOE_INT". Each
    // adjoe row also answers yes to the total wins question, while "MistPlay" and "freecash_int"
    // answer yes to that one only.
    const Case cases[] = {{"Adjoe", true, true},     {"ADJOE_INT", true, true}, {"adjoe-offerwall", true, true},
                          {"organic", false, false}, {"unknown", false, false}, {"MistPlay", false, true},
                          {"freecash_int", false, true}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        // The result changes from row to row under the same manager, so the answer must follow the
        // current network and not one remembered from an earlier question.
        device().SetResult("getAttrNetwork", std::string(c.network));
        EXPECT_EQ(mgr.GetBAdjoeNetwork(), c.adjoe);
        EXPECT_EQ(mgr.GetBShowTotalWin(), c.totalWins);
    }
}

TEST_F(GPSDKMgrTest, PreloadsFollowThePlayersLevelOnceAdsAreStarted) {
    UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    // Until InitAdsBeforeLoad() has run, neither a preload nor a banner request may reach the
    // device, even with the ad events registered.
    mgr.RegisterAdsEvent();
    mgr.CheckLoadAllAd();
    mgr.ShowADBanner();
    mgr.HideADBanner();
    EXPECT_EQ(device().Count("loadRewardAd") + device().Count("showBannerAd"), 0);
    mgr.InitAdsBeforeLoad();
    Step(3);
    // The last banner call was HideADBanner(), so the earlier ShowADBanner() must not take effect
    // once the ads have started.
    EXPECT_FALSE(mgr.IsBannerShown());
    struct Case {
        int level;
        int full;
        int rewarded;
    };
    // Rewarded ads are loaded from level 2 and full-screen ads from level 9. Levels 1, 2, 8 and 9
    // lie on both sides of these limits, so a limit moved by one fails a row.
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {8, 0, 1}, {9, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GPUserDataManager::Instance()->SetLevelNum(c.level);
        // Cleared after the level is set and just before the check, so the counts belong to this
        // CheckLoadAllAd() alone. Calls made during the frames at the end of a row are dropped by
        // the next row's clear.
        device().ClearCalls();
        mgr.CheckLoadAllAd();
        EXPECT_EQ(device().Count("loadFullAd"), c.full);
        EXPECT_EQ(device().Count("loadRewardAd"), c.rewarded);
        Step(3);
    }
}

TEST_F(GPSDKMgrTest, APreloadOrBannerRefreshNeverChangesTheRewardCode) {
    UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    mgr.InitAdSdk();
    mgr.InitAdsBeforeLoad();
    Step(2);
    // With no rewarded ad ready, PlayRewardedAd() still records code 5. A preload or a banner
    // message that follows must leave it alone, as the code tells which reward the player asked
    // for.
    device().SetResult("isRewardAdLoaded", false);
    mgr.PlayRewardedAd("ShopFreeCoin", 5);
    EXPECT_EQ(mgr.GetRewardAdType(), 5);
    mgr.CheckInitRewardAds();
    FakeSdk::Current()->SendMessage("OnBannerAdLoaded");
    Step(3);
    EXPECT_EQ(mgr.GetRewardAdType(), 5);
}

TEST_F(GPSDKMgrTest, InterstitialsAreSkippedInDebugModeAndRevenueCarriesThePlacementOnce) {
    UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    mgr.InitAdSdk();
    mgr.InitAdsBeforeLoad();
    // Level 9 is the first at which full-screen ads are preloaded, so a lower level would leave
    // the assertion below without an ad.
    GPUserDataManager::Instance()->SetLevelNum(9);
    Step(4);
    ASSERT_TRUE(mgr.InterstitialAdLoaded());
    // Debug mode is only tried when a setting module exists. It is switched off again afterwards
    // so that the rewarded ad below runs under normal rules.
    if (auto* setting = BrineFramework::GameModule::Setting()) {
        setting->SetGmMode(true);
        eng::LogCapture log;
        mgr.PlayInterstitialAd("Win", 2);
        // A time scale of 1 means the skipped ad did not leave the game paused.
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FALSE(log.Contains("TriggerJavaDataCallback"));
        setting->SetGmMode(false);
    }
    mgr.PlayRewardedAd("", 3);
    Step(2);
    // Seven parts separated by bars, with the amount in the sixth. It arrives after the rewarded
    // ad has already reported its revenue.
    FakeSdk::Current()->SendMessage("OnAdPaid", "p|id|BANNER|B|net|0.001|USD");
    Step(2);
    sdktest::AnalyticsLog analytics(device());
    const auto revenue = analytics.Events("ad_event_revenue");
    ASSERT_EQ(revenue.size(), 2u);
    // The rewarded ad was played with an empty placement, which its revenue reports as "unknown".
    // That uses the placement up, so the paid message sent by hand carries an empty text instead.
    EXPECT_NE(revenue[0].find(R"("ad_place":"unknown")"), std::string::npos);
    EXPECT_NE(revenue[1].find(R"("ad_place":"")"), std::string::npos);
}

TEST_F(GPSDKMgrTest, TheProductListEndsEachStoreIdWithAnAmpersand) {
    UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    mgr.InitBillingSdk();
    std::string expected;
    for (const auto& row : ConfigHelper::Tables()->TbPayProductCfg().DataList()) {
        // Rows without a store id are left out. Ids "a" and "b" would give "a&b&": the separator
        // also follows the last id.
        if (!row->ProductIdGoogle().empty()) {
            expected += row->ProductIdGoogle() + "&";
        }
    }
    // Takes the first init call of any class, so no other service may be started before billing in
    // this test.
    EXPECT_EQ(eng::native::AsText(device().CallsOf("init").at(0).args.at(1).value), expected);
}

TEST_F(GPSDKMgrTest, ABlankProductIdStandsForThePurchaseInProgressOnlyUntilItIsAnswered) {
    FakeSdk& sdk = UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    mgr.RegisterBillingEvent();
    mgr.TryPay("noadsmahjong");
    device().SetRule("startBilling", [](const eng::native::NativeCall&) { return eng::native::Value{}; });
    // The product part is empty, so the purchase begun by TryPay() is used and the no-ads product
    // is granted.
    sdk.SendMessage("OnHandlePurchaseSuccess", "|o1|t1");
    Step(2);
    EXPECT_TRUE(GPUserDataManager::Instance()->GetBNoAd());
    eng::LogCapture log;
    // Blanks count as no product id, like the empty text above. The purchase has been answered by
    // now, so nothing is left for them to stand for.
    sdk.SendMessage("OnHandlePurchaseSuccess", "  |o1|t1");
    Step(2);
    EXPECT_TRUE(log.Contains("nothing is delivered"));
    sdktest::AnalyticsLog analytics(device());
    // One success event over both messages: the refused one must not be reported as a sale.
    EXPECT_EQ(analytics.Count("purchase_success"), 1);
    // A product no shop row sells grants nothing.
    const int coins = GPUserDataManager::Instance()->GetCoin();
    sdk.SendMessage("OnHandlePurchaseSuccess", "no_such_product|o2|t2");
    Step(2);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins);
}

TEST_F(GPSDKMgrTest, PurchaseFailuresAreReportedAndPricesFallBackToPlaceholders) {
    FakeSdk& sdk = UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    mgr.RegisterBillingEvent();
    // The code given here is expected to come back unchanged as http_code in the payment_failed
    // event.
    sdk.FailNextPurchase(7);
    mgr.TryPay("mahjong_coins_500");
    Step(2);
    sdktest::AnalyticsLog analytics(device());
    const auto failed = analytics.Events("payment_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find(R"("http_code":7)"), std::string::npos);
    EXPECT_EQ(mgr.GetLocalPrice("mahjong_coins_500", true), "$0.99");
    device().SetResult("getLocalPrice", std::string());
    EXPECT_EQ(mgr.GetLocalPrice("mahjong_coins_500", true), "??");
    mgr.QueryCurrencyInfo();
    mgr.QueryCurrencyInfo();
    // Both queries are sent because the first has not been answered yet. Once an answer has
    // arrived, the third call sends nothing and the count stays at 2.
    EXPECT_EQ(device().Count("queryInappProductDetails"), 2);
    Step(2);
    mgr.QueryCurrencyInfo();
    EXPECT_EQ(device().Count("queryInappProductDetails"), 2);
    EXPECT_TRUE(mgr.GetBPayQuerySuccess());
}

TEST_F(GPSDKMgrTest, ARestoreListKeepsEmptyPiecesAndDeliversOneProductPerCall) {
    UseFakeSdk();
    GPSDKMgr& mgr = MakeManager();
    // A rule of the test's own answers the query, and the restore list comes from the message sent
    // by hand below.
    device().SetRule("queryInappStates", [](const eng::native::NativeCall&) {
        eng::native::FakeDevice::Current();
        return eng::native::Value{};
    });
    mgr.ReqRestoreInappPurchase();
    FakeSdk::Current()->SendMessage("OnHandleRestoreSuccess", "noadsmahjong&&mahjong_coins_500&|o|t");
    Step(2);
    ASSERT_NE(mgr.RestoreProductIdList(), nullptr);
    // Splitting at each ampersand gives "noadsmahjong", "", "mahjong_coins_500" and "". The empty
    // pieces stay in the list but must not count as products.
    EXPECT_EQ(mgr.RestoreProductIdList()->size(), 4u);
    EXPECT_TRUE(mgr.CheckShowRestoreItem());
    EXPECT_TRUE(GPUserDataManager::Instance()->GetBNoAd());
    // The first call delivered the no-ads product and this one delivers the coins. The third finds
    // only empty pieces left and returns false.
    EXPECT_TRUE(mgr.CheckShowRestoreItem());
    EXPECT_FALSE(mgr.CheckShowRestoreItem());
    EXPECT_EQ(device().Count("handleConsumePurchase"), 2);
}
