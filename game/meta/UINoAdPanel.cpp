/*
 * Offers the no-ads pack and will not start a payment until the store's product query has
 * succeeded. Opening either shows the known price or starts a query, whose success event fills the
 * label later. A delivered purchase closes the panel through its own event, while the close button
 * and the escape key share a path that also retries the network check.
 */
#include "game/meta/UINoAdPanel.h"

#include "engine/ui/Text.h"
#include "game/app/EventNameDef.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PayData.h"
#include "game/meta/NoNetHintDlg.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;
using app::EventNameDef;
using app::GameData;
using app::PayData;

namespace meta {

namespace {

bool QuerySuccess() {
    const PayData* pay = GameData::Pay();
    return pay != nullptr && pay->QuerySuccess();
}

} // namespace

void UINoAdPanel::AddEvent() {
    AddUIEvent(static_cast<int>(EventNameDef::BuyNoAdPackSuccess), this, &UINoAdPanel::CbBuySuc);
    AddUIEvent(static_cast<int>(EventNameDef::ReqQueryShopProductSuc), this, &UINoAdPanel::CbQuerySuc);
}

void UINoAdPanel::OnOpen() {
    // The handlers are added only while the view has no event manager, so an open that finds one
    // does not register them twice.
    if (!HasEventMgr()) {
        AddEvent();
    }
    if (QuerySuccess()) {
        RefreshUI();
    } else if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->QueryCurrencyInfo();
    }
    UIPackNoAdPanelBase::OnOpen();
}

void UINoAdPanel::RefreshUI() {
    const PayData* pay = GameData::Pay();
    if (pay != nullptr && priceText.Get() != nullptr) {
        priceText->SetText(pay->GetNoAdPriceText());
    }
}

void UINoAdPanel::CbBuySuc() {
    (void)CloseSelf();
}

void UINoAdPanel::Close() {
    (void)CloseSelf();
    NoNetHintDlg::RetryDetectOnce();
}

void UINoAdPanel::OnClicked(eng::Button* button) {
    if (button == closeBtn.Get()) {
        Close();
    } else if (button == buyBtn.Get()) {
        GPSDKMgr* sdk = GPSDKMgr::Instance();
        if (sdk == nullptr) {
            return;
        }
        // This click only starts the query again; the player has to press buy once more after it
        // succeeds.
        if (!QuerySuccess()) {
            sdk->QueryCurrencyInfo(); // no purchase before the store has told its prices
            return;
        }
        sdk->TryPay(PayData::NO_ADS_STORE_PRODUCT_ID);
    }
}

bool UINoAdPanel::OnEscButtonPressed() {
    Close();
    return true;
}

} // namespace meta
