// The SDK manager's store side: billing start-up, purchases delivered once, restores, prices.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "framework/core/GameEvent.h"
#include "game/app/ConfigHelper.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PayData.h"
#include "game/meta/UIGameFunc.h"
#include "game/sdk/BillingSdk.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "game/sdk/GameSDKCallbackListener.h"

using meta::UIGameFunc;

using app::ConfigHelper;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;
using app::PayData;

namespace Marrowlight::GameSDK {

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;

namespace {

// Empty text counts as blank, because all_of is true on an empty range. The range from '\t' to
// '\r' covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Keeps empty parts: "a&b&" gives "a", "b" and "", and empty text gives one empty part.
// CheckShowRestoreItem relies on skipping them itself.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// The configured id wins; the built-in constant serves only while the pay data is not there.
std::string NoAdsId() {
    const PayData* pay = GameData::Pay();
    return pay != nullptr ? pay->GetNoAdsStoreProductId() : std::string(PayData::NO_ADS_STORE_PRODUCT_ID);
}

/// Products delivered whose consumption has not been confirmed; a restore never delivers them again.
std::vector<std::string> DeliveredUnconsumed() {
    // A missing key reads as "[]" and gives an empty list. Unreadable text gives an empty list
    // too, with a warning.
    std::vector<std::string> ids;
    const std::string text = eng::PlayerPrefs::GetString(GPSDKMgr::PrefKeyDeliveredOrders, "[]");
    if (eng::json::FromJsonText(text, ids).ok()) {
        return ids;
    }
    eng::Log::Warning("the stored list of delivered purchases is unreadable; it starts again empty");
    return {};
}

// Saves at once rather than at some later save, since this list is what stops a restore from
// delivering a product twice after a restart.
void StoreDeliveredUnconsumed(const std::vector<std::string>& ids) {
    eng::PlayerPrefs::SetString(GPSDKMgr::PrefKeyDeliveredOrders, eng::json::ToJsonText(ids));
    (void)eng::PlayerPrefs::Save();
}

// Removes a single entry, so a product delivered twice and consumed once keeps its second entry.
// The result tells the caller whether the list has to be stored again.
bool RemoveOne(std::vector<std::string>& ids, const std::string& id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) {
        return false;
    }
    ids.erase(it);
    return true;
}

} // namespace

// Joins the store ids with a trailing separator, so rows "a" and "b" give "a&b&". Rows without a
// store id are left out, and without config tables the list is empty.
void GPSDKMgr::InitBillingSdk() {
    std::string list;
    if (const auto& tables = ConfigHelper::Tables()) {
        for (const auto& row : tables->TbPayProductCfg().DataList()) {
            if (!row->ProductIdGoogle().empty()) {
                list += row->ProductIdGoogle() + "&";
            }
        }
    }
    BillingSdk::InitBillingSDK(list);
    RegisterBillingEvent();
}

void GPSDKMgr::RegisterBillingEvent() {
    if (m_billingRegistered) {
        return;
    }
    m_billingRegistered = true;
    L::OnPurchaseSuccessEvent.Add({this, &GPSDKMgr::OnGPSDKPurchaseSuccessEvent});
    L::OnPurchaseFailEvent.Add({this, &GPSDKMgr::OnGPSDKPurchaseFailEvent});
    L::OnConsumeSuccessEvent.Add({this, &GPSDKMgr::OnGPSDKConsumeSuccessEvent});
}

void GPSDKMgr::TryPay(const std::string& storeProdId) {
    eng::Log::Info("购买商品ID为=  " + storeProdId);
    // Set before the SDK call, so an answer with a blank id that arrives during the call still
    // resolves to this product.
    mCurPurchaseId = storeProdId;
    m_purchaseAnswered = false;
    BillingSdk::Purchase(storeProdId, {}, {});
}

// Makes the same store request as TryPay and also reports a create-order event, with empty order
// and receipt ids.
void GPSDKMgr::Purchase(const std::string& productId) {
    BillingSdk::Purchase(productId, {}, {});
    GameBAData::ExcuteCreateOrder(productId, "", "");
    mCurPurchaseId = productId;
    m_purchaseAnswered = false;
}

// Resolves the id of a success answer. With purchase "x" waiting, a blank id gives "x"; once that
// purchase has been answered, a blank id gives an empty string and nothing is delivered.
std::string GPSDKMgr::ProductIdOrCurrent(const std::string& productId) const {
    if (!IsBlank(productId)) {
        return productId;
    }
    // A blank id stands for the purchase in progress only while it has had no answer.
    return m_purchaseAnswered ? std::string() : mCurPurchaseId;
}

void GPSDKMgr::OnGPSDKPurchaseSuccessEvent(std::string param1, std::string param2, std::string param3) {
    eng::Log::Info("OnGPSDKPurchaseSuccessEvent p1 " + param1 + " p2 " + param2);
    // Must come before the answered flag is set, or a blank id could no longer stand for the
    // waiting purchase.
    const std::string productId = ProductIdOrCurrent(param1);
    m_purchaseAnswered = true;
    if (productId.empty()) {
        eng::Log::Warning("a purchase answer without a product id and no purchase waiting: nothing is delivered");
        return;
    }
    BillingSdk::Consume(productId, {}, {});
    // Only a product that was really handed over enters the list. It stays there until
    // OnGPSDKConsumeSuccessEvent removes it, so if that confirmation does not come, a later
    // restore asks for consumption alone.
    if (BuySuccessSendItemToUsr(productId)) {
        std::vector<std::string> delivered = DeliveredUnconsumed();
        delivered.push_back(productId);
        StoreDeliveredUnconsumed(delivered);
    }
    // The third event value is reported as the order id and the second as the server order id.
    GameBAData::ExcutePaymentResult(productId, param3, param2, true, 0, "purchase_success");
}

// A blank id falls back to the current purchase even if it was answered before, since this path
// only reports and delivers nothing. The failure code goes into the http_code field.
void GPSDKMgr::OnGPSDKPurchaseFailEvent(std::string param1, int param2) {
    eng::Log::Info("OnGPSDKPurchaseFailEvent p1 " + param1 + " p2 " + std::to_string(param2));
    const std::string productId = IsBlank(param1) ? mCurPurchaseId : param1;
    m_purchaseAnswered = true;
    GameBAData::ExcutePaymentResult(productId, "", "", false, param2, "payment_failed");
}

// Closes the cycle opened by a delivery: one entry for the product leaves the stored list. An id
// that is not listed causes no write but is still reported.
void GPSDKMgr::OnGPSDKConsumeSuccessEvent(std::string param1) {
    eng::Log::Info("OnGPSDKConsumeSuccessEvent p1 " + param1);
    const std::string productId = IsBlank(param1) ? mCurPurchaseId : param1;
    std::vector<std::string> delivered = DeliveredUnconsumed();
    if (RemoveOne(delivered, productId)) {
        StoreDeliveredUnconsumed(delivered);
    }
    GameBAData::ExcutePaymentResult(productId, "", "", true, 0, "consume_success");
}

// The result tells the callers whether to record the product as delivered. It is false when the
// common dialog refuses the product, and then no success event is sent either.
bool GPSDKMgr::BuySuccessSendItemToUsr(const std::string& storeProdId) {
    if (storeProdId == NoAdsId()) {
        UIGameFunc::ShowNoAdsBuySucDlg();
        if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
            manager->EnableNoAd();
        }
        BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::BuyNoAdPackSuccess));
        return true;
    }
    if (!UIGameFunc::ShowCommonBuySucDlg(storeProdId)) {
        return false;
    }
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::BuyProductSuccess), storeProdId);
    return true;
}

void GPSDKMgr::ReqRestoreInappPurchase() {
    BillingSdk::RestoreInappPurchase({this, &GPSDKMgr::CbInappProductRestoreId}, {});
}

void GPSDKMgr::CbInappProductRestoreId(std::string param1, std::string param2, std::string param3) {
    eng::Log::Info("CbInappProductRestoreId " + param1 + param2 + param3);
    // Replaces the former list instead of adding to it. CheckShowRestoreItem works this list off.
    restoreProductIdList = Split(param1, '&');
}

// Handles at most one new product per call and returns true for it, so the caller can ask again
// for the next. With restored "X&Y&" and X already delivered, the first call consumes X again,
// then delivers Y and returns true. The second call finds only the empty part and returns false.
bool GPSDKMgr::CheckShowRestoreItem() {
    if (!restoreProductIdList) {
        return false;
    }
    std::vector<std::string>& list = *restoreProductIdList;
    std::vector<std::string> delivered = DeliveredUnconsumed();
    for (;;) {
        auto it = std::find_if(list.begin(), list.end(), [](const std::string& id) { return !id.empty(); });
        if (it == list.end()) {
            return false;
        }
        const std::string id = *it;
        // Taken off the list before it is handled, so the next call moves on to another product.
        // The id was copied first because the erase invalidates the iterator.
        list.erase(it);
        if (std::find(delivered.begin(), delivered.end(), id) != delivered.end()) {
            // Delivered before and not yet consumed: only the consumption is asked for again.
            eng::Log::Info("restored purchase " + id + " was delivered already; it is consumed again");
            BillingSdk::Consume(id, {}, {});
            continue;
        }
        if (BuySuccessSendItemToUsr(id)) {
            delivered.push_back(id);
            StoreDeliveredUnconsumed(delivered);
        }
        BillingSdk::Consume(id, {}, {});
        return true;
    }
}

// Queries until one query has succeeded. A failed one leaves the flag false, so the next call
// tries again.
void GPSDKMgr::QueryCurrencyInfo() {
    if (m_bPayQuerySuc) {
        return;
    }
    BillingSdk::QueryInappProductDetails([this] { m_bPayQuerySuc = true; }, {});
}

// An empty price from the billing side is shown as a placeholder, so a label never gets empty
// text.
std::string GPSDKMgr::GetLocalPrice(const std::string& storeProdId, bool showCur) const {
    const std::string price = BillingSdk::GetLocalPrice(storeProdId, showCur);
    return price.empty() ? "??" : price;
}

} // namespace Marrowlight::GameSDK
