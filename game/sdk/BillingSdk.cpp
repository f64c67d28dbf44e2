// The billing bridge's requests, queries and answer handlers.
#include "game/sdk/BillingSdk.h"

#include "engine/core/StaticResets.h"
#include "engine/native/NativeBridge.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

namespace {

using eng::native::Kind;
using nativecall::BoolQuery;
using nativecall::Call;
using nativecall::CommandWithActivity;
using nativecall::LongQuery;
using nativecall::OnDevice;
using nativecall::RequestOrAnswer;
using nativecall::TextQuery;
using L = GameSDKCallbackListener;
using B = BillingSdk;

// Constructed with the program's other statics; it pairs the class name with ResetStatics, so the
// callback slots can be emptied without the resetting code knowing this class.
const eng::StaticResetEntry s_reset("BillingSdk", &BillingSdk::ResetStatics);

} // namespace

// The whole list travels as one string argument, so no Java collection has to be built as in
// SetProductIds.
void BillingSdk::InitBillingSDK(const std::string& productIds) {
    CommandWithActivity(androidClassPath, "init", {productIds});
}

// Builds a java.util.HashSet one element at a time. The result is a bare reference that the caller
// must take charge of, as SetProductIds does by wrapping it at once. An empty input gives an empty
// Java set, not a null one.
eng::native::ObjectRef BillingSdk::CreateJavaSetFromStrings(const std::set<std::string>& ids) {
    eng::native::NativeBridge& bridge = eng::native::NativeBridge::Current();
    const eng::native::ObjectRef set = bridge.NewObject("java.util.HashSet", {});
    for (const std::string& id : ids) {
        // Scoped to one pass of the loop, so a long id list does not pile up string references;
        // the Java set keeps its own reference to each added string. The Bool that add returns is
        // dropped because a std::set holds no duplicates to report.
        eng::native::ScopedObject text(bridge.NewObject("java.lang.String", {id}));
        (void)bridge.CallMethod(set, "add", {text.get()}, Kind::Bool);
    }
    return set;
}

void BillingSdk::SetProductIds(const std::set<std::string>& consumeIds, const std::set<std::string>& nonConsumeIds,
                               const std::set<std::string>& subscribeIds) {
    // Must come first: building the sets goes straight to the native bridge, before Call is
    // reached.
    if (!OnDevice()) {
        return;
    }
    // The three wrappers live until the function ends, so the references are still held while
    // setProductIds runs. All three have the same type, so a swapped pair in the argument list
    // would compile and file products under the wrong kind.
    eng::native::ScopedObject consume(CreateJavaSetFromStrings(consumeIds));
    eng::native::ScopedObject nonConsume(CreateJavaSetFromStrings(nonConsumeIds));
    eng::native::ScopedObject subscribe(CreateJavaSetFromStrings(subscribeIds));
    (void)Call(androidClassPath, "setProductIds", {consume.get(), nonConsume.get(), subscribe.get()});
}

bool BillingSdk::IsReady() {
    return BoolQuery(androidClassPath, "isReady");
}

// Shared by the in-app and subscription queries, which differ only in the Java method name. Both
// use the same pair of slots, so only one of the two should be waiting for an answer at a time.
void BillingSdk::QueryDetails(const char* method, GameSdkNoneParamVoidCallback ok, GameSdkIntParamVoidCallback fail) {
    // Both slots are armed before the request is made, because the answer may arrive during the
    // request itself; off the device it does.
    Arm(mQueryProductDetailsSuccessCallback, std::move(ok),
        L::OnQueryProductDetailsSuccessEvent, &B::OnQueryProductDetailsSuccess);
    Arm(mQueryProductDetailsFailCallback, std::move(fail),
        L::OnQueryProductDetailsFailEvent, &B::OnQueryProductDetailsFail);
    // The lambda goes through the normal success handler, so the slots are reset just as after a
    // native answer.
    RequestOrAnswer(androidClassPath, method, {}, [&] { OnQueryProductDetailsSuccess(); });
}

void BillingSdk::QueryInappProductDetails(GameSdkNoneParamVoidCallback successCallback,
                                          GameSdkIntParamVoidCallback failCallback) {
    // The text must match the Java method name exactly; nothing checks it at compile time.
    QueryDetails("queryInappProductDetails", std::move(successCallback), std::move(failCallback));
}

void BillingSdk::QuerySubsProductDetails(GameSdkNoneParamVoidCallback successCallback,
                                         GameSdkIntParamVoidCallback failCallback) {
    QueryDetails("querySubsProductDetails", std::move(successCallback), std::move(failCallback));
}

// Works like QueryDetails, with one pair of slots for both restore kinds; let one restore be
// answered before starting the other.
void BillingSdk::Restore(const char* method, PurchaseOk ok, PurchaseFail fail) {
    Arm(mRestoreSuccessCallback, std::move(ok), L::OnRestoreSuccessEvent, &B::OnHandleRestoreSuccess);
    Arm(mRestoreFailCallback, std::move(fail), L::OnRestoreFailEvent, &B::OnHandleRestoreFail);
    // The three empty texts fill the handler's signature and name no purchase, so a success
    // callback has to accept an empty product id.
    RequestOrAnswer(androidClassPath, method, {}, [&] { OnHandleRestoreSuccess("", "", ""); });
}

void BillingSdk::RestoreInappPurchase(PurchaseOk successCallback, PurchaseFail failCallback) {
    // The Java side names this a query of states; the name differs from the method here on purpose
    // of the call, so search for the quoted text when tracing it.
    Restore("queryInappStates", std::move(successCallback), std::move(failCallback));
}

void BillingSdk::RestoreSubsPurchase(PurchaseOk successCallback, PurchaseFail failCallback) {
    Restore("querySubsStates", std::move(successCallback), std::move(failCallback));
}

void BillingSdk::Purchase(const std::string& productId, PurchaseOk successCallback, PurchaseFail failCallback) {
    // One pair serves all products, so a purchase should be answered before the next one starts.
    // The product id handed to the callback tells which product the answer is for.
    Arm(mPurchaseSuccessCallback, std::move(successCallback), L::OnPurchaseSuccessEvent, &B::OnHandlePurchaseSuccess);
    Arm(mPurchaseFailCallback, std::move(failCallback), L::OnPurchaseFailEvent, &B::OnHandlePurchaseFail);
    // The lambda captures productId by reference, which holds because it runs before this call
    // returns; the handler then takes its own copy.
    RequestOrAnswer(androidClassPath, "startBilling", {productId},
                    [&] { OnHandlePurchaseSuccess(productId, "", ""); });
}

// Success reports the product id alone, while failure reports the id and an error code in the same
// shape as a failed purchase.
void BillingSdk::Consume(const std::string& productId, GameSdkStringParamVoidCallback successCallback,
                         PurchaseFail failCallback) {
    Arm(mConsumeSuccessCallback, std::move(successCallback),
        L::OnConsumeSuccessEvent, &B::OnHandleConsumePurchaseSuccess);
    Arm(mConsumeFailCallback, std::move(failCallback), L::OnConsumeFailEvent, &B::OnHandleConsumePurchaseFail);
    RequestOrAnswer(androidClassPath, "handleConsumePurchase", {productId},
                    [&] { OnHandleConsumePurchaseSuccess(productId); });
}

// Milliseconds need the 64-bit result: a 32-bit int ends at 2147483647, which is just under 25
// days.
std::int64_t BillingSdk::GetSubscribeExpiresTimeInMillis(const std::string& productId) {
    return LongQuery(androidClassPath, "getSubscribeExpiresTimeInMillis", {productId});
}

std::string BillingSdk::GetDescription(const std::string& productId) {
    return TextQuery(androidClassPath, "getDescription", {productId});
}

std::string BillingSdk::GetLocalPrice(const std::string& productId, bool needSymbol) {
    // The braces mix a string and a bool in one argument list, and their order must be that of the
    // Java parameters.
    return TextQuery(androidClassPath, "getLocalPrice", {productId, needSymbol});
}

std::string BillingSdk::GetCurrencyCode() {
    return TextQuery(androidClassPath, "getCurrencyCode");
}

// ---- handlers: each calls its slot's callback and resets its pair ----

void BillingSdk::OnQueryProductDetailsSuccess() {
    // Passing the pair's reset rather than clearing one slot also removes the failure callback, so
    // a request gets one outcome and not both.
    AnswerOnce(mQueryProductDetailsSuccessCallback, &ResetQueryProductDetailsCallback);
}

void BillingSdk::OnQueryProductDetailsFail(int errorCode) {
    // Only the failure slot is called, with the native error code unchanged; the unused success
    // callback goes with the reset.
    AnswerOnce(mQueryProductDetailsFailCallback, &ResetQueryProductDetailsCallback, errorCode);
}

// The texts are taken by value, so they belong to the handler and stay valid while the callback
// runs and the slots are reset.
void BillingSdk::OnHandlePurchaseSuccess(std::string productId, std::string orderId, std::string transactionId) {
    AnswerOnce(mPurchaseSuccessCallback, &ResetPurchaseCallback, productId, orderId, transactionId);
}

void BillingSdk::OnHandlePurchaseFail(std::string productId, int errorCode) {
    AnswerOnce(mPurchaseFailCallback, &ResetPurchaseCallback, productId, errorCode);
}

void BillingSdk::OnHandleRestoreSuccess(std::string productId, std::string orderId, std::string transactionId) {
    AnswerOnce(mRestoreSuccessCallback, &ResetRestoreCallback, productId, orderId, transactionId);
}

void BillingSdk::OnHandleRestoreFail(std::string productId, int errorCode) {
    AnswerOnce(mRestoreFailCallback, &ResetRestoreCallback, productId, errorCode);
}

void BillingSdk::OnHandleConsumePurchaseSuccess(std::string productId) {
    AnswerOnce(mConsumeSuccessCallback, &ResetConsumeCallback, productId);
}

void BillingSdk::OnHandleConsumePurchaseFail(std::string productId, int errorCode) {
    AnswerOnce(mConsumeFailCallback, &ResetConsumeCallback, productId, errorCode);
}

// Each line must name the same slot, event and handler that QueryDetails armed; a change on one
// side needs the same change on the other.
void BillingSdk::ResetQueryProductDetailsCallback() {
    Disarm(mQueryProductDetailsSuccessCallback, L::OnQueryProductDetailsSuccessEvent, &B::OnQueryProductDetailsSuccess);
    Disarm(mQueryProductDetailsFailCallback, L::OnQueryProductDetailsFailEvent, &B::OnQueryProductDetailsFail);
}

void BillingSdk::ResetPurchaseCallback() {
    Disarm(mPurchaseSuccessCallback, L::OnPurchaseSuccessEvent, &B::OnHandlePurchaseSuccess);
    Disarm(mPurchaseFailCallback, L::OnPurchaseFailEvent, &B::OnHandlePurchaseFail);
}

// Clears the slots for both restore kinds, since RestoreInappPurchase and RestoreSubsPurchase
// share them.
void BillingSdk::ResetRestoreCallback() {
    Disarm(mRestoreSuccessCallback, L::OnRestoreSuccessEvent, &B::OnHandleRestoreSuccess);
    Disarm(mRestoreFailCallback, L::OnRestoreFailEvent, &B::OnHandleRestoreFail);
}

void BillingSdk::ResetConsumeCallback() {
    Disarm(mConsumeSuccessCallback, L::OnConsumeSuccessEvent, &B::OnHandleConsumePurchaseSuccess);
    Disarm(mConsumeFailCallback, L::OnConsumeFailEvent, &B::OnHandleConsumePurchaseFail);
}

// Covers all four pairs. Requests still waiting lose their callbacks without an answer, and a new
// pair of slots needs its reset added here.
void BillingSdk::ResetStatics() {
    ResetQueryProductDetailsCallback();
    ResetPurchaseCallback();
    ResetRestoreCallback();
    ResetConsumeCallback();
}

} // namespace Marrowlight::GameSDK
