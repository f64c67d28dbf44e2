// The ad bridge's requests, queries and answer handlers.
#include "game/sdk/AdSdk.h"

#include "engine/core/StaticResets.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

namespace {

using eng::native::Kind;
using nativecall::Call;
using nativecall::OnDevice;
using L = GameSDKCallbackListener;

const eng::StaticResetEntry s_reset("AdSdk", &AdSdk::ResetStatics);

eng::native::TextArray ListOrEmpty(const std::vector<std::string>* list) {
    return list != nullptr ? *list : eng::native::TextArray{};
}

bool Query(const char* method) {
    return OnDevice() && eng::native::AsBool(Call(AdSdk::androidClassPath, method, {}, Kind::Bool));
}

float FloatQuery(const char* method) {
    return OnDevice() ? eng::native::AsFloat(Call(AdSdk::androidClassPath, method, {}, Kind::Float)) : 0.0f;
}

void Command(const char* method, const eng::native::Args& args = {}) {
    if (OnDevice()) {
        (void)Call(AdSdk::androidClassPath, method, args);
    }
}

} // namespace

void AdSdk::InitAdSDK(const std::string& rewardedAdId, const std::string& fullAdId, const std::string& bannerAdId,
                      const std::string& openAdId, bool isDebug, const std::vector<std::string>* testSignatureSHA1List) {
    if (OnDevice()) {
        (void)nativecall::CallWithActivity(androidClassPath, "init",
                                           {rewardedAdId, fullAdId, bannerAdId, openAdId, isDebug,
                                            ListOrEmpty(testSignatureSHA1List)});
    }
}

void AdSdk::InitAdSDK(const std::string& rewardedAdId, const std::string& fullAdId, const std::string& bannerAdId,
                      const std::string& openAdId, bool isDebug, const std::string& applovinSdkKey) {
    if (OnDevice()) {
        (void)nativecall::CallWithActivity(androidClassPath, "init",
                                           {rewardedAdId, fullAdId, bannerAdId, openAdId, isDebug,
                                            eng::native::Secret(applovinSdkKey)});
    }
}

void AdSdk::InitAdSDK(const std::string& rewardedAdGuaranteedIdHigh, const std::string& rewardedAdGuaranteedIdLow,
                      const std::string& fullAdGuaranteedIdHigh, const std::string& fullAdGuaranteedIdLow,
                      const std::string& bannerAdId, const std::vector<std::string>* testSignatureSHA1List) {
    if (OnDevice()) {
        (void)nativecall::CallWithActivity(androidClassPath, "init",
                                           {rewardedAdGuaranteedIdHigh, rewardedAdGuaranteedIdLow,
                                            fullAdGuaranteedIdHigh, fullAdGuaranteedIdLow, bannerAdId,
                                            ListOrEmpty(testSignatureSHA1List)});
    }
}

std::string AdSdk::GetSignatureSHA1() {
    return OnDevice() ? eng::native::AsText(Call(androidClassPath, "getSignatureSHA1", {}, Kind::Text)) : "";
}

void AdSdk::InitAds(None adInitializedCallback) {
    Arm(mAdInitializedCallback, std::move(adInitializedCallback), L::OnAdInitializedEvent, &AdSdk::OnAdInitialized);
    if (!OnDevice()) {
        OnAdInitialized();
        return;
    }
    (void)Call(androidClassPath, "initAds");
}

bool AdSdk::HasInitedAds() { return Query("hasInitedAds"); }
void AdSdk::SetRemoveAdMode(bool needRemoveAd) { Command("setRemoveAdMode", {needRemoveAd}); }
bool AdSdk::GetRemoveAdMode() { return Query("getRemoveAdMode"); }

void AdSdk::SetAdPaidCallback(GameSdkAdPaidCallback adPaidCallback) {
    Arm(mAdPaidCallback, std::move(adPaidCallback), L::OnAdPaidEvent, &AdSdk::onPaidEvent);
}

void AdSdk::LoadRewardAd(None rewardedAdLoadCallback, Code rewardedAdLoadFailCallback) {
    Arm(mRewardedAdLoadSuccessCallback, std::move(rewardedAdLoadCallback),
        L::OnRewardAdLoadSuccessEvent, &AdSdk::OnRewardAdLoaded);
    Arm(mRewardedAdLoadFailCallback, std::move(rewardedAdLoadFailCallback),
        L::OnRewardAdLoadFailEvent, &AdSdk::OnRewardAdLoadFailed);
    if (!OnDevice()) {
        OnRewardAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadRewardAd");
}

bool AdSdk::IsRewardAdLoaded() { return Query("isRewardAdLoaded"); }

void AdSdk::ShowRewardAd(None viewed, None canceled, Text clicked, Text impression) {
    Arm(mRewardedAdViewedCallback, std::move(viewed), L::OnRewardAdViewedEvent, &AdSdk::OnRewardAdViewed);
    Arm(mRewardedAdCanceledCallback, std::move(canceled), L::OnRewardAdCanceledEvent, &AdSdk::OnRewardAdCanceled);
    Arm(mRewardedAdClickedCallback, std::move(clicked), L::OnRewardAdClickedEvent, &AdSdk::OnRewardAdClicked);
    Arm(mRewardedAdImpressionCallback, std::move(impression),
        L::OnRewardAdImpressionEvent, &AdSdk::OnRewardAdImpression);
    if (!OnDevice()) {
        OnRewardAdViewed();
        return;
    }
    (void)Call(androidClassPath, "showRewardAd");
}

void AdSdk::LoadFullAd(None fullAdLoadSuccessCallback, Code fullAdLoadFailCallback) {
    Arm(mFullAdLoadSuccessCallback, std::move(fullAdLoadSuccessCallback),
        L::OnFullAdLoadSuccessEvent, &AdSdk::OnFullAdLoaded);
    Arm(mFullAdLoadFailCallback, std::move(fullAdLoadFailCallback),
        L::OnFullAdLoadFailEvent, &AdSdk::OnFullAdLoadFailed);
    if (!OnDevice()) {
        OnFullAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadFullAd");
}

bool AdSdk::IsFullAdLoaded() { return Query("isFullAdLoaded"); }

void AdSdk::ShowFullAd(Code closed, Text clicked, Text impression) {
    Arm(mFullAdClosedCallback, std::move(closed), L::OnFullAdClosedEvent, &AdSdk::OnFullAdClosed);
    Arm(mFullAdClickedCallback, std::move(clicked), L::OnFullAdClickedEvent, &AdSdk::OnFullAdClicked);
    Arm(mFullAdImpressionCallback, std::move(impression), L::OnFullAdImpressionEvent, &AdSdk::OnFullAdImpression);
    if (!OnDevice()) {
        OnFullAdClosed(0);
        return;
    }
    (void)Call(androidClassPath, "showFullAd");
}

void AdSdk::LoadBannerAd(None bannerAdLoadSuccessCallback, Code bannerAdLoadFailCallback) {
    Arm(mBannerAdLoadSuccessCallback, std::move(bannerAdLoadSuccessCallback),
        L::OnBannerAdLoadSuccessEvent, &AdSdk::OnBannerAdLoaded);
    Arm(mBannerAdLoadFailCallback, std::move(bannerAdLoadFailCallback),
        L::OnBannerAdLoadFailEvent, &AdSdk::OnBannerAdLoadFailed);
    if (!OnDevice()) {
        OnBannerAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadBannerAd");
}

bool AdSdk::IsBannerLoaded() { return Query("isBannerLoaded"); }

void AdSdk::ShowBannerAd(bool isVisible, Text clicked, None shown, Text impression) {
    Arm(mBannerAdClickedCallback, std::move(clicked), L::OnBannerAdClickedEvent, &AdSdk::OnBannerAdClicked);
    Arm(mBannerAdShownCallback, std::move(shown), L::OnBannerAdShownEvent, &AdSdk::OnBannerAdShown);
    Arm(mBannerAdImpressionCallback, std::move(impression), L::OnBannerAdImpressionEvent, &AdSdk::OnBannerAdImpression);
    if (!OnDevice()) {
        OnBannerAdShown();
        return;
    }
    (void)Call(androidClassPath, "showBannerAd", {isVisible});
}

bool AdSdk::IsBannerAdVisible() { return Query("isBannerAdVisible"); }
void AdSdk::RemoveBannerAd() { Command("removeBannerAd"); }
float AdSdk::GetBannerAdHeight() { return FloatQuery("getBannerAdHeight"); }
void AdSdk::SetWinWidth(int width) { Command("setWinWidth", {width}); }
float AdSdk::GetBannerAdHeightWithScale() { return FloatQuery("getBannerAdHeightWithScale"); }

void AdSdk::LoadOpenAd(None openAdLoadCallback, Code openAdLoadFailCallback) {
    Arm(mOpenAdLoadSuccessCallback, std::move(openAdLoadCallback), L::OnOpenAdLoadSuccessEvent, &AdSdk::OnOpenAdLoaded);
    Arm(mOpenAdLoadFailCallback, std::move(openAdLoadFailCallback),
        L::OnOpenAdLoadFailEvent, &AdSdk::OnOpenAdLoadFailed);
    if (!OnDevice()) {
        OnOpenAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadOpenAd");
}

bool AdSdk::IsOpenAdLoaded() { return Query("isOpenAdLoaded"); }

void AdSdk::ShowOpenAd(None openAdClosedCallback) {
    Arm(mOpenAdClosedCallback, std::move(openAdClosedCallback), L::OnOpenAdClosedEvent, &AdSdk::OnOpenAdClosed);
    if (!OnDevice()) {
        OnOpenAdClosed();
        return;
    }
    (void)Call(androidClassPath, "showOpenAd");
}

// ---- resets ----

void AdSdk::ResetRewardedAdLoadCallbacks() {
    Disarm(mRewardedAdLoadSuccessCallback, L::OnRewardAdLoadSuccessEvent, &AdSdk::OnRewardAdLoaded);
    Disarm(mRewardedAdLoadFailCallback, L::OnRewardAdLoadFailEvent, &AdSdk::OnRewardAdLoadFailed);
}

void AdSdk::ResetRewardedAdShowCallbacks() {
    Disarm(mRewardedAdViewedCallback, L::OnRewardAdViewedEvent, &AdSdk::OnRewardAdViewed);
    Disarm(mRewardedAdCanceledCallback, L::OnRewardAdCanceledEvent, &AdSdk::OnRewardAdCanceled);
}

void AdSdk::ResetFullAdLoadCallbacks() {
    Disarm(mFullAdLoadSuccessCallback, L::OnFullAdLoadSuccessEvent, &AdSdk::OnFullAdLoaded);
    Disarm(mFullAdLoadFailCallback, L::OnFullAdLoadFailEvent, &AdSdk::OnFullAdLoadFailed);
}

void AdSdk::ResetOpenAdLoadCallbacks() {
    Disarm(mOpenAdLoadSuccessCallback, L::OnOpenAdLoadSuccessEvent, &AdSdk::OnOpenAdLoaded);
    Disarm(mOpenAdLoadFailCallback, L::OnOpenAdLoadFailEvent, &AdSdk::OnOpenAdLoadFailed);
}

void AdSdk::ResetStatics() {
    ResetRewardedAdLoadCallbacks();
    ResetRewardedAdShowCallbacks();
    ResetFullAdLoadCallbacks();
    ResetOpenAdLoadCallbacks();
    mAdInitializedCallback = {};
    mAdPaidCallback = {};
    mRewardedAdClickedCallback = {};
    mRewardedAdImpressionCallback = {};
    mFullAdClosedCallback = {};
    mFullAdClickedCallback = {};
    mFullAdImpressionCallback = {};
    mOpenAdClosedCallback = {};
    mBannerAdLoadSuccessCallback = {};
    mBannerAdLoadFailCallback = {};
    mBannerAdShownCallback = {};
    mBannerAdClickedCallback = {};
    mBannerAdImpressionCallback = {};
}

// ---- handlers ----

void AdSdk::OnAdInitialized() {
    OneShot(mAdInitializedCallback, L::OnAdInitializedEvent, &AdSdk::OnAdInitialized);
}

void AdSdk::onPaidEvent(std::string adPlatform, std::string adId, std::string adType, std::string adTypeDisplayed,
                        std::string adNetwork, double adMoney, std::string currency) {
    CallIfSet(mAdPaidCallback, adPlatform, adId, adType, adTypeDisplayed, adNetwork, adMoney, currency);
}

void AdSdk::OnRewardAdLoaded() {
    AnswerOnce(mRewardedAdLoadSuccessCallback, &ResetRewardedAdLoadCallbacks);
}

void AdSdk::OnRewardAdLoadFailed(int errorCode) {
    AnswerOnce(mRewardedAdLoadFailCallback, &ResetRewardedAdLoadCallbacks, errorCode);
}

void AdSdk::OnRewardAdViewed() {
    AnswerOnce(mRewardedAdViewedCallback, &ResetRewardedAdShowCallbacks);
}

void AdSdk::OnRewardAdCanceled() {
    AnswerOnce(mRewardedAdCanceledCallback, &ResetRewardedAdShowCallbacks);
}

void AdSdk::OnRewardAdClicked(std::string adSource) {
    OneShot(mRewardedAdClickedCallback, L::OnRewardAdClickedEvent, &AdSdk::OnRewardAdClicked, adSource);
}

void AdSdk::OnRewardAdImpression(std::string adSource) {
    OneShot(mRewardedAdImpressionCallback, L::OnRewardAdImpressionEvent, &AdSdk::OnRewardAdImpression, adSource);
}

void AdSdk::OnFullAdLoaded() {
    AnswerOnce(mFullAdLoadSuccessCallback, &ResetFullAdLoadCallbacks);
}

void AdSdk::OnFullAdLoadFailed(int errorCode) {
    AnswerOnce(mFullAdLoadFailCallback, &ResetFullAdLoadCallbacks, errorCode);
}

void AdSdk::OnFullAdClosed(int errorCode) {
    OneShot(mFullAdClosedCallback, L::OnFullAdClosedEvent, &AdSdk::OnFullAdClosed, errorCode);
}

void AdSdk::OnFullAdClicked(std::string adSource) {
    OneShot(mFullAdClickedCallback, L::OnFullAdClickedEvent, &AdSdk::OnFullAdClicked, adSource);
}

void AdSdk::OnFullAdImpression(std::string adSource) {
    OneShot(mFullAdImpressionCallback, L::OnFullAdImpressionEvent, &AdSdk::OnFullAdImpression, adSource);
}

void AdSdk::OnBannerAdLoaded() { CallIfSet(mBannerAdLoadSuccessCallback); }
void AdSdk::OnBannerAdLoadFailed(int errorCode) { CallIfSet(mBannerAdLoadFailCallback, errorCode); }
void AdSdk::OnBannerAdShown() { CallIfSet(mBannerAdShownCallback); }

void AdSdk::OnBannerAdClicked(std::string adSource) {
    OneShot(mBannerAdClickedCallback, L::OnBannerAdClickedEvent, &AdSdk::OnBannerAdClicked, adSource);
}

void AdSdk::OnBannerAdImpression(std::string adSource) {
    OneShot(mBannerAdImpressionCallback, L::OnBannerAdImpressionEvent, &AdSdk::OnBannerAdImpression, adSource);
}

void AdSdk::OnOpenAdLoaded() {
    AnswerOnce(mOpenAdLoadSuccessCallback, &ResetOpenAdLoadCallbacks);
}

void AdSdk::OnOpenAdLoadFailed(int errorCode) {
    AnswerOnce(mOpenAdLoadFailCallback, &ResetOpenAdLoadCallbacks, errorCode);
}

void AdSdk::OnOpenAdClosed() {
    OneShot(mOpenAdClosedCallback, L::OnOpenAdClosedEvent, &AdSdk::OnOpenAdClosed);
}

} // namespace Marrowlight::GameSDK
