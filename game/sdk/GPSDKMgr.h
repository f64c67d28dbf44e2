// The SDK manager: the one facade to the native services; here its service settings and attribution question.
#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Placed in the first scene; the first component created becomes the instance. The backend settings come
/// from the environment (MAHJONG_REMOTE_URL, MAHJONG_REMOTE_APP_ID, MAHJONG_REMOTE_APP_SECRET), each empty
/// when unset; the secret is never logged.
class GPSDKMgr : public eng::Component {
public:
    GPSDKMgr();

    /// The live manager, or none.
    [[nodiscard]] static GPSDKMgr* Instance();

    [[nodiscard]] const std::string& remoteUrl() const { return m_remoteUrl; }
    [[nodiscard]] const std::string& remoteAppId() const { return m_remoteAppId; }
    [[nodiscard]] const std::string& remoteSecret() const { return m_remoteSecret; }

    /// Whether the install came through the reward-offer network: the attribution network contains
    /// "adjoe", case ignored. Logs the network.
    [[nodiscard]] bool GetBAdjoeNetwork() const;

    /// The store's localized price text of a product; "??" when the store has none (always so off the device).
    [[nodiscard]] std::string GetLocalPrice(const std::string& productId, bool withCurrencySymbol) const;
    /// Starts the store's purchase flow for a product and remembers it as the purchase in progress; the
    /// outcome arrives later as a purchase message. Off the device nothing answers.
    void TryPay(const std::string& productId);
    /// The product of the purchase in progress, used when a purchase message comes without an id.
    [[nodiscard]] const std::string& PayingProductId() const { return m_payingProductId; }
    /// The score submit of the league; it goes nowhere (logged).
    void SubmitPlayerScoreByJson(const std::string& jsonStr);
    /// The league board request; it goes nowhere (logged).
    void GetLeaderBoardByJson(const std::string& jsonStr);

    /// The banner ad; off the device only its state is kept.
    void ShowBanner() { m_bannerShown = true; }
    void HideBanner() { m_bannerShown = false; }
    [[nodiscard]] bool IsBannerShown() const { return m_bannerShown; }

    // Stubs for the dialogs until the full manager lands (GPSDKMgrDialogStubs.cpp).
    /// Asks the store for the product details; off the device nothing answers.
    void QueryCurrencyInfo();
    void ShowADBanner() { ShowBanner(); }
    void HideADBanner() { HideBanner(); }
    /// Delivers the first restored purchase; false when none is held (always so off the device).
    bool CheckShowRestoreItem();
    /// Delivers a bought product: the no-ads pack or a shop row's awards, then its delivery event.
    void BuySuccessSendItemToUsr(const std::string& productId);
    /// Records the ad type and shows a rewarded ad; off the device none is loaded.
    void PlayRewardedAd(const std::string& placement, int adType);
    [[nodiscard]] int RewardAdType() const { return m_rewardAdType; }
    /// True while "notification_permission_requested" is 0.
    [[nodiscard]] bool ShouldShowNotificationPrompt() const;
    /// Asks the host for the permission (no host off the device), then stores the answer.
    void RequestNotificationPermission();
    /// Stores 1 under "notification_permission_requested".
    void SetNotificationSet();
    /// Schedules the daily reminder; no host off the device.
    void EnableDailyNotification();

    /// Set once the store's product-details query reported success; never set back.
    bool m_bPayQuerySuc = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The attribution bridge's answer; off the device "unknown".
    [[nodiscard]] static std::string GetAttrNetwork();

    std::string m_remoteUrl;    ///< the backend's base address
    std::string m_remoteAppId;  ///< the game's id at the backend
    std::string m_remoteSecret; ///< the backend app secret
    std::string m_payingProductId;
    bool m_bannerShown = false;
    int m_rewardAdType = 0;
};
