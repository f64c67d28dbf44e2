// The no-ads offer: no purchase before the prices, the delivery closes it behind one confirmation.
#include "game/meta/UINoAdPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/MetaFixture.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/meta/NoNetHintDlg.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIPackNoAdGetDlg.h"
#include "game/sdk/GPSDKMgr.h"

using meta::NoNetHintDlg;
using meta::UIGameFunc;
using meta::UINoAdPanel;
using meta::UIPackNoAdGetDlg;

using Marrowlight::GameSDK::GPSDKMgr;
using app::EventNameDef;
using app::GPUserDataManager;

namespace {

// Plays the no-ads offer against an SDK manager that the fixture puts into the active scene. The
// tests switch the manager's m_bPayQuerySuc to say whether prices are known, press the offer's
// buttons and read back which product is being paid for. The delivery is imitated by its two
// visible steps, the confirmation dialog and then the success message.
class UINoAdPanelTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        m_sdk = eng::SceneManager::GetActiveScene().AddRoot(eng::Node::CreateDetached("SDK"))->AddComponent<GPSDKMgr>();
        Step();
    }
    GPSDKMgr* m_sdk = nullptr;
};

} // namespace

TEST_F(UINoAdPanelTest, BuyingBeforeThePricesAreKnownStartsNoPurchase) {
    auto offer = UI().OpenPanel<UINoAdPanel>();
    ASSERT_NE(offer, nullptr);
    StepTime(0.3);
    m_sdk->m_bPayQuerySuc = false; // the store has not told its prices yet
    Press(Part<eng::Button>(*offer, "Frame/buyBtn"));
    EXPECT_TRUE(m_sdk->PayingProductId().empty()) << "the tap only asks for the prices";
    // The same press on the same open offer now starts the purchase, so the flag alone makes the
    // difference.
    m_sdk->m_bPayQuerySuc = true;
    Press(Part<eng::Button>(*offer, "Frame/buyBtn"));
    EXPECT_EQ(m_sdk->PayingProductId(), "noadsmahjong");
}

TEST_F(UINoAdPanelTest, TheDeliveryClosesTheOfferBehindOneConfirmation) {
    m_sdk->m_bPayQuerySuc = true;
    auto offer = UI().OpenPanel<UINoAdPanel>();
    EXPECT_EQ(Part<eng::Text>(*offer, "Frame/buyBtn/priceText")->text(), "??") << "off the device the store has none";
    StepTime(0.3);
    // What the delivery of the pack runs (the SDK manager's delivery is private to it).
    UIGameFunc::ShowNoAdsBuySucDlg();
    // The confirmation is already open when this message arrives. The message closes the offer
    // beneath it and leaves the confirmation, which goes only with its own button.
    BrineFramework::GameEvent::Send(EventNameDef::BuyNoAdPackSuccess);
    EXPECT_FALSE(UI().ExistPanel<UINoAdPanel>());
    EXPECT_TRUE(UI().ExistPanel<UIPackNoAdGetDlg>());
    EXPECT_TRUE(GPUserDataManager::Instance()->GetBNoAd());
    auto confirm = UI().GetPanel<UIPackNoAdGetDlg>();
    StepTime(0.3);
    Press(Part<eng::Button>(*confirm, "Frame/okBtn"));
    EXPECT_FALSE(UI().ExistPanel<UIPackNoAdGetDlg>());
}

TEST_F(UINoAdPanelTest, TheBackKeyClosesAsTheCloseButtonDoesWithOneRetry) {
    int probes = 0;
    // Counts the retries that closing the offer sets off. Each way of closing adds exactly one:
    // the back key brings the count to 1, the close button on a newly opened offer to 2.
    NoNetHintDlg::SetRetryDetect([&] { ++probes; });
    auto offer = UI().OpenPanel<UINoAdPanel>();
    StepTime(0.3);
    EXPECT_TRUE(UI().HandleTopPanelEsc());
    EXPECT_FALSE(UI().ExistPanel<UINoAdPanel>());
    EXPECT_EQ(probes, 1);
    offer = UI().OpenPanel<UINoAdPanel>();
    StepTime(0.3);
    Press(Part<eng::Button>(*offer, "Frame/closeBtn"));
    EXPECT_EQ(probes, 2);
}
