// The shop: its short and whole lists, the no-ads row, refreshes after deliveries and the free-coin offer.
#include "game/meta/UIShopMain.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/ui/standins/RecyclingListView.h"
#include "framework/ui/UIWidgetBehaviour.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/ShopData.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/UIShopCells.h"
#include "game/meta/UIShopFreeCoinDlg.h"
#include "game/sdk/GPSDKMgr.h"

using meta::UIShopCellBigWidget;
using meta::UIShopCellSpreadWidget;
using meta::UIShopFreeCoinDlg;
using meta::UIShopMain;

using Marrowlight::GameSDK::GPSDKMgr;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace {

// The shop works with the SDK manager for its banner, so each test has one in the active scene
// before the shop opens. The pointer does not own it, as the component belongs to its node.
class UIShopMainTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        m_sdk = eng::SceneManager::GetActiveScene().AddRoot(eng::Node::CreateDetached("SDK"))->AddComponent<GPSDKMgr>();
        Step();
    }
    std::shared_ptr<UIShopMain> Open() {
        auto shop = UI().OpenPanel<UIShopMain>();
        EXPECT_NE(shop, nullptr);
        StepTime(0.4);
        return shop;
    }
    static std::vector<int> ListedIds(const UIShopMain& shop) {
        std::vector<int> ids;
        for (const auto& row : shop.dataList()) {
            ids.push_back(row->Id());
        }
        return ids;
    }
    // The no-ads product is recognised by its pay id 1001, not by its row id or its place in the
    // list.
    static std::vector<int> NoAdsRows(const UIShopMain& shop) {
        std::vector<int> ids;
        for (const auto& row : shop.dataList()) {
            if (row->PayDicIdGP() == 1001) {
                ids.push_back(row->Id());
            }
        }
        return ids;
    }
    GPSDKMgr* m_sdk = nullptr;
};

} // namespace

TEST_F(UIShopMainTest, TheShortListEndsWithShowMoreWhichShowsEveryRow) {
    auto shop = Open();
    const auto shortRows = GameData::Shop()->GetShopCfgList(false);
    const auto allRows = GameData::Shop()->GetShopCfgList(true);
    ASSERT_LT(shortRows.size(), allRows.size());
    // The extra item is the show-more cell, which is counted by the list but is no shop row.
    EXPECT_EQ(shop->totalCount(), static_cast<int>(shortRows.size()) + 1);
    EXPECT_FALSE(shop->spread());
    auto* list = shop->list();
    ASSERT_NE(list, nullptr);
    const auto shown = list->ShownItems();
    ASSERT_FALSE(shown.empty());
    // The cell template follows the row's type: 1 uses the big cell and any other type the gold
    // one.
    EXPECT_EQ(shown.front()->templateName, shortRows.front()->ShopCellType() == 1 ? "ShopCellBig" : "ShopCellGold");
    // The first cell shows its row: the localised name and the row's discount.
    auto first = shop->GetWidget<UIShopCellBigWidget>(shown.front()->userStringData);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Part<eng::Text>(*first, "disacountNode/disNumLb")->text(),
              std::to_string(shortRows.front()->Discount()) + "%");
    // The offset is far past the end, so the list has to stop at its last item, which brings the
    // show-more cell into view.
    list->SetScrollOffset(100000.0f);
    StepTime(0.1);
    const auto last = list->ShownItems().back();
    EXPECT_EQ(last->templateName, "ShopCellSpread");
    auto more = shop->GetWidget<UIShopCellSpreadWidget>(last->userStringData);
    ASSERT_NE(more, nullptr);
    Press(Part<eng::Button>(*more, "spreadBtn"));
    EXPECT_TRUE(shop->spread());
    // The whole list has no show-more cell, so the count equals the number of rows with nothing
    // added.
    EXPECT_EQ(shop->totalCount(), static_cast<int>(allRows.size()));
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0.0f) << "show more goes back to the start";
}


TEST_F(UIShopMainTest, AnOwnerOfTheNoAdsPackSeesNoNoAdsRow) {
    // The order matters: the pack stays owned once enabled, so the case without it has to run
    // first.
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        if (owned) {
            GPUserDataManager::Instance()->EnableNoAd();
        }
        auto shop = Open();
        EXPECT_EQ(NoAdsRows(*shop).empty(), owned);
        // The reload switches the open shop from the short list to the whole one, so the row has
        // to be filtered out of both.
        shop->ReloadListView();
        EXPECT_EQ(NoAdsRows(*shop).empty(), owned) << "the whole list too";
        (void)UI().DestroyPanel<UIShopMain>();
    }
}

TEST_F(UIShopMainTest, ADeliveryRefreshesTheWholeListAfterATenthKeepingTheScroll) {
    auto shop = Open();
    shop->list()->SetScrollOffset(120.0f);
    StepTime(0.05);
    // The offset is read back from the list instead of being taken as 120, as the list has the
    // last word on where it stands.
    const float offset = shop->list()->scrollOffset();
    // The product name matches no real product. Any delivery marks the shop as bought at once,
    // while the list changes only after the delay.
    BrineFramework::GameEvent::Send(EventNameDef::BuyProductSuccess, std::string("some.product"));
    EXPECT_TRUE(shop->bought());
    EXPECT_FALSE(shop->spread()) << "the refresh waits 0.1 s";
    StepTime(0.15);
    EXPECT_TRUE(shop->spread());
    EXPECT_EQ(shop->totalCount(), static_cast<int>(GameData::Shop()->GetShopCfgList(true).size()));
    // Show more jumps back to the start, but a refresh after a delivery must leave the player at
    // the same place in the list.
    EXPECT_FLOAT_EQ(shop->list()->scrollOffset(), offset);
}

TEST_F(UIShopMainTest, LeavingWithoutAPurchaseOffersFreeCoinsAndAfterOneDoesNot) {
    struct Case {
        bool bought;
        bool backKey;
    };
    // Purchase and way of leaving are combined in full, because the back key and the back button
    // must both lead to the same decision about the offer.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "bought " << c.bought << " back key " << c.backKey);
        auto shop = Open();
        if (c.bought) {
            // This is a different event from the one for ordinary products, so the test also shows
            // that the no-ads pack counts as a purchase.
            BrineFramework::GameEvent::Send(EventNameDef::BuyNoAdPackSuccess);
        }
        if (c.backKey) {
            EXPECT_TRUE(UI().HandleTopPanelEsc());
        } else {
            Press(Part<eng::Button>(*shop, "safeArea/backButton"));
        }
        EXPECT_FALSE(UI().ExistPanel<UIShopMain>());
        // The refresh started by the purchase would run 0.1 s after it, when the shop is already
        // gone. The wait goes past that moment.
        StepTime(0.3); // the delayed refresh of a closed shop does nothing
        EXPECT_EQ(UI().ExistPanel<UIShopFreeCoinDlg>(), !c.bought);
        (void)UI().DestroyPanel<UIShopFreeCoinDlg>();
    }
}

TEST_F(UIShopMainTest, TheBannerComesBackOnlyForAShopOpenedInALevel) {
    for (const bool inGame : {false, true}) {
        SCOPED_TRACE(inGame);
        // The banner is put up before the shop opens, so the first check proves that opening hides
        // it.
        m_sdk->ShowADBanner();
        auto shop = Open();
        // The flag is set after the open and still decides what happens, so it is read when the
        // shop is left and not before.
        shop->SetBInGame(inGame);
        EXPECT_FALSE(m_sdk->IsBannerShown());
        EXPECT_TRUE(UI().HandleTopPanelEsc());
        // Leaving by the back key brings the banner back only in the in-level case; otherwise it
        // stays hidden.
        EXPECT_EQ(m_sdk->IsBannerShown(), inGame);
        StepTime(0.2);
        (void)UI().DestroyPanel<UIShopFreeCoinDlg>();
    }
}

TEST_F(UIShopMainTest, OnlyTheItemsInViewAreMadeAndTheyAreReused) {
    auto shop = Open();
    auto* list = shop->list();
    const int shortItems = list->itemCount();
    shop->ReloadListView();
    StepTime(0.05);
    const int allItems = list->itemCount();
    EXPECT_LT(static_cast<int>(list->ShownItems().size()), allItems) << "rows below the view have no item";
    // Twenty steps of 150 take the view down to offset 2850, with a short step of time after each
    // so the list can swap its items.
    for (float offset = 0.0f; offset < 3000.0f; offset += 150.0f) {
        list->SetScrollOffset(offset);
        StepTime(0.02);
    }
    // One item per index would make as many as the short and the whole list together. Staying
    // below that sum means that items which left the view were used again.
    EXPECT_LT(list->MadeItemCount(), shortItems + allItems) << "items are reused, not made per index";
}
