// The real dialogs on the scripted device: the no-ads pack and a coin pack bought once each, a wheel spin by ad.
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

namespace {

class FakeDevicePurchaseTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        eng::native::HostDelivery::Reset();
        Marrowlight::GameSDK::GameSDKCallbackListener::RegisterWithHost();
        auto device = std::make_unique<eng::native::FakeDevice>();
        m_device = device.get();
        m_device->Attach(engine());
        (void)eng::native::NativeBridge::Install(std::move(device));
        (void)FakeSdk::Install(*m_device);
        m_mgr = eng::Node::Create(GPSDKMgr::OBJECT_NAME)->AddComponent<GPSDKMgr>();
        m_mgr->InitAdSdk();
        m_mgr->InitBillingSdk();
        m_mgr->InitAdsBeforeLoad();
        m_mgr->QueryCurrencyInfo();
        Step(3);
    }
    void TearDown() override {
        unsetenv("MAHJONG_DEVICE");
        (void)eng::native::NativeBridge::Install(nullptr);
        eng::native::HostDelivery::Reset();
        MetaFixture::TearDown();
    }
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
    for (float offset = 0.0f; gold == nullptr && offset < 4000.0f; offset += 200.0f) {
        shop->list()->SetScrollOffset(offset); // down the list to the first coin pack
        StepTime(0.05);
        for (const auto* item : shop->list()->ShownItems()) {
            if (item->templateName == "ShopCellGold") {
                gold = shop->GetWidget<UIShopCellGoldWidget>(item->userStringData);
                row = shop->dataList()[item->itemIndex];
                break;
            }
        }
    }
    ASSERT_NE(gold, nullptr);
    const int coins = GPUserDataManager::Instance()->GetCoin();
    const int amount = ShopData::GetIntValueByItemStr(row->Award().front());
    Press(Part<eng::Button>(*gold, "buyBtn"));
    StepTime(0.5); // delivery, then the shop's refresh
    EXPECT_TRUE(UI().ExistPanel<UIShopGetDlg>());
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + amount);
    EXPECT_TRUE(shop->bought());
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
    const int total = GPUserDataManager::GPUserData().GetTotalCircleAwardCnt();
    m_mgr->LoadRewardAd(); // the wheel offers its ad spin only once one is loaded
    Step(3);
    Press(Part<eng::Button>(*wheel, "Frame/watchBtn"));
    StepTime(0.2); // the ad plays and its grant arrives
    EXPECT_TRUE(wheel->spinning());
    StepTime(CircleDailyAwardUI::SPIN_SECONDS + 3.0);
    EXPECT_EQ(GPUserDataManager::GPUserData().GetTotalCircleAwardCnt(), total + 1);
    unsetenv("MAHJONG_DEVICE");
}
