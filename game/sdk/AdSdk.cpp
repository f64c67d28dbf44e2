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

/// A one-shot slot: take the callback, clear the slot, unsubscribe the handler, then call.
template <typename Slot, typename Event, typename Handler, typename... A>
void OneShot(Slot& slot, Event& event, Handler handler, A&&... args) {
    const Slot callback = slot;
    slot = {};
    event.Remove(handler);
    CallIfSet(callback, std::forward<A>(args)...);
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
    mAdInitializedCallback = std::move(adInitializedCallback);
    L::OnAdInitializedEvent.Add(&AdSdk::OnAdInitialized);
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
    mAdPaidCallback = std::move(adPaidCallback);
    L::OnAdPaidEvent.Add(&AdSdk::onPaidEvent);
}

void AdSdk::LoadRewardAd(None rewardedAdLoadCallback, Code rewardedAdLoadFailCallback) {
    mRewardedAdLoadSuccessCallback = std::move(rewardedAdLoadCallback);
    mRewardedAdLoadFailCallback = std::move(rewardedAdLoadFailCallback);
    L::OnRewardAdLoadSuccessEvent.Add(&AdSdk::OnRewardAdLoaded);
    L::OnRewardAdLoadFailEvent.Add(&AdSdk::OnRewardAdLoadFailed);
    if (!OnDevice()) {
        OnRewardAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadRewardAd");
}

bool AdSdk::IsRewardAdLoaded() { return Query("isRewardAdLoaded"); }

void AdSdk::ShowRewardAd(None viewed, None canceled, Text clicked, Text impression) {
    mRewardedAdViewedCallback = std::move(viewed);
    mRewardedAdCanceledCallback = std::move(canceled);
    mRewardedAdClickedCallback = std::move(clicked);
    mRewardedAdImpressionCallback = std::move(impression);
    L::OnRewardAdViewedEvent.Add(&AdSdk::OnRewardAdViewed);
    L::OnRewardAdCanceledEvent.Add(&AdSdk::OnRewardAdCanceled);
    L::OnRewardAdClickedEvent.Add(&AdSdk::OnRewardAdClicked);
    L::OnRewardAdImpressionEvent.Add(&AdSdk::OnRewardAdImpression);
    if (!OnDevice()) {
        OnRewardAdViewed();
        return;
    }
    (void)Call(androidClassPath, "showRewardAd");
}

void AdSdk::LoadFullAd(None fullAdLoadSuccessCallback, Code fullAdLoadFailCallback) {
    mFullAdLoadSuccessCallback = std::move(fullAdLoadSuccessCallback);
    mFullAdLoadFailCallback = std::move(fullAdLoadFailCallback);
    L::OnFullAdLoadSuccessEvent.Add(&AdSdk::OnFullAdLoaded);
    L::OnFullAdLoadFailEvent.Add(&AdSdk::OnFullAdLoadFailed);
    if (!OnDevice()) {
        OnFullAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadFullAd");
}

bool AdSdk::IsFullAdLoaded() { return Query("isFullAdLoaded"); }

void AdSdk::ShowFullAd(Code closed, Text clicked, Text impression) {
    mFullAdClosedCallback = std::move(closed);
    mFullAdClickedCallback = std::move(clicked);
    mFullAdImpressionCallback = std::move(impression);
    L::OnFullAdClosedEvent.Add(&AdSdk::OnFullAdClosed);
    L::OnFullAdClickedEvent.Add(&AdSdk::OnFullAdClicked);
    L::OnFullAdImpressionEvent.Add(&AdSdk::OnFullAdImpression);
    if (!OnDevice()) {
        OnFullAdClosed(0);
        return;
    }
    (void)Call(androidClassPath, "showFullAd");
}

void AdSdk::LoadBannerAd(None bannerAdLoadSuccessCallback, Code bannerAdLoadFailCallback) {
    mBannerAdLoadSuccessCallback = std::move(bannerAdLoadSuccessCallback);
    mBannerAdLoadFailCallback = std::move(bannerAdLoadFailCallback);
    L::OnBannerAdLoadSuccessEvent.Add(&AdSdk::OnBannerAdLoaded);
    L::OnBannerAdLoadFailEvent.Add(&AdSdk::OnBannerAdLoadFailed);
    if (!OnDevice()) {
        OnBannerAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadBannerAd");
}

bool AdSdk::IsBannerLoaded() { return Query("isBannerLoaded"); }

void AdSdk::ShowBannerAd(bool isVisible, Text clicked, None shown, Text impression) {
    mBannerAdClickedCallback = std::move(clicked);
    mBannerAdShownCallback = std::move(shown);
    mBannerAdImpressionCallback = std::move(impression);
    L::OnBannerAdClickedEvent.Add(&AdSdk::OnBannerAdClicked);
    L::OnBannerAdShownEvent.Add(&AdSdk::OnBannerAdShown);
    L::OnBannerAdImpressionEvent.Add(&AdSdk::OnBannerAdImpression);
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
    mOpenAdLoadSuccessCallback = std::move(openAdLoadCallback);
    mOpenAdLoadFailCallback = std::move(openAdLoadFailCallback);
    L::OnOpenAdLoadSuccessEvent.Add(&AdSdk::OnOpenAdLoaded);
    L::OnOpenAdLoadFailEvent.Add(&AdSdk::OnOpenAdLoadFailed);
    if (!OnDevice()) {
        OnOpenAdLoaded();
        return;
    }
    (void)Call(androidClassPath, "loadOpenAd");
}

bool AdSdk::IsOpenAdLoaded() { return Query("isOpenAdLoaded"); }

void AdSdk::ShowOpenAd(None openAdClosedCallback) {
    mOpenAdClosedCallback = std::move(openAdClosedCallback);
    L::OnOpenAdClosedEvent.Add(&AdSdk::OnOpenAdClosed);
    if (!OnDevice()) {
        OnOpenAdClosed();
        return;
    }
    (void)Call(androidClassPath, "showOpenAd");
}

// ---- resets ----

void AdSdk::ResetRewardedAdLoadCallbacks() {
    mRewardedAdLoadSuccessCallback = {};
    mRewardedAdLoadFailCallback = {};
    L::OnRewardAdLoadSuccessEvent.Remove(&AdSdk::OnRewardAdLoaded);
    L::OnRewardAdLoadFailEvent.Remove(&AdSdk::OnRewardAdLoadFailed);
}

void AdSdk::ResetRewardedAdShowCallbacks() {
    mRewardedAdViewedCallback = {};
    mRewardedAdCanceledCallback = {};
    L::OnRewardAdViewedEvent.Remove(&AdSdk::OnRewardAdViewed);
    L::OnRewardAdCanceledEvent.Remove(&AdSdk::OnRewardAdCanceled);
}

void AdSdk::ResetFullAdLoadCallbacks() {
    mFullAdLoadSuccessCallback = {};
    mFullAdLoadFailCallback = {};
    L::OnFullAdLoadSuccessEvent.Remove(&AdSdk::OnFullAdLoaded);
    L::OnFullAdLoadFailEvent.Remove(&AdSdk::OnFullAdLoadFailed);
}

void AdSdk::ResetOpenAdLoadCallbacks() {
    mOpenAdLoadSuccessCallback = {};
    mOpenAdLoadFailCallback = {};
    L::OnOpenAdLoadSuccessEvent.Remove(&AdSdk::OnOpenAdLoaded);
    L::OnOpenAdLoadFailEvent.Remove(&AdSdk::OnOpenAdLoadFailed);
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
    const None callback = mRewardedAdLoadSuccessCallback;
    ResetRewardedAdLoadCallbacks();
    CallIfSet(callback);
}

void AdSdk::OnRewardAdLoadFailed(int errorCode) {
    const Code callback = mRewardedAdLoadFailCallback;
    ResetRewardedAdLoadCallbacks();
    CallIfSet(callback, errorCode);
}

void AdSdk::OnRewardAdViewed() {
    const None callback = mRewardedAdViewedCallback;
    ResetRewardedAdShowCallbacks();
    CallIfSet(callback);
}

void AdSdk::OnRewardAdCanceled() {
    const None callback = mRewardedAdCanceledCallback;
    ResetRewardedAdShowCallbacks();
    CallIfSet(callback);
}

void AdSdk::OnRewardAdClicked(std::string adSource) {
    OneShot(mRewardedAdClickedCallback, L::OnRewardAdClickedEvent, &AdSdk::OnRewardAdClicked, adSource);
}

void AdSdk::OnRewardAdImpression(std::string adSource) {
    OneShot(mRewardedAdImpressionCallback, L::OnRewardAdImpressionEvent, &AdSdk::OnRewardAdImpression, adSource);
}

void AdSdk::OnFullAdLoaded() {
    const None callback = mFullAdLoadSuccessCallback;
    ResetFullAdLoadCallbacks();
    CallIfSet(callback);
}

void AdSdk::OnFullAdLoadFailed(int errorCode) {
    const Code callback = mFullAdLoadFailCallback;
    ResetFullAdLoadCallbacks();
    CallIfSet(callback, errorCode);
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
    const None callback = mOpenAdLoadSuccessCallback;
    ResetOpenAdLoadCallbacks();
    CallIfSet(callback);
}

void AdSdk::OnOpenAdLoadFailed(int errorCode) {
    const Code callback = mOpenAdLoadFailCallback;
    ResetOpenAdLoadCallbacks();
    CallIfSet(callback, errorCode);
}

void AdSdk::OnOpenAdClosed() {
    OneShot(mOpenAdClosedCallback, L::OnOpenAdClosedEvent, &AdSdk::OnOpenAdClosed);
}

} // namespace Marrowlight::GameSDK
