/*
 * Runs the shop panel around a recycling list: mDataList holds the rows, m_totalCount is the item
 * count given to the list, and OnGetItemByIndex turns an index into a filled cell when the list
 * asks for one. The list opens short, with one extra show-more item at its end; tapping that item
 * or any refresh switches to the full rows, and nothing switches back. Purchase events set hasBuy
 * and schedule a refresh, and closing reads hasBuy to decide whether the free-coin dialog follows.
 */
#include "game/meta/UIShopMain.h"

#include "engine/core/Log.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIWidget.h"
#include "framework/ui/standins/RecyclingListView.h"
#include "game/app/EventNameDef.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PayData.h"
#include "game/app/data/ShopData.h"
#include "game/meta/UIShopAssetWidgets.h"
#include "game/meta/UIShopCells.h"
#include "game/meta/UIShopFreeCoinDlg.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;
using app::EventNameDef;
using app::GameData;
using app::PayData;
using app::ShopData;

namespace meta {

namespace {

// Values of a row's ShopCellType() that get their own cell; any other type is shown as a gold
// cell.
constexpr int BIG_CELL = 1;
constexpr int NO_ADS_CELL = 2;

// Without shop data the result is empty, so the short list then holds just the show-more item.
std::vector<IShopCell::Row> Rows(bool spread) {
    const ShopData* shop = GameData::Shop();
    return shop != nullptr ? shop->GetShopCfgList(spread) : std::vector<IShopCell::Row>{};
}

} // namespace

BrineFramework::RecyclingListView* UIShopMain::list() const {
    return loopListView.Get();
}

void UIShopMain::OnOpen() {
    UIShopMainBase::OnOpen();
    if (m_opened) { // the open hook runs again on an open shop: nothing is built twice
        return;
    }
    m_opened = true;
    InitAssetNode();
    InitLoopListView();
    AddEvent();
    GPSDKMgr* sdk = GPSDKMgr::Instance();
    const PayData* pay = GameData::Pay();
    // Missing pay data counts as not yet queried. AddEvent has run by now, so an event raised
    // during the query already finds its listeners.
    if (sdk != nullptr && (pay == nullptr || !pay->QuerySuccess())) {
        sdk->QueryCurrencyInfo();
    }
    if (sdk != nullptr) {
        (void)sdk->CheckShowRestoreItem();
        // Close brings the banner back, but only for a shop opened with mBInGame set.
        sdk->HideADBanner();
    }
}

void UIShopMain::InitAssetNode() {
    // A view without a safe area hangs the asset bar on its root node instead.
    eng::Node* parent = safeArea.Get() != nullptr ? safeArea->node() : viewNode();
    mAssetWidget = BrineFramework::CreateWidget<UIShopAssetNodeWidget>(*this, parent, assetNode_UIWidgetBehaviour.Get());
    if (mAssetWidget != nullptr) {
        mAssetWidget->Open();
    }
}

void UIShopMain::InitLoopListView() {
    mBSpread = false;
    mDataList = Rows(false);
    // The extra one is the show-more item: six rows give a count of 7, where index 6 is the
    // show-more cell.
    m_totalCount = static_cast<int>(mDataList.size()) + 1;
    if (BrineFramework::RecyclingListView* l = list()) {
        l->InitListView(m_totalCount, [this](BrineFramework::RecyclingListView& lv, int index) {
            return OnGetItemByIndex(lv, index);
        });
    } else {
        eng::Log::Error("UIShopMain: the view has no recycling list");
    }
}

void UIShopMain::AddEvent() {
    AddUIEvent(static_cast<int>(EventNameDef::BuyNoAdPackSuccess), this, &UIShopMain::CbBuyNoAdSuc);
    AddUIEvent(static_cast<int>(EventNameDef::BuyProductSuccess), this, &UIShopMain::CbBuyProductSuc);
    AddUIEvent(static_cast<int>(EventNameDef::ReqQueryShopProductSuc), this, &UIShopMain::CbQuerySuc);
}

// The list reuses its items, so the widget is made only the first time an item is seen. The item's
// id, as text, becomes the widget's name and stays in userStringData, which is how
// OnGetItemByIndex finds the widget again on later passes.
template <class T> void UIShopMain::SetUpItem(BrineFramework::RecyclingListItem& item) {
    if (item.isInitHandlerCalled) {
        return;
    }
    item.isInitHandlerCalled = true;
    item.userStringData = std::to_string(item.itemId);
    auto* slot = item.node->GetComponent<BrineFramework::UIWidgetBehaviour>();
    (void)BrineFramework::CreateWidget<T>(*this, item.userStringData, slot);
}

BrineFramework::RecyclingListItem* UIShopMain::OnGetItemByIndex(BrineFramework::RecyclingListView& lv, int index) {
    if (index < 0 || index >= m_totalCount) {
        return nullptr;
    }
    // Holds only while the list is short; once spread, the last index is an ordinary row.
    if (!mBSpread && index == m_totalCount - 1) {
        BrineFramework::RecyclingListItem* item = lv.NewListViewItem("ShopCellSpread");
        if (item != nullptr) {
            SetUpItem<UIShopCellSpreadWidget>(*item);
            if (auto cell = GetWidget<UIShopCellSpreadWidget>(item->userStringData)) {
                cell->SetClickAction([this] { ReloadListView(); });
            }
        }
        return item;
    }
    if (index >= static_cast<int>(mDataList.size())) {
        return nullptr; // no row for this index: nothing to show
    }
    const IShopCell::Row& row = mDataList[index];
    const int type = row->ShopCellType();
    BrineFramework::RecyclingListItem* item = nullptr;
    if (type == BIG_CELL) {
        item = lv.NewListViewItem("ShopCellBig");
        if (item != nullptr) {
            SetUpItem<UIShopCellBigWidget>(*item);
        }
    } else if (type == NO_ADS_CELL) {
        item = lv.NewListViewItem("ShopCellNoAds");
        if (item != nullptr) {
            SetUpItem<UIShopCellNoAdsWidget>(*item);
        }
    } else {
        item = lv.NewListViewItem("ShopCellGold");
        if (item != nullptr) {
            SetUpItem<UIShopCellGoldWidget>(*item);
        }
    }
    if (item != nullptr) {
        // The lookup goes through the shared IShopCell interface, so big, no-ads and gold cells
        // are filled alike. It runs on every pass because a reused item may still show another
        // row.
        if (auto cell = std::dynamic_pointer_cast<IShopCell>(GetWidget(item->userStringData))) {
            (void)cell->UpdateData(row);
        }
    }
    return item;
}

void UIShopMain::ReloadListView() {
    mBSpread = true;
    mDataList = Rows(true);
    // No extra one here: mBSpread is set, so the show-more item is gone and the count equals the
    // rows.
    m_totalCount = static_cast<int>(mDataList.size());
    if (BrineFramework::RecyclingListView* l = list()) {
        l->SetListItemCount(m_totalCount, true);
        l->RefreshAllShownItem();
    }
}

void UIShopMain::RefreshUI() {
    if (mAssetWidget != nullptr) {
        mAssetWidget->UpdateAll();
    }
    // A refresh also spreads a short list, so after a purchase the show-more item no longer
    // appears.
    mBSpread = true;
    mDataList = Rows(true);
    m_totalCount = static_cast<int>(mDataList.size());
    if (BrineFramework::RecyclingListView* l = list()) {
        l->SetListItemCount(m_totalCount, false);
        l->RefreshAllShownItem();
    }
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        (void)sdk->CheckShowRestoreItem();
    }
}

// Each call starts its own timer: two purchase events inside REFRESH_DELAY lead to two refreshes.
void UIShopMain::ScheduleRefresh() {
    // A view timer: it dies with the shop, so a refresh never reaches a closed shop.
    Delay(REFRESH_DELAY, [this] { RefreshUI(); });
}

void UIShopMain::CbBuyNoAdSuc() {
    ScheduleRefresh();
    hasBuy = true;
}

void UIShopMain::CbBuyProductSuc(std::string storeProductId) {
    eng::Log::Info("CbBuyProductSuc====  " + storeProductId);
    ScheduleRefresh();
    hasBuy = true;
}

void UIShopMain::Close() {
    // Both flags are copied before CloseSelf, so nothing below reads a member of a panel that is
    // already closing.
    const bool inGame = mBInGame;
    const bool bought = hasBuy;
    (void)CloseSelf();
    if (inGame) {
        if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
            sdk->ShowADBanner();
        }
    }
    // One purchase during the panel's life is enough to skip the offer, as hasBuy is never
    // cleared.
    if (!bought) {
        if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
            ui->OpenPanelAsync<UIShopFreeCoinDlg>().Forget();
        }
    }
}

void UIShopMain::OnClicked(eng::Button* button) {
    UIShopMainBase::OnClicked(button);
    if (button == backButton.Get()) {
        Close();
    }
}

// Escape takes the same path as the back button, so the banner and the free-coin offer follow the
// same rules.
bool UIShopMain::OnEscButtonPressed() {
    Close();
    return true;
}

void UIShopMain::OnDestroyed() {
    UIShopMainBase::OnDestroyed();
}

} // namespace meta
