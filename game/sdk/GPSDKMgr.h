// The SDK manager: the one facade to the native services: start-up, analytics sink, ads, purchases, host messages.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/native/AtomicEvent.h"
#include "engine/scene/Component.h"

namespace Marrowlight::GameSDK {

class GPSDKCallbackHandler;

/// Placed in the first scene on a kept object ("GPSDKMgr", the address of host messages); the first
/// component created becomes the instance. Its ten service settings come from the environment, each empty
/// when unset: MAHJONG_AD_REWARD_HIGH, MAHJONG_AD_REWARD_LOW, MAHJONG_AD_INTER_HIGH, MAHJONG_AD_INTER_LOW,
/// MAHJONG_AD_BANNER, MAHJONG_REMOTE_URL, MAHJONG_REMOTE_APP_ID, MAHJONG_REMOTE_APP_SECRET,
/// MAHJONG_ANALYTICS_APP_ID, MAHJONG_ANALYTICS_URL. The secrets and app ids are never logged.
class GPSDKMgr : public eng::Component {
public:
    static constexpr const char* OBJECT_NAME = "GPSDKMgr";
    static constexpr const char* PrefKeyNotificationRequested = "notification_permission_requested";
    /// Delivered orders not yet consumed: a restore never delivers them again.
    static constexpr const char* PrefKeyDeliveredOrders = "deliveredUnconsumedProducts";

    /// The host message record {key, content, uid}.
    struct JavaMsgData {
        std::string key;
        std::string content;
        std::string uid;
    };

    GPSDKMgr();
    ~GPSDKMgr() override;

    /// The live manager, or none.
    [[nodiscard]] static GPSDKMgr* Instance();
    /// Static state only (the current ad placement); makes nothing.
    static void EnsureInstanceExists();
    /// Makes the kept manager and listener objects when missing and runs the launcher's service start-up.
    static GPSDKMgr* Startup();

    // ---- settings ----
    [[nodiscard]] const std::string& remoteUrl() const { return remoteUrl_; }
    [[nodiscard]] const std::string& remoteAppId() const { return remoteAppId_; }
    [[nodiscard]] const std::string& remoteSecret() const { return remoteSecret_; }

    // ---- host activity, service start-up, notifications ----
    void HideSplashScreen();
    static void CallIOS(const std::string& funcName);
    void InitRemoteDataSdk();
    void InitThinkingDataSDK();
    void InitCMPSDK();
    void StartCMPSDK();
    void UpdateCMPSDK();
    [[nodiscard]] bool GetBCMPShow() const;
    void InitNoticationSDK();
    void EnableDailyNotification();
    void RequestNotificationPermission();
    void SetNotificationSet();
    [[nodiscard]] bool ShouldShowNotificationPrompt() const;

    // ---- player record, attribution, analytics sink ----
    void PostUserData(std::function<void()> uidGottonAct);
    [[nodiscard]] bool GetBAdjoeNetwork() const;
    [[nodiscard]] bool GetBShowTotalWin() const;
    void BindShushuAndAppflyer();
    void TrackEvent(const std::string& key, const std::string& content);
    void InitLoginSdk() {}
    void InitAppFlyerSDK() {}
    void LoginSDK();
    void CbLoginResult(std::string param1, int param2, int param3);
    [[nodiscard]] bool GetHasLoginOver() const { return hasLoginOver; }

    // ---- ads ----
    void InitAdSdk();
    void RegisterAdsEvent();
    void InitAdsBeforeLoad();
    void CheckLoadAllAd();
    void LoadRewardAd();
    void LoadFullAd();
    void CheckInitRewardAds();
    void PlayRewardedAd(const std::string& placeStr, int adType);
    static void ShowRewardAd(const std::string& ad_place);
    [[nodiscard]] bool GetRewardADBLoaded() const;
    [[nodiscard]] int GetRewardAdType() const { return m_rewardAdType; }
    void PlayInterstitialAd(const std::string& placeStr, int adType);
    static void ShowFullAd(const std::string& ad_place);
    [[nodiscard]] bool GetInterstitAdLoaded() const;
    [[nodiscard]] int GetInterstitAdType() const { return m_intertistAdType; }
    void ShowADBanner();
    void HideADBanner();
    void CheckShowAdBanner();
    void LoadBannerAd();
    [[nodiscard]] bool GetBHideBanner() const { return false; }
    void CreateRewardAD(const std::string& placeStr, int adType);
    void CreateInterstitialAD(const std::string& placeStr);
    void CreateBannerAd();
    [[nodiscard]] bool GetBMotoE13() const { return false; }
    /// The banner wish, as the level set-up uses it.
    void ShowBanner() { ShowADBanner(); }
    void HideBanner() { HideADBanner(); }
    [[nodiscard]] bool IsBannerShown() const { return mShowBanner; }
    [[nodiscard]] bool IsAdInitSuc() const { return m_isAdInitSuc; }
    [[nodiscard]] bool RewardAdLoaded() const { return m_rewardAdLoaded; }
    [[nodiscard]] bool InterstitialAdLoaded() const { return m_intertistAdLoaded; }
    /// Whether a rewarded show asked for by PlayRewardedAd waits for its outcome.
    [[nodiscard]] bool RewardPending() const { return m_rewardPending; }
    [[nodiscard]] static const std::string& CurAdPlace() { return mCurAdPlace; }

    // ---- purchases, restore, prices ----
    void InitBillingSdk();
    void RegisterBillingEvent();
    void TryPay(const std::string& storeProdId);
    void Purchase(const std::string& productId);
    void ReqRestoreInappPurchase();
    bool CheckShowRestoreItem();
    void QueryCurrencyInfo();
    [[nodiscard]] bool GetBPayQuerySuccess() const { return m_bPayQuerySuc; }
    [[nodiscard]] std::string GetLocalPrice(const std::string& storeProdId, bool showCur) const;
    void OpenServiceCenter() {}
    [[nodiscard]] const std::string& PayingProductId() const { return mCurPurchaseId; }
    [[nodiscard]] const std::vector<std::string>* RestoreProductIdList() const {
        return restoreProductIdList ? &*restoreProductIdList : nullptr;
    }
    /// Set once the store's product-details query reported success; never set back.
    bool m_bPayQuerySuc = false;

    // ---- host messages ----
    void OnRecieveAndroidMsg(const std::string& msg1);
    void TriggerJavaDataCallback(const std::string& key, const std::string& content, const std::string& uid);
    static void NotifyShortcutToggleGameRequested();
    [[nodiscard]] GPSDKCallbackHandler* GetCallbackHandler() const { return m_callbackHandler.get(); }
    void GetLeaderBoardByJson(const std::string& jsonStr);
    void SubmitPlayerScoreByJson(const std::string& jsonStr);
    void CheckSensitiveWords(const std::string& /*checkStr*/) {}
    [[nodiscard]] bool GetBHideRankBoard() const;
    /// Raised for the host message "ShortcutToggleGame".
    static inline eng::native::AtomicEvent<> OnShortcutToggleGameRequested;
    /// Marks the pending rewarded show as granted; false when none was pending (the grant is refused).
    bool TakeRewardGrant();

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CallAndroid(const std::string& funcName);
    void InitAndroidAndIosSdk();
    void RouteAdRules(const std::string& key, const std::string& content);
    void HideAdsLoadingPage();
    void OnGPRewardAdViewed();
    void OnGPRewardAdCanceled();
    void OnGPRewardAdClicked(std::string param1);
    void OnGPRewardAdImpression(std::string param2);
    void OnGPFullAdClosed(int param);
    void OnGPFullAdClicked(std::string param);
    void OnGPFullAdImpression(std::string param);
    void OnGPBannerAdLoadSuccess();
    void OnGPBannerAdLoadFail(int errorCode);
    void OnGPRemoteCfgLoadSuc(bool param);
    void OnGpAdPaidCallback(std::string adPlatform, std::string adId, std::string adType, std::string adTypeDisplayed,
                            std::string adNetwork, double adMoney, std::string currency);
    void CheckInitInterstitAd();
    void OnGPSDKPurchaseSuccessEvent(std::string param1, std::string param2, std::string param3);
    void OnGPSDKPurchaseFailEvent(std::string param1, int param2);
    void OnGPSDKConsumeSuccessEvent(std::string param1);
    void CbInappProductRestoreId(std::string param1, std::string param2, std::string param3);
    bool BuySuccessSendItemToUsr(const std::string& storeProdId);
    [[nodiscard]] std::string ProductIdOrCurrent(const std::string& productId) const;
    [[nodiscard]] std::string AttrNetwork() const;
    void UnsubscribeAll();

    std::string rewardIdHighRelease;
    std::string rewardIdLowRelease;
    std::string interIdHighRelease;
    std::string interIdLowRelease;
    std::string bannerIdRelease;
    std::string remoteUrl_;
    std::string remoteAppId_;
    std::string remoteSecret_;
    std::string thinkingDataAppid;
    std::string thinkingDataUrl;
    std::vector<std::string> mediaSourceArr{"freecash", "adjoe", "myappfre", "offertoronew", "mistplay", "taurus"};

    bool m_hostLookedUp = false; ///< the host activity was looked up once
    bool m_hasActivity = false;
    bool m_isAdInitSuc = false;
    int m_rewardAdType = 0;
    int m_intertistAdType = 0;
    bool m_rewardAdLoaded = false;
    bool m_intertistAdLoaded = false;
    bool m_rewardPending = false; ///< a rewarded show asked for by PlayRewardedAd awaits its outcome
    bool mShowBanner = false;
    static inline std::string mCurAdPlace;
    std::unique_ptr<GPSDKCallbackHandler> m_callbackHandler;
    std::string mCurPurchaseId;
    bool m_purchaseAnswered = true; ///< the last TryPay has had its answer
    std::optional<std::vector<std::string>> restoreProductIdList;
    bool hasLoginOver = false;
    bool m_adsRegistered = false;
    bool m_billingRegistered = false;
};

} // namespace Marrowlight::GameSDK
