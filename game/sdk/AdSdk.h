// The ad bridge: ad-unit ids, rewarded, interstitial ("full"), banner and app-open ads, paid impressions.
#pragma once

#include <string>
#include <vector>

#include "game/sdk/GameSdkCallbacks.h"

namespace Marrowlight::GameSDK {

// Declares the game's side of an ad bridge as a class that is never instantiated: the constructor
// is deleted and every member is static. The load and show methods take the caller's callbacks,
// while the class has one static slot per event rather than one per request, so all callers share
// the same state. The private handlers pair off one for one with those slots, for example
// OnRewardAdViewed with mRewardedAdViewedCallback. Apart from paid impressions, an event carries
// nothing, one int code or one text.
class AdSdk {
public:
    // Dotted Java class name held as plain text, so the C++ compiler cannot check it; renaming the
    // Java class means changing it here too.
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.ad.AdSdk";
    using None = GameSdkNoneParamVoidCallback;
    using Code = GameSdkIntParamVoidCallback;
    using Text = GameSdkStringParamVoidCallback;
    AdSdk() = delete;

    /// An absent signature list is sent as an empty one.
    static void InitAdSDK(const std::string& rewardedAdId, const std::string& fullAdId, const std::string& bannerAdId,
                          const std::string& openAdId, bool isDebug, const std::vector<std::string>* testSignatureSHA1List);
    // Differs from the overload above only in its last argument. A nullptr there selects the
    // vector version, because it converts to a pointer more directly than to a string.
    static void InitAdSDK(const std::string& rewardedAdId, const std::string& fullAdId, const std::string& bannerAdId,
                          const std::string& openAdId, bool isDebug, const std::string& applovinSdkKey);
    // Pass bannerAdId as a std::string object, not a literal: a literal converts to bool more
    // readily than to std::string, so five literals and a list pointer would select the first
    // overload, with isDebug true.
    static void InitAdSDK(const std::string& rewardedAdGuaranteedIdHigh, const std::string& rewardedAdGuaranteedIdLow,
                          const std::string& fullAdGuaranteedIdHigh, const std::string& fullAdGuaranteedIdLow,
                          const std::string& bannerAdId, const std::vector<std::string>* testSignatureSHA1List);
    [[nodiscard]] static std::string GetSignatureSHA1();
    static void InitAds(None adInitializedCallback);
    [[nodiscard]] static bool HasInitedAds();
    static void SetRemoveAdMode(bool needRemoveAd);
    [[nodiscard]] static bool GetRemoveAdMode();
    static void SetAdPaidCallback(GameSdkAdPaidCallback adPaidCallback);

    static void LoadRewardAd(None rewardedAdLoadCallback, Code rewardedAdLoadFailCallback);
    [[nodiscard]] static bool IsRewardAdLoaded();
    // viewed and canceled share one type, as do clicked and impression, so swapping either pair
    // still compiles; check the order at each call.
    static void ShowRewardAd(None viewed, None canceled, Text clicked, Text impression);
    static void LoadFullAd(None fullAdLoadSuccessCallback, Code fullAdLoadFailCallback);
    [[nodiscard]] static bool IsFullAdLoaded();
    // Closing an interstitial reports an int code, whereas the rewarded and app-open endings carry
    // no argument.
    static void ShowFullAd(Code closed, Text clicked, Text impression);
    static void LoadBannerAd(None bannerAdLoadSuccessCallback, Code bannerAdLoadFailCallback);
    [[nodiscard]] static bool IsBannerLoaded();
    static void ShowBannerAd(bool isVisible, Text clicked, None shown, Text impression);
    [[nodiscard]] static bool IsBannerAdVisible();
    static void RemoveBannerAd();
    [[nodiscard]] static float GetBannerAdHeight();
    static void SetWinWidth(int width);
    [[nodiscard]] static float GetBannerAdHeightWithScale();
    static void LoadOpenAd(None openAdLoadCallback, Code openAdLoadFailCallback);
    [[nodiscard]] static bool IsOpenAdLoaded();
    static void ShowOpenAd(None openAdClosedCallback);

    // These four resets name rewarded load, rewarded show, interstitial load and app-open load.
    // The banner slots have no reset of their own, so ResetStatics is the one declared here that
    // covers them.
    static void ResetRewardedAdLoadCallbacks();
    static void ResetRewardedAdShowCallbacks();
    static void ResetFullAdLoadCallbacks();
    static void ResetOpenAdLoadCallbacks();

    // Inline static members are defined right here for the whole program, so no source file
    // defines them again. A new slot also has to be cleared in ResetStatics, or a callback from
    // before a restart would still be held after it.
    static inline None mAdInitializedCallback;
    static inline GameSdkAdPaidCallback mAdPaidCallback;
    static inline None mRewardedAdLoadSuccessCallback;
    static inline Code mRewardedAdLoadFailCallback;
    static inline None mRewardedAdViewedCallback;
    static inline None mRewardedAdCanceledCallback;
    static inline Text mRewardedAdClickedCallback;
    static inline Text mRewardedAdImpressionCallback;
    static inline None mFullAdLoadSuccessCallback;
    static inline Code mFullAdLoadFailCallback;
    static inline Code mFullAdClosedCallback;
    static inline Text mFullAdClickedCallback;
    static inline Text mFullAdImpressionCallback;
    static inline None mOpenAdLoadSuccessCallback;
    static inline Code mOpenAdLoadFailCallback;
    static inline None mOpenAdClosedCallback;
    static inline None mBannerAdLoadSuccessCallback;
    static inline Code mBannerAdLoadFailCallback;
    static inline None mBannerAdShownCallback;
    static inline Text mBannerAdClickedCallback;
    static inline Text mBannerAdImpressionCallback;

    /// Clears every slot (tests and restarts).
    static void ResetStatics();

private:
    // Being static, these handlers have no receiver and can be registered as plain function
    // pointers.
    static void OnAdInitialized();
    static void onPaidEvent(std::string adPlatform, std::string adId, std::string adType, std::string adTypeDisplayed,
                            std::string adNetwork, double adMoney, std::string currency);
    static void OnRewardAdLoaded();
    static void OnRewardAdLoadFailed(int errorCode);
    static void OnRewardAdViewed();
    static void OnRewardAdCanceled();
    static void OnRewardAdClicked(std::string adSource);
    static void OnRewardAdImpression(std::string adSource);
    static void OnFullAdLoaded();
    static void OnFullAdLoadFailed(int errorCode);
    static void OnFullAdClosed(int errorCode);
    static void OnFullAdClicked(std::string adSource);
    static void OnFullAdImpression(std::string adSource);
    static void OnBannerAdLoaded();
    static void OnBannerAdLoadFailed(int errorCode);
    static void OnBannerAdShown();
    static void OnBannerAdClicked(std::string adSource);
    static void OnBannerAdImpression(std::string adSource);
    static void OnOpenAdLoaded();
    static void OnOpenAdLoadFailed(int errorCode);
    static void OnOpenAdClosed();
};

} // namespace Marrowlight::GameSDK
