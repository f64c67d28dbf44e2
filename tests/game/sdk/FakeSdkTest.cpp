// A scripted session through the SDK manager on the fake device, and the same session off the device.
#include "game/sdk/FakeSdk.h"

#include <gtest/gtest.h>

#include "SdkGameFixture.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/ShopData.h"
#include "game/flow/PUController.h"
#include "game/sdk/GPSDKCallbackHandler.h"

using Marrowlight::GameSDK::FakeSdk;
using Marrowlight::GameSDK::GPSDKCallbackHandler;
using Marrowlight::GameSDK::GPSDKMgr;
using app::ConfigHelper;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

using BrineFramework::EventHandler;
using BrineFramework::GameEvent;

namespace {

// Plays whole ad and purchase sessions through the SDK manager, with a fake SDK giving the answers
// that the real services would send. Start brings up ads and billing, a test then asks for an ad
// or a payment, and Step lets the answers arrive. Results are read from the player data, the
// analytics log and the events map, which counts game events by their id. The last test runs the
// same requests without the fake SDK and expects no delivery.
class FakeSdkSession : public sdktest::SdkGameFixture {
protected:
    void SetUp() override {
        SdkGameFixture::SetUp();
        // These events carry no data and share one kind of handler. The two below carry an int and
        // a string, so each needs a handler of its own type.
        for (EventNameDef id : {EventNameDef::UICompleteExtraAward, EventNameDef::ShopFreeCoinPanelAnimPlay,
                                EventNameDef::ADCircleDailyGetAward, EventNameDef::BuyNoAdPackSuccess}) {
            Listen(static_cast<int>(id), EventHandler::Of<>([this, id] { ++events[static_cast<int>(id)]; }));
        }
        Listen(static_cast<int>(EventNameDef::PUUIAdGetItem), EventHandler::Of<int>([this](int) { ++events[1000024]; }));
        Listen(static_cast<int>(EventNameDef::BuyProductSuccess),
               EventHandler::Of<std::string>([this](const std::string&) { ++events[1000022]; }));
    }
    void TearDown() override {
        // The handlers capture this fixture, and the event system outlives it, so they must be
        // removed before the fixture is gone.
        for (const auto& [id, handler] : m_listeners) {
            GameEvent::RemoveEventListener(id, handler);
        }
        SdkGameFixture::TearDown();
    }
    void Listen(int id, const EventHandler& handler) {
        GameEvent::AddEventListener(id, handler);
        // The handler is kept with its id because removal takes the same pair again.
        m_listeners.emplace_back(id, handler);
    }
    std::vector<std::pair<int, EventHandler>> m_listeners;
    /// The launcher's and the game scene's ad and billing start-up, answered.
    GPSDKMgr& Start() {
        GPSDKMgr& mgr = MakeManager();
        mgr.InitAdSdk();
        mgr.InitBillingSdk();
        mgr.InitAdsBeforeLoad();
        // The requests above are answered over the following steps; without them the ads would not
        // yet be loaded when Start returns.
        Step(3);
        return mgr;
    }
    void WatchRewarded(GPSDKMgr& mgr, int code) {
        mgr.PlayRewardedAd("Place", code);
        Step(3);
    }
    std::map<int, int> events;
};

} // namespace

TEST_F(FakeSdkSession, ARewardedAdGrantsEachRewardCodeOnce) {
    UseFakeSdk();
    GPUserDataManager::Instance()->SetLevelNum(3);
    GPSDKMgr& mgr = Start();
    ASSERT_TRUE(mgr.IsAdInitSuc());
    ASSERT_TRUE(mgr.RewardAdLoaded());
    // The item that a rewarded ad gives is read from the player data, so it has to be chosen
    // before the ad is played.
    GPUserDataManager::Instance()->SetAdAddItemId(GPUserDataManager::ITEM_SHUFFLE);
    const int shuffles = GPUserDataManager::Instance()->GetShuffleItemCount();
    const int hints = GPUserDataManager::Instance()->GetHintItemCount();
    eng::LogCapture log;
    for (int code = 1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        WatchRewarded(mgr, code);
        // The pending mark must go even when the grant itself fails, as it does for code 1 here.
        // Otherwise a later message could be taken for this ad's reward.
        EXPECT_FALSE(mgr.RewardPending());
    }
    EXPECT_TRUE(log.Contains("revive grant: no game controller, level or dock")); // code 1 without a level
    EXPECT_EQ(GPUserDataManager::Instance()->GetShuffleItemCount(), shuffles + 1);
    EXPECT_EQ(events[1000024], 1);
    EXPECT_EQ(events[1000023], 1);
    EXPECT_EQ(GPUserDataManager::Instance()->GetHintItemCount(), hints + 1)
        << "with no level to use it in, the free hint is kept for later";
    EXPECT_EQ(events[1000025], 1);
    EXPECT_EQ(events[1000026], 1);
    // A repeated viewed message, and one the host sends, grant nothing more.
    FakeSdk::Current()->SendMessage("OnRewardAdViewed");
    FakeSdk::Current()->SendHostMessage("RewardAdsPlaySuc");
    Step(2);
    EXPECT_EQ(events[1000026], 1);
    // Both extra messages, the repeated ad answer and the direct host message, end in the same
    // refusal, which makes two lines.
    EXPECT_EQ(log.Count("RewardAdsPlaySuc with no rewarded ad pending"), 2);
}

TEST_F(FakeSdkSession, AnInterstitialStopsGameTimeAndOpensTheGiftOfferOnceFromLevelTen) {
    UseFakeSdk();
    GPUserDataManager::Instance()->SetLevelNum(10);
    GPSDKMgr& mgr = Start();
    ASSERT_TRUE(mgr.InterstitialAdLoaded());
    int offers = 0;
    mgr.GetCallbackHandler()->OnShowGiftBagDlg.Add([&offers] { ++offers; });
    mgr.PlayInterstitialAd("Win", 2);
    // Time stops inside the call, before any answer has arrived, and runs again once the ad is
    // done.
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    Step(2);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(GPSDKCallbackHandler::saveKey1), 1);
    // The first show used up the ad, so another has to be loaded. Without it the second show would
    // prove nothing about the offer.
    mgr.CheckLoadAllAd();
    Step(2);
    mgr.PlayInterstitialAd("Win", 2);
    Step(2);
    // The level is still ten, but the saved flag keeps the offer from opening a second time.
    EXPECT_EQ(offers, 1);
    sdktest::AnalyticsLog analytics(device());
    EXPECT_EQ(analytics.Count("game_trigger_gift"), 1);
}

TEST_F(FakeSdkSession, APurchaseIsDeliveredConsumedAndReportedOnce) {
    FakeSdk& sdk = UseFakeSdk();
    GPSDKMgr& mgr = Start();
    mgr.TryPay("noadsmahjong");
    Step(3);
    EXPECT_TRUE(GPUserDataManager::Instance()->GetBNoAd());
    EXPECT_EQ(events[1000021], 1);
    // An empty list means that the purchase was consumed after delivery, so the store will not
    // report it again.
    EXPECT_TRUE(sdk.Owned().empty());
    sdktest::AnalyticsLog analytics(device());
    EXPECT_EQ(analytics.Count("purchase_success"), 1);
    EXPECT_EQ(analytics.Count("consume_success"), 1);
    mgr.ReqRestoreInappPurchase();
    Step(2);
    // With nothing left to own, the restore queues no item and the purchase event stays at one.
    EXPECT_FALSE(mgr.CheckShowRestoreItem());
    EXPECT_EQ(events[1000021], 1);
}

TEST_F(FakeSdkSession, AFailedConsumeIsNotDeliveredAgainByTheNextRestore) {
    FakeSdk& sdk = UseFakeSdk();
    GPSDKMgr& mgr = Start();
    // The purchase itself succeeds and is delivered, but its consumption fails, so the store still
    // lists the product as owned.
    sdk.FailNextConsume(6);
    mgr.TryPay("noadsmahjong");
    Step(3);
    ASSERT_EQ(events[1000021], 1);
    ASSERT_EQ(sdk.Owned(), std::vector<std::string>{"noadsmahjong"});
    mgr.ReqRestoreInappPurchase();
    Step(2);
    // The restore reports the product again, but its order is already recorded as delivered, so it
    // is not queued for a second grant.
    EXPECT_FALSE(mgr.CheckShowRestoreItem());
    EXPECT_EQ(events[1000021], 1);
    Step(2); // the restore asked for the consumption again
    EXPECT_TRUE(sdk.Owned().empty());
    // Once the consumption succeeds, the order leaves the record, so the list does not keep
    // growing.
    EXPECT_EQ(eng::PlayerPrefs::GetString(GPSDKMgr::PrefKeyDeliveredOrders), "[]");
}

TEST_F(FakeSdkSession, ARestoreOfSeveralPurchasesDeliversEachOnce) {
    FakeSdk& sdk = UseFakeSdk();
    GPSDKMgr& mgr = Start();
    const auto& payRows = ConfigHelper::Tables()->TbPayProductCfg().DataList();
    std::string other;
    // Takes the first other product that has a store id and is known to the shop, so the test does
    // not depend on one particular row of the table.
    for (const auto& row : payRows) {
        if (!row->ProductIdGoogle().empty() && row->ProductIdGoogle() != "noadsmahjong" &&
            GameData::Shop()->GetCfgByStoreProductId(row->ProductIdGoogle()) != nullptr) {
            other = row->ProductIdGoogle();
            break;
        }
    }
    ASSERT_FALSE(other.empty());
    // Both products are owned without a purchase in this session, so only the restore can deliver
    // them.
    sdk.SetOwned({"noadsmahjong", other});
    const int coins = GPUserDataManager::Instance()->GetCoin();
    mgr.ReqRestoreInappPurchase();
    Step(2);
    // Each call hands out one waiting purchase and returns true. Two are waiting, so the third
    // call returns false.
    EXPECT_TRUE(mgr.CheckShowRestoreItem());
    EXPECT_TRUE(mgr.CheckShowRestoreItem());
    EXPECT_FALSE(mgr.CheckShowRestoreItem());
    EXPECT_EQ(events[1000021], 1);
    EXPECT_EQ(events[1000022], 1);
    // Only a lower bound, since the product picked from the table need not give coins.
    EXPECT_GE(GPUserDataManager::Instance()->GetCoin(), coins);
    Step(2);
    EXPECT_TRUE(sdk.Owned().empty());
}

TEST_F(FakeSdkSession, OffTheDeviceTheSameSessionDeliversNothing) {
    GPUserDataManager::Instance()->SetLevelNum(10);
    GPSDKMgr& mgr = Start();
    eng::LogCapture log;
    mgr.PlayRewardedAd("Place", 6);
    mgr.PlayInterstitialAd("Win", 2);
    mgr.TryPay("noadsmahjong");
    mgr.ReqRestoreInappPurchase();
    Step(3);
    EXPECT_FALSE(mgr.CheckShowRestoreItem());
    // Indexing the map adds a zero entry for a missing id, so an event that never came reads as 0.
    EXPECT_TRUE(events.empty() || (events[1000021] == 0 && events[1000026] == 0));
    EXPECT_FALSE(GPUserDataManager::Instance()->GetBNoAd());
    // An interstitial that is not loaded must not stop game time, since no closing answer would
    // come to start it again.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("TriggerJavaDataCallback key = AdNotLoaded"));
    EXPECT_TRUE(log.Contains("TriggerJavaDataCallback key = AdsLoadFailed"));
}
