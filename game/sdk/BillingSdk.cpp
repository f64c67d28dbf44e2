// The billing bridge's requests, queries and answer handlers.
#include "game/sdk/BillingSdk.h"

#include "engine/core/StaticResets.h"
#include "engine/native/NativeBridge.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

namespace {

using eng::native::Kind;
using nativecall::Call;
using nativecall::OnDevice;
using L = GameSDKCallbackListener;
using B = BillingSdk;

const eng::StaticResetEntry s_reset("BillingSdk", &BillingSdk::ResetStatics);

std::string TextQuery(const char* method, const eng::native::Args& args) {
    return OnDevice() ? eng::native::AsText(Call(B::androidClassPath, method, args, Kind::Text)) : "";
}

} // namespace

void BillingSdk::InitBillingSDK(const std::string& productIds) {
    if (OnDevice()) {
        (void)nativecall::CallWithActivity(androidClassPath, "init", {productIds});
    }
}

eng::native::ObjectRef BillingSdk::CreateJavaSetFromStrings(const std::set<std::string>& ids) {
    eng::native::NativeBridge& bridge = eng::native::NativeBridge::Current();
    const eng::native::ObjectRef set = bridge.NewObject("java.util.HashSet", {});
    for (const std::string& id : ids) {
        eng::native::ScopedObject text(bridge.NewObject("java.lang.String", {id}));
        (void)bridge.CallMethod(set, "add", {text.get()}, Kind::Bool);
    }
    return set;
}

void BillingSdk::SetProductIds(const std::set<std::string>& consumeIds, const std::set<std::string>& nonConsumeIds,
                               const std::set<std::string>& subscribeIds) {
    if (!OnDevice()) {
        return;
    }
    eng::native::ScopedObject consume(CreateJavaSetFromStrings(consumeIds));
    eng::native::ScopedObject nonConsume(CreateJavaSetFromStrings(nonConsumeIds));
    eng::native::ScopedObject subscribe(CreateJavaSetFromStrings(subscribeIds));
    (void)Call(androidClassPath, "setProductIds", {consume.get(), nonConsume.get(), subscribe.get()});
}

bool BillingSdk::IsReady() {
    return OnDevice() && eng::native::AsBool(Call(androidClassPath, "isReady", {}, Kind::Bool));
}

void BillingSdk::QueryDetails(const char* method, GameSdkNoneParamVoidCallback ok, GameSdkIntParamVoidCallback fail) {
    mQueryProductDetailsSuccessCallback = std::move(ok);
    mQueryProductDetailsFailCallback = std::move(fail);
    L::OnQueryProductDetailsSuccessEvent.Add(&B::OnQueryProductDetailsSuccess);
    L::OnQueryProductDetailsFailEvent.Add(&B::OnQueryProductDetailsFail);
    if (!OnDevice()) {
        OnQueryProductDetailsSuccess();
        return;
    }
    (void)Call(androidClassPath, method);
}

void BillingSdk::QueryInappProductDetails(GameSdkNoneParamVoidCallback successCallback,
                                          GameSdkIntParamVoidCallback failCallback) {
    QueryDetails("queryInappProductDetails", std::move(successCallback), std::move(failCallback));
}

void BillingSdk::QuerySubsProductDetails(GameSdkNoneParamVoidCallback successCallback,
                                         GameSdkIntParamVoidCallback failCallback) {
    QueryDetails("querySubsProductDetails", std::move(successCallback), std::move(failCallback));
}

void BillingSdk::Restore(const char* method, PurchaseOk ok, PurchaseFail fail) {
    mRestoreSuccessCallback = std::move(ok);
    mRestoreFailCallback = std::move(fail);
    L::OnRestoreSuccessEvent.Add(&B::OnHandleRestoreSuccess);
    L::OnRestoreFailEvent.Add(&B::OnHandleRestoreFail);
    if (!OnDevice()) {
        OnHandleRestoreSuccess("", "", "");
        return;
    }
    (void)Call(androidClassPath, method);
}

void BillingSdk::RestoreInappPurchase(PurchaseOk successCallback, PurchaseFail failCallback) {
    Restore("queryInappStates", std::move(successCallback), std::move(failCallback));
}

void BillingSdk::RestoreSubsPurchase(PurchaseOk successCallback, PurchaseFail failCallback) {
    Restore("querySubsStates", std::move(successCallback), std::move(failCallback));
}

void BillingSdk::Purchase(const std::string& productId, PurchaseOk successCallback, PurchaseFail failCallback) {
    mPurchaseSuccessCallback = std::move(successCallback);
    mPurchaseFailCallback = std::move(failCallback);
    L::OnPurchaseSuccessEvent.Add(&B::OnHandlePurchaseSuccess);
    L::OnPurchaseFailEvent.Add(&B::OnHandlePurchaseFail);
    if (!OnDevice()) {
        OnHandlePurchaseSuccess(productId, "", "");
        return;
    }
    (void)Call(androidClassPath, "startBilling", {productId});
}

void BillingSdk::Consume(const std::string& productId, GameSdkStringParamVoidCallback successCallback,
                         PurchaseFail failCallback) {
    mConsumeSuccessCallback = std::move(successCallback);
    mConsumeFailCallback = std::move(failCallback);
    L::OnConsumeSuccessEvent.Add(&B::OnHandleConsumePurchaseSuccess);
    L::OnConsumeFailEvent.Add(&B::OnHandleConsumePurchaseFail);
    if (!OnDevice()) {
        OnHandleConsumePurchaseSuccess(productId);
        return;
    }
    (void)Call(androidClassPath, "handleConsumePurchase", {productId});
}

std::int64_t BillingSdk::GetSubscribeExpiresTimeInMillis(const std::string& productId) {
    return OnDevice() ? eng::native::AsLong(Call(androidClassPath, "getSubscribeExpiresTimeInMillis", {productId},
                                                 Kind::Long))
                      : 0;
}

std::string BillingSdk::GetDescription(const std::string& productId) {
    return TextQuery("getDescription", {productId});
}

std::string BillingSdk::GetLocalPrice(const std::string& productId, bool needSymbol) {
    return TextQuery("getLocalPrice", {productId, needSymbol});
}

std::string BillingSdk::GetCurrencyCode() {
    return TextQuery("getCurrencyCode", {});
}

// ---- handlers: each calls its slot's callback and resets its pair ----

void BillingSdk::OnQueryProductDetailsSuccess() {
    const auto callback = mQueryProductDetailsSuccessCallback;
    ResetQueryProductDetailsCallback();
    CallIfSet(callback);
}

void BillingSdk::OnQueryProductDetailsFail(int errorCode) {
    const auto callback = mQueryProductDetailsFailCallback;
    ResetQueryProductDetailsCallback();
    CallIfSet(callback, errorCode);
}

void BillingSdk::OnHandlePurchaseSuccess(std::string productId, std::string orderId, std::string transactionId) {
    const auto callback = mPurchaseSuccessCallback;
    ResetPurchaseCallback();
    CallIfSet(callback, productId, orderId, transactionId);
}

void BillingSdk::OnHandlePurchaseFail(std::string productId, int errorCode) {
    const auto callback = mPurchaseFailCallback;
    ResetPurchaseCallback();
    CallIfSet(callback, productId, errorCode);
}

void BillingSdk::OnHandleRestoreSuccess(std::string productId, std::string orderId, std::string transactionId) {
    const auto callback = mRestoreSuccessCallback;
    ResetRestoreCallback();
    CallIfSet(callback, productId, orderId, transactionId);
}

void BillingSdk::OnHandleRestoreFail(std::string productId, int errorCode) {
    const auto callback = mRestoreFailCallback;
    ResetRestoreCallback();
    CallIfSet(callback, productId, errorCode);
}

void BillingSdk::OnHandleConsumePurchaseSuccess(std::string productId) {
    const auto callback = mConsumeSuccessCallback;
    ResetConsumeCallback();
    CallIfSet(callback, productId);
}

void BillingSdk::OnHandleConsumePurchaseFail(std::string productId, int errorCode) {
    const auto callback = mConsumeFailCallback;
    ResetConsumeCallback();
    CallIfSet(callback, productId, errorCode);
}

void BillingSdk::ResetQueryProductDetailsCallback() {
    mQueryProductDetailsSuccessCallback = {};
    mQueryProductDetailsFailCallback = {};
    L::OnQueryProductDetailsSuccessEvent.Remove(&B::OnQueryProductDetailsSuccess);
    L::OnQueryProductDetailsFailEvent.Remove(&B::OnQueryProductDetailsFail);
}

void BillingSdk::ResetPurchaseCallback() {
    mPurchaseSuccessCallback = {};
    mPurchaseFailCallback = {};
    L::OnPurchaseSuccessEvent.Remove(&B::OnHandlePurchaseSuccess);
    L::OnPurchaseFailEvent.Remove(&B::OnHandlePurchaseFail);
}

void BillingSdk::ResetRestoreCallback() {
    mRestoreSuccessCallback = {};
    mRestoreFailCallback = {};
    L::OnRestoreSuccessEvent.Remove(&B::OnHandleRestoreSuccess);
    L::OnRestoreFailEvent.Remove(&B::OnHandleRestoreFail);
}

void BillingSdk::ResetConsumeCallback() {
    mConsumeSuccessCallback = {};
    mConsumeFailCallback = {};
    L::OnConsumeSuccessEvent.Remove(&B::OnHandleConsumePurchaseSuccess);
    L::OnConsumeFailEvent.Remove(&B::OnHandleConsumePurchaseFail);
}

void BillingSdk::ResetStatics() {
    ResetQueryProductDetailsCallback();
    ResetPurchaseCallback();
    ResetRestoreCallback();
    ResetConsumeCallback();
}

} // namespace Marrowlight::GameSDK
