// The real dialogs on the scripted device: the no-ads pack and a coin pack bought once each, a wheel spin by ad,
// and gold-tree levels played by the bot to a league result.
#include <gtest/gtest.h>

#include "engine/native/FakeDevice.h"
#include "engine/native/HostDelivery.h"
#include "framework/ui/standins/RecyclingListView.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/ShopData.h"
#include "game/meta/MetaFixture.h"
#include "game/app/GPUserData.h"
#include "game/meta/CircleDailyAwardUI.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UINoAdPanel.h"
#include "game/meta/UIPackNoAdGetDlg.h"
#include "game/meta/UIShopCells.h"
#include "game/meta/UIShopGetDlg.h"
#include "game/meta/UIShopMain.h"
#include "game/sdk/FakeSdk.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/GameFlowFixture.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankChangeDlg.h"
#include "game/app/data/DataFixture.h"

using flow::AutoPlayer;

using board::LevelController;
using meta::CircleDailyAwardUI;
using meta::UIGameFunc;
using meta::UIGoldTreePerfectCollect;
using meta::UIGoldTreeStart;
using meta::UINoAdPanel;
using meta::UIPackNoAdGetDlg;
using meta::UIRankChangeDlg;
using meta::UIShopCellGoldWidget;
using meta::UIShopGetDlg;
using meta::UIShopMain;

using Marrowlight::GameSDK::FakeSdk;
using Marrowlight::GameSDK::GPSDKMgr;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;
using app::ShopData;

namespace {

// Plays purchases, an ad spin and league levels through the real panels against a FakeDevice
// installed as the native bridge, with FakeSdk installed on that device. This fixture works on the
// bare UI host and starts ads and billing. The second one boots the game scene and lets a bot
// play. In both, the callback listener is registered and the device installed before GPSDKMgr is
// created and initialised. The tests press a button, step time so that the device's answer can
// arrive, then read the player data and the open panels.
class FakeDevicePurchaseTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        eng::native::HostDelivery::Reset();
        Marrowlight::GameSDK::GameSDKCallbackListener::RegisterWithHost();
        auto device = std::make_unique<eng::native::FakeDevice>();
        // The plain pointer is taken before the device is moved into the bridge, because the local
        // unique_ptr is empty afterwards.
        m_device = device.get();
        m_device->Attach(engine());
        (void)eng::native::NativeBridge::Install(std::move(device));
        (void)FakeSdk::Install(*m_device);
        m_mgr = eng::Node::Create(GPSDKMgr::OBJECT_NAME)->AddComponent<GPSDKMgr>();
        m_mgr->InitAdSdk();
        m_mgr->InitBillingSdk();
        m_mgr->InitAdsBeforeLoad();
        m_mgr->QueryCurrencyInfo();
        // These frames give the answers to the calls above time to arrive. The no-ads test
        // requires the billing query to have succeeded before it presses buy.
        Step(3);
    }
    void TearDown() override {
        // Cleared here as well as in the wheel test, since a failed ASSERT there leaves the test
        // body before its own unsetenv.
        unsetenv("MAHJONG_DEVICE");
        (void)eng::native::NativeBridge::Install(nullptr);
        eng::native::HostDelivery::Reset();
        MetaFixture::TearDown();
    }
    // Not owned: the device was handed to the native bridge in SetUp.
    eng::native::FakeDevice* m_device = nullptr;
    GPSDKMgr* m_mgr = nullptr;
};

} // namespace

TEST_F(FakeDevicePurchaseTest, TheNoAdsOfferBuysThePackOnceBehindOneConfirmation) {
    ASSERT_TRUE(m_mgr->GetBPayQuerySuccess());
    auto offer = UI().OpenPanel<UINoAdPanel>();
    ASSERT_NE(offer, nullptr);
    StepTime(0.3);
    Press(Part<eng::Button>(*offer, "Frame/buyBtn"));
    StepTime(0.2);
    EXPECT_TRUE(GPUserDataManager::Instance()->GetBNoAd());
    EXPECT_FALSE(UI().ExistPanel<UINoAdPanel>());
    EXPECT_TRUE(UI().ExistPanel<UIPackNoAdGetDlg>());
}

TEST_F(FakeDevicePurchaseTest, ACoinPackFromTheShopIsCreditedOnceThroughTheResultDialog) {
    auto shop = UI().OpenPanel<UIShopMain>();
    ASSERT_NE(shop, nullptr);
    StepTime(0.4);
    shop->ReloadListView();
    StepTime(0.1);
    std::shared_ptr<UIShopCellGoldWidget> gold;
    std::shared_ptr<const cfg::Game::ShopCfg> row;
    // The list gives nodes to the rows in view, so the coin pack has to be scrolled to. Offsets
    // run 0, 200, up to 3800, at most 20 stops, and the search ends at the first match. If none
    // turns up, gold stays null and the assertion below stops the test.
    for (float offset = 0.0f; gold == nullptr && offset < 4000.0f; offset += 200.0f) {
        shop->list()->SetScrollOffset(offset); // down the list to the first coin pack
        StepTime(0.05);
        for (const auto* item : shop->list()->ShownItems()) {
            if (item->templateName == "ShopCellGold") {
                // The item's string is the key of its widget and its index is the row in the
                // shop's data. Taking both from the same item ties the expected amount to the
                // button that gets pressed.
                gold = shop->GetWidget<UIShopCellGoldWidget>(item->userStringData);
                row = shop->dataList()[item->itemIndex];
                break;
            }
        }
    }
    ASSERT_NE(gold, nullptr);
    // Read before the press, so the later checks measure what the purchase alone added.
    const int coins = GPUserDataManager::Instance()->GetCoin();
    // The amount is that of the row's first award entry.
    const int amount = ShopData::GetIntValueByItemStr(row->Award().front());
    Press(Part<eng::Button>(*gold, "buyBtn"));
    StepTime(0.5); // delivery, then the shop's refresh
    EXPECT_TRUE(UI().ExistPanel<UIShopGetDlg>());
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + amount);
    EXPECT_TRUE(shop->bought());
    // A further second leaves room for a late second delivery, which would push the balance past
    // coins + amount.
    StepTime(1.0);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + amount) << "credited once";
}

TEST_F(FakeDevicePurchaseTest, AnAdSpinOfTheWheelRunsOnTheWatchedAdsGrant) {
    setenv("MAHJONG_DEVICE", "fake", 1);
    GPUserDataManager::Instance()->SetLevelNum(20);
    GPUserDataManager::GPUserData().AddCircleAwardCount(0, 1); // the free spin of the cycle is used
    UIGameFunc::OpenCircleAwardActivity();
    auto wheel = UI().GetPanel<CircleDailyAwardUI>();
    ASSERT_NE(wheel, nullptr);
    StepTime(1.0);
    // Read after the free spin was recorded, so the increase of one expected below can come from
    // the ad spin alone.
    const int total = GPUserDataManager::GPUserData().GetTotalCircleAwardCnt();
    m_mgr->LoadRewardAd(); // the wheel offers its ad spin only once one is loaded
    Step(3);
    Press(Part<eng::Button>(*wheel, "Frame/watchBtn"));
    StepTime(0.2); // the ad plays and its grant arrives
    EXPECT_TRUE(wheel->spinning());
    // The count is compared once the full spin time and three more seconds have passed, not while
    // the wheel is still turning.
    StepTime(CircleDailyAwardUI::SPIN_SECONDS + 3.0);
    EXPECT_EQ(GPUserDataManager::GPUserData().GetTotalCircleAwardCnt(), total + 1);
    unsetenv("MAHJONG_DEVICE");
}

namespace {

/// The game scene on the scripted device with the new features shown: the gold-tree event can be joined.
class FakeDeviceGoldTreeTest : public flowtest::GameFlowFixture {
protected:
    // The switches, the date and the device are all in place before Boot runs, so whatever the
    // boot reads or starts finds them ready.
    void SetUp() override {
        GameFlowFixture::SetUp();
        setenv("MAHJONG_DEVICE", "fake", 1);
        setenv("MAHJONG_HIDE_NEW_FUNC", "0", 1);
        GameData::SetBHideNewFunc(false);
        datatest::SetUtc(2025, 10, 8, 12);
        eng::native::HostDelivery::Reset();
        Marrowlight::GameSDK::GameSDKCallbackListener::RegisterWithHost();
        auto device = std::make_unique<eng::native::FakeDevice>();
        device->Attach(engine());
        // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
        // reference stays good for FakeSdk after the move.
        eng::native::FakeDevice& fake = *device;
        (void)eng::native::NativeBridge::Install(std::move(device));
        (void)FakeSdk::Install(fake);
        eng::Node* node = eng::Node::Create(GPSDKMgr::OBJECT_NAME);
        // Keeps the manager's node alive when a scene load clears out the old scene.
        eng::DontDestroyOnLoad(node);
        GPSDKMgr* mgr = node->AddComponent<GPSDKMgr>();
        mgr->InitAdSdk();
        mgr->InitRemoteDataSdk();
        Boot(true, 20);
    }
    void TearDown() override {
        unsetenv("MAHJONG_DEVICE");
        unsetenv("MAHJONG_HIDE_NEW_FUNC");
        GameData::SetBHideNewFunc(true);
        // The flow fixture is taken down while the bridge is still installed, the reverse of the
        // purchase fixture, so a scene that is still closing can reach the device.
        GameFlowFixture::TearDown();
        (void)eng::native::NativeBridge::Install(nullptr);
        eng::native::HostDelivery::Reset();
    }
};

} // namespace

TEST_F(FakeDeviceGoldTreeTest, TheBotJoinsTheLeagueCollectsGoldenTreesAndContinuesPastTheRankChange) {
    BrineFramework::UIModule& ui = *BrineFramework::GameModule::UI();
    auto start = ui.OpenPanel<UIGoldTreeStart>();
    ASSERT_NE(start, nullptr);
    StepTime(0.5);
    start->viewNode()->Find("Frame/startBtn")->GetComponent<eng::Button>()->Press();
    StepTime(0.5);
    GPUserData& record = GPUserDataManager::GPUserData();
    ASSERT_TRUE(record.goldenTreeActOpen()) << "the start button joined today's board";
    EXPECT_EQ(record.goldenTreeLastRank(), 27);
    std::vector<std::string> lines;
    // The bot acts as frames are stepped, since the loop below calls nothing on it but LevelsWon.
    // Its log lines are kept to be printed if it wins too few levels.
    AutoPlayer bot([&](const std::string& line) { lines.push_back(line); });
    bool rankChangeSeen = false;
    bool rankChangeLeft = false;
    int treesSeen = 0;
    // Runs until two levels are won and the rank change has been left, whichever comes last. The
    // cap of 20000 frames turns a stuck bot into failed expectations below instead of an endless
    // loop.
    for (int i = 0; i < 20000 && (bot.LevelsWon() < 2 || !rankChangeLeft); ++i) {
        Step();
        // The tree data can be null between levels, and its count belongs to the current level, so
        // the highest value seen is kept.
        if (LevelController::GoldenTreeData != nullptr) {
            treesSeen = std::max(treesSeen, LevelController::GoldenTreeData->CurrentGoldenTreeCnt());
        }
        const UIRankChangeDlg* rank = UIRankChangeDlg::Instance();
        // The dialog's instance can exist while parked, so a non-null pointer does not mean it is
        // on screen. It counts as seen once found unparked, and as left when it is parked in a
        // later frame.
        rankChangeSeen = rankChangeSeen || (rank != nullptr && !rank->parked());
        if (!rankChangeLeft && rankChangeSeen && rank != nullptr && rank->parked()) {
            rankChangeLeft = true;
            // The stored place is capped at 30: place 12 is stored as 12, place 35 as 30.
            EXPECT_EQ(record.goldenTreeLastRank(), std::min(rank->MyRank(), 30))
                << "the dialog stored the place the player reached";
        }
    }
    EXPECT_GE(bot.LevelsWon(), 2) << ::testing::PrintToString(lines);
    EXPECT_GT(treesSeen, 0) << "the event's levels hold golden trees";
    EXPECT_GT(record.goldenTreeActPoint(), 0);
    EXPECT_TRUE(rankChangeLeft) << "the bot continued past the rank change";
    EXPECT_FALSE(ui.ExistPanel<UIGoldTreePerfectCollect>()) << "the bot moved past every panel";
}
