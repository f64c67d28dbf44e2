// The SDK manager: the one facade to the native services; here its service settings and attribution question.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

/// Placed in the first scene; the first component created becomes the instance. The backend settings come
/// from the environment (MAHJONG_REMOTE_URL, MAHJONG_REMOTE_APP_ID, MAHJONG_REMOTE_APP_SECRET), each empty
/// when unset; the secret is never logged.
class GPSDKMgr : public eng::Component {
public:
    GPSDKMgr();

    /// Registers the component type "GPSDKMgr".
    static void Register();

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

    // Start-up and ad services; off the device each completes at once and answers nothing.
    /// Asks the host activity to hide its splash screen.
    void HideSplashScreen();
    /// The native ad service with the release ad units, and the ad result handlers.
    void InitAdSdk();
    /// The native analytics service, debug flag from the settings' GM mode.
    void InitThinkingDataSDK();
    /// Schedules the daily reminder.
    void InitNoticationSDK();
    /// The billing service with every store product of the pay-product table.
    void InitBillingSdk();
    /// Starts the consent flow without a completion callback.
    void StartCMPSDK();
    /// Posts the player record to the backend; uidGottonAct runs once a user id is known.
    void PostUserData(std::function<void()> uidGottonAct);
    /// Game-scene start: ads preloaded, analytics ids bound, product details queried.
    void InitAdsBeforeLoad();
    void BindShushuAndAppflyer();
    void QueryCurrencyInfo();
    void HideADBanner() { HideBanner(); }
    void PlayInterstitialAd(const std::string& placeStr, int adType);
    void PlayRewardedAd(const std::string& placeStr, int adType);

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
};
