// The billing bridge: product ids, product details, purchases, consumption, restores and prices.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/native/NativeValue.h"
#include "game/sdk/GameSdkCallbacks.h"

namespace Marrowlight::GameSDK {

// A static front for the Java billing class. Requests store their callbacks in static slots, call
// Java by method name, and are answered later through events that run the private handlers; each
// answer empties its pair of slots. There is one pair per kind of request, so requests of the same
// kind share it and should not overlap.
class BillingSdk {
public:
    // Every native call here finds the Java class by this text, so it must follow the class if its
    // package or name changes.
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.billing.BillingSdk";
    using PurchaseOk = GameSdkStringStringStringParamVoidCallback;
    using PurchaseFail = GameSdkStringIntParamVoidCallback;
    // The class is only a set of static functions and slots, so no object of it can be made.
    BillingSdk() = delete;

    /// The store ids each followed by "&", passed on unchanged.
    static void InitBillingSDK(const std::string& productIds);
    // The kinds are told apart by argument position alone; all three sets have the same type.
    static void SetProductIds(const std::set<std::string>& consumeIds, const std::set<std::string>& nonConsumeIds,
                              const std::set<std::string>& subscribeIds);
    [[nodiscard]] static bool IsReady();
    /// Off the device the success callback runs at once.
    static void QueryInappProductDetails(GameSdkNoneParamVoidCallback successCallback,
                                         GameSdkIntParamVoidCallback failCallback);
    // Uses the same slots as QueryInappProductDetails, so wait for that answer first.
    static void QuerySubsProductDetails(GameSdkNoneParamVoidCallback successCallback,
                                        GameSdkIntParamVoidCallback failCallback);
    /// Off the device the success callback runs at once with three empty texts.
    static void RestoreInappPurchase(PurchaseOk successCallback, PurchaseFail failCallback);
    // Shares its slots with RestoreInappPurchase and, off the device, answers in the same way.
    static void RestoreSubsPurchase(PurchaseOk successCallback, PurchaseFail failCallback);
    /// Off the device the success callback runs at once with (productId, "", "").
    static void Purchase(const std::string& productId, PurchaseOk successCallback, PurchaseFail failCallback);
    /// Off the device the success callback runs at once with the product id.
    static void Consume(const std::string& productId, GameSdkStringParamVoidCallback successCallback,
                        PurchaseFail failCallback);
    [[nodiscard]] static std::int64_t GetSubscribeExpiresTimeInMillis(const std::string& productId);
    [[nodiscard]] static std::string GetDescription(const std::string& productId);
    // needSymbol is passed to Java, which does the formatting; the text comes back ready-made.
    [[nodiscard]] static std::string GetLocalPrice(const std::string& productId, bool needSymbol);
    [[nodiscard]] static std::string GetCurrencyCode();

    // Declared static inline, so the header itself defines the one instance of each slot. A slot
    // is filled when its request starts and emptied by the answer.
    static inline GameSdkNoneParamVoidCallback mQueryProductDetailsSuccessCallback;
    static inline GameSdkIntParamVoidCallback mQueryProductDetailsFailCallback;
    static inline PurchaseOk mPurchaseSuccessCallback;
    static inline PurchaseFail mPurchaseFailCallback;
    // Used by both restore kinds.
    static inline PurchaseOk mRestoreSuccessCallback;
    static inline PurchaseFail mRestoreFailCallback;
    static inline GameSdkStringParamVoidCallback mConsumeSuccessCallback;
    static inline PurchaseFail mConsumeFailCallback;

    // Empties every slot without calling it; also registered as this class's static reset.
    static void ResetStatics();

private:
    // The caller becomes responsible for the returned reference.
    static eng::native::ObjectRef CreateJavaSetFromStrings(const std::set<std::string>& ids);
    static void QueryDetails(const char* method, GameSdkNoneParamVoidCallback ok, GameSdkIntParamVoidCallback fail);
    static void Restore(const char* method, PurchaseOk ok, PurchaseFail fail);
    // The parameters of each handler must match the event it is armed on and the callback in its
    // slot.
    static void OnQueryProductDetailsSuccess();
    static void OnQueryProductDetailsFail(int errorCode);
    static void OnHandlePurchaseSuccess(std::string productId, std::string orderId, std::string transactionId);
    static void OnHandlePurchaseFail(std::string productId, int errorCode);
    static void OnHandleRestoreSuccess(std::string productId, std::string orderId, std::string transactionId);
    static void OnHandleRestoreFail(std::string productId, int errorCode);
    static void OnHandleConsumePurchaseSuccess(std::string productId);
    static void OnHandleConsumePurchaseFail(std::string productId, int errorCode);
    // These work on whole pairs, so neither outcome's callback outlives the other.
    static void ResetQueryProductDetailsCallback();
    static void ResetPurchaseCallback();
    static void ResetRestoreCallback();
    static void ResetConsumeCallback();
};

} // namespace Marrowlight::GameSDK
