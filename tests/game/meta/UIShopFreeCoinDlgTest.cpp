// The free-coin offer: board taps off while open, the ad's reward closes it and adds 50 coins a second later.
#include "game/meta/UIShopFreeCoinDlg.h"

#include <gtest/gtest.h>

#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/board/RaycastController.h"
#include "game/meta/MetaFixture.h"

using board::RaycastController;
using meta::UIShopFreeCoinDlg;

using app::EventNameDef;
using app::GPUserDataManager;

namespace {

// The flag for board taps is static and outlives a test, so it is switched back on after each one,
// even when a failed check left the offer open.
class UIShopFreeCoinDlgTest : public metatest::MetaFixture {
protected:
    void TearDown() override {
        RaycastController::isActive = true;
        MetaFixture::TearDown();
    }
};

} // namespace

TEST_F(UIShopFreeCoinDlgTest, TheWatchedAdClosesTheOfferAndAddsFiftyCoinsOneSecondLater) {
    auto dlg = UI().OpenPanel<UIShopFreeCoinDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(RaycastController::isActive);
    const int coins = GPUserDataManager::Instance()->GetCoin();
    // The event takes the place of a watched ad. The offer closes and board taps return at once,
    // but the coins are still a second away.
    BrineFramework::GameEvent::Send(EventNameDef::ShopFreeCoinPanelAnimPlay);
    EXPECT_FALSE(UI().ExistPanel<UIShopFreeCoinDlg>()) << "closed at once";
    EXPECT_TRUE(RaycastController::isActive);
    // The coins are unchanged at 0.9 s and there at 1.1 s. The payment therefore has to survive
    // the closing of the dialog that started it.
    StepTime(0.9);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins);
    StepTime(0.2);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + UIShopFreeCoinDlg::COINS);
    // The same event sent again must find no listener from the closed offer, or the player would
    // be paid twice.
    BrineFramework::GameEvent::Send(EventNameDef::ShopFreeCoinPanelAnimPlay);
    StepTime(1.2);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins + UIShopFreeCoinDlg::COINS)
        << "a reward after the offer closed grants nothing";
}

TEST_F(UIShopFreeCoinDlgTest, WithoutAReadyAdTheOfferStaysAndCloseGivesNothing) {
    auto dlg = UI().OpenPanel<UIShopFreeCoinDlg>();
    StepTime(0.3);
    const int coins = GPUserDataManager::Instance()->GetCoin();
    // No ad is ready in this set-up, so the press must leave the offer open.
    Press(Part<eng::Button>(*dlg, "Frame/watchBtn"));
    EXPECT_TRUE(UI().ExistPanel<UIShopFreeCoinDlg>());
    EXPECT_TRUE(UI().HandleTopPanelEsc());
    EXPECT_FALSE(UI().ExistPanel<UIShopFreeCoinDlg>());
    // The wait is longer than the one-second payment delay, so a late grant would be caught.
    StepTime(1.5);
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins);
}
