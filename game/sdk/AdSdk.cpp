// The ad bridge's requests, queries and answer handlers.
#include "game/sdk/AdSdk.h"

#include "engine/core/StaticResets.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

namespace {

using nativecall::BoolQuery;
using nativecall::Command;
using nativecall::CommandWithActivity;
using nativecall::FloatQuery;
using nativecall::RequestOrAnswer;
using nativecall::TextQuery;
using L = GameSDKCallbackListener;

// Exists for its constructor: it enters ResetStatics under this name, so the callbacks can be
// cleared together with other static state.
const eng::StaticResetEntry s_reset("AdSdk", &AdSdk::ResetStatics);

// A null list becomes an empty array, so the native call gets the same number and kinds of
// arguments either way.
eng::native::TextArray ListOrEmpty(const std::vector<std::string>* list) {
    return list != nullptr ? *list : eng::native::TextArray{};
}

} // namespace

void AdSdk::InitAdSDK(const std::string& rewardedAdId, const std::string& fullAdId, const std::string& bannerAdId,
                      const std::string& openAdId, bool isDebug, const std::vector<std::string>* testSignatureSHA1List) {
    // The three InitAdSDK overloads call the same native "init" and differ only in their
    // arguments, so the order and types given here have to match a Java method exactly.
    CommandWithActivity(androidClassPath, "init",
                        {rewardedAdId, fullAdId, bannerAdId, openAdId, isDebug, ListOrEmpty(testSignatureSHA1List)});
}

void AdSdk::InitAdSDK(const std::string& rewardedAdId, const std::string& fullAdId, const std::string& bannerAdId,
                      const std::string& openAdId, bool isDebug, const std::string& applovinSdkKey) {
    // Same leading arguments as the overload above; the last one, a Secret instead of a text
    // array, tells the two calls apart. The ad ids travel as plain strings.
    CommandWithActivity(androidClassPath, "init",
                        {rewardedAdId, fullAdId, bannerAdId, openAdId, isDebug, eng::native::Secret(applovinSdkKey)});
}

void AdSdk::InitAdSDK(const std::string& rewardedAdGuaranteedIdHigh, const std::string& rewardedAdGuaranteedIdLow,
                      const std::string& fullAdGuaranteedIdHigh, const std::string& fullAdGuaranteedIdLow,
                      const std::string& bannerAdId, const std::vector<std::string>* testSignatureSHA1List) {
    // Rewarded and full ads each take two ids, the high one before the low one. They are all
    // strings, so swapping two would still compile and only show up at run time.
    CommandWithActivity(androidClassPath, "init",
                        {rewardedAdGuaranteedIdHigh, rewardedAdGuaranteedIdLow, fullAdGuaranteedIdHigh,
                         fullAdGuaranteedIdLow, bannerAdId, ListOrEmpty(testSignatureSHA1List)});
}

std::string AdSdk::GetSignatureSHA1() {
    return TextQuery(androidClassPath, "getSignatureSHA1");
}

void AdSdk::InitAds(None adInitializedCallback) {
    // Armed before the request goes out, so an answer that arrives during the call already finds
    // its callback. The other requests keep the same order.
    Arm(mAdInitializedCallback, std::move(adInitializedCallback), L::OnAdInitializedEvent, &AdSdk::OnAdInitialized);
    // The lambda answers through the same handler as the native event, so callers see one path
    // whichever way the answer comes.
    RequestOrAnswer(androidClassPath, "initAds", {}, [&] { OnAdInitialized(); });
}

// Queries like this one return the native side's current state directly and touch none of the
// callbacks.
bool AdSdk::HasInitedAds() { return BoolQuery(androidClassPath, "hasInitedAds"); }
void AdSdk::SetRemoveAdMode(bool needRemoveAd) { Command(androidClassPath, "setRemoveAdMode", {needRemoveAd}); }
bool AdSdk::GetRemoveAdMode() { return BoolQuery(androidClassPath, "getRemoveAdMode"); }

// Sends no request; it only sets who hears about paid events. The callback stays in place after
// each event, so one call at startup can serve the ads that follow.
void AdSdk::SetAdPaidCallback(GameSdkAdPaidCallback adPaidCallback) {
    Arm(mAdPaidCallback, std::move(adPaidCallback), L::OnAdPaidEvent, &AdSdk::onPaidEvent);
}

// Success and failure are armed as a pair because a load ends in one of them; the first to arrive
// clears both through ResetRewardedAdLoadCallbacks.
void AdSdk::LoadRewardAd(None rewardedAdLoadCallback, Code rewardedAdLoadFailCallback) {
    Arm(mRewardedAdLoadSuccessCallback, std::move(rewardedAdLoadCallback),
        L::OnRewardAdLoadSuccessEvent, &AdSdk::OnRewardAdLoaded);
    Arm(mRewardedAdLoadFailCallback, std::move(rewardedAdLoadFailCallback),
        L::OnRewardAdLoadFailEvent, &AdSdk::OnRewardAdLoadFailed);
    // The stand-by answer reports a loaded ad, never a failure, so the failure callback isn't used
    // on that path.
    RequestOrAnswer(androidClassPath, "loadRewardAd", {}, [&] { OnRewardAdLoaded(); });
}

bool AdSdk::IsRewardAdLoaded() { return BoolQuery(androidClassPath, "isRewardAdLoaded"); }

void AdSdk::ShowRewardAd(None viewed, None canceled, Text clicked, Text impression) {
    // Viewed and canceled are the two possible endings and are cleared together. Clicked and
    // impression can come in addition to either, so each is handled separately.
    Arm(mRewardedAdViewedCallback, std::move(viewed), L::OnRewardAdViewedEvent, &AdSdk::OnRewardAdViewed);
    Arm(mRewardedAdCanceledCallback, std::move(canceled), L::OnRewardAdCanceledEvent, &AdSdk::OnRewardAdCanceled);
    Arm(mRewardedAdClickedCallback, std::move(clicked), L::OnRewardAdClickedEvent, &AdSdk::OnRewardAdClicked);
    Arm(mRewardedAdImpressionCallback, std::move(impression),
        L::OnRewardAdImpressionEvent, &AdSdk::OnRewardAdImpression);
    // Answers as a completed view, so the caller's reward path runs; clicked, canceled and
    // impression get no call from here.
    RequestOrAnswer(androidClassPath, "showRewardAd", {}, [&] { OnRewardAdViewed(); });
}

// Follows the rewarded load: a pair of outcomes, of which the first to arrive ends the request.
void AdSdk::LoadFullAd(None fullAdLoadSuccessCallback, Code fullAdLoadFailCallback) {
    Arm(mFullAdLoadSuccessCallback, std::move(fullAdLoadSuccessCallback),
        L::OnFullAdLoadSuccessEvent, &AdSdk::OnFullAdLoaded);
    Arm(mFullAdLoadFailCallback, std::move(fullAdLoadFailCallback),
        L::OnFullAdLoadFailEvent, &AdSdk::OnFullAdLoadFailed);
    RequestOrAnswer(androidClassPath, "loadFullAd", {}, [&] { OnFullAdLoaded(); });
}

bool AdSdk::IsFullAdLoaded() { return BoolQuery(androidClassPath, "isFullAdLoaded"); }

// A full ad has a single ending, closed, which carries a code. There is no separate failure
// callback, so callers have to look at that code.
void AdSdk::ShowFullAd(Code closed, Text clicked, Text impression) {
    Arm(mFullAdClosedCallback, std::move(closed), L::OnFullAdClosedEvent, &AdSdk::OnFullAdClosed);
    Arm(mFullAdClickedCallback, std::move(clicked), L::OnFullAdClickedEvent, &AdSdk::OnFullAdClicked);
    Arm(mFullAdImpressionCallback, std::move(impression), L::OnFullAdImpressionEvent, &AdSdk::OnFullAdImpression);
    // Answers as closed with code 0.
    RequestOrAnswer(androidClassPath, "showFullAd", {}, [&] { OnFullAdClosed(0); });
}

// Unlike the other ad loads, the banner's two callbacks aren't cleared by an answer: their
// handlers call them on every event, so one call can hear several loads.
void AdSdk::LoadBannerAd(None bannerAdLoadSuccessCallback, Code bannerAdLoadFailCallback) {
    Arm(mBannerAdLoadSuccessCallback, std::move(bannerAdLoadSuccessCallback),
        L::OnBannerAdLoadSuccessEvent, &AdSdk::OnBannerAdLoaded);
    Arm(mBannerAdLoadFailCallback, std::move(bannerAdLoadFailCallback),
        L::OnBannerAdLoadFailEvent, &AdSdk::OnBannerAdLoadFailed);
    RequestOrAnswer(androidClassPath, "loadBannerAd", {}, [&] { OnBannerAdLoaded(); });
}

bool AdSdk::IsBannerLoaded() { return BoolQuery(androidClassPath, "isBannerLoaded"); }

// The two text callbacks stand on either side of the shown callback; mind the order, since clicked
// and impression have the same type and could be swapped unnoticed.
void AdSdk::ShowBannerAd(bool isVisible, Text clicked, None shown, Text impression) {
    Arm(mBannerAdClickedCallback, std::move(clicked), L::OnBannerAdClickedEvent, &AdSdk::OnBannerAdClicked);
    Arm(mBannerAdShownCallback, std::move(shown), L::OnBannerAdShownEvent, &AdSdk::OnBannerAdShown);
    Arm(mBannerAdImpressionCallback, std::move(impression), L::OnBannerAdImpressionEvent, &AdSdk::OnBannerAdImpression);
    // The stand-by answer calls shown even when isVisible is false.
    RequestOrAnswer(androidClassPath, "showBannerAd", {isVisible}, [&] { OnBannerAdShown(); });
}

bool AdSdk::IsBannerAdVisible() { return BoolQuery(androidClassPath, "isBannerAdVisible"); }
void AdSdk::RemoveBannerAd() { Command(androidClassPath, "removeBannerAd"); }
float AdSdk::GetBannerAdHeight() { return FloatQuery(androidClassPath, "getBannerAdHeight"); }
void AdSdk::SetWinWidth(int width) { Command(androidClassPath, "setWinWidth", {width}); }
float AdSdk::GetBannerAdHeightWithScale() { return FloatQuery(androidClassPath, "getBannerAdHeightWithScale"); }

// The open ad's pair is kept apart from the rewarded and full pairs, so loads of different kinds
// can wait at the same time without clearing each other.
void AdSdk::LoadOpenAd(None openAdLoadCallback, Code openAdLoadFailCallback) {
    Arm(mOpenAdLoadSuccessCallback, std::move(openAdLoadCallback), L::OnOpenAdLoadSuccessEvent, &AdSdk::OnOpenAdLoaded);
    Arm(mOpenAdLoadFailCallback, std::move(openAdLoadFailCallback),
        L::OnOpenAdLoadFailEvent, &AdSdk::OnOpenAdLoadFailed);
    RequestOrAnswer(androidClassPath, "loadOpenAd", {}, [&] { OnOpenAdLoaded(); });
}

bool AdSdk::IsOpenAdLoaded() { return BoolQuery(androidClassPath, "isOpenAdLoaded"); }

// Closed is the only outcome reported here, and nothing tells the caller why the ad ended.
void AdSdk::ShowOpenAd(None openAdClosedCallback) {
    Arm(mOpenAdClosedCallback, std::move(openAdClosedCallback), L::OnOpenAdClosedEvent, &AdSdk::OnOpenAdClosed);
    RequestOrAnswer(androidClassPath, "showOpenAd", {}, [&] { OnOpenAdClosed(); });
}

// ---- resets ----

void AdSdk::ResetRewardedAdLoadCallbacks() {
    // Each line names the same slot, event and handler as the Arm call in LoadRewardAd. The two
    // have to stay matched, or a handler would be left attached to its event.
    Disarm(mRewardedAdLoadSuccessCallback, L::OnRewardAdLoadSuccessEvent, &AdSdk::OnRewardAdLoaded);
    Disarm(mRewardedAdLoadFailCallback, L::OnRewardAdLoadFailEvent, &AdSdk::OnRewardAdLoadFailed);
}

// Clicked and impression are left alone, so one that is reported after the viewed or canceled
// answer still reaches its callback.
void AdSdk::ResetRewardedAdShowCallbacks() {
    Disarm(mRewardedAdViewedCallback, L::OnRewardAdViewedEvent, &AdSdk::OnRewardAdViewed);
    Disarm(mRewardedAdCanceledCallback, L::OnRewardAdCanceledEvent, &AdSdk::OnRewardAdCanceled);
}

// Covers loading only; the callbacks of a full ad being shown are separate and survive this.
void AdSdk::ResetFullAdLoadCallbacks() {
    Disarm(mFullAdLoadSuccessCallback, L::OnFullAdLoadSuccessEvent, &AdSdk::OnFullAdLoaded);
    Disarm(mFullAdLoadFailCallback, L::OnFullAdLoadFailEvent, &AdSdk::OnFullAdLoadFailed);
}

// Leaves the closed callback in place, so clearing a load doesn't silence an open ad that is on
// screen.
void AdSdk::ResetOpenAdLoadCallbacks() {
    Disarm(mOpenAdLoadSuccessCallback, L::OnOpenAdLoadSuccessEvent, &AdSdk::OnOpenAdLoaded);
    Disarm(mOpenAdLoadFailCallback, L::OnOpenAdLoadFailEvent, &AdSdk::OnOpenAdLoadFailed);
}

// The grouped resets detach the paired callbacks; the remaining slots are simply emptied. A new
// callback slot needs a place in a group or a line here, or it would survive the reset and could
// call into objects that are gone.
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
    // Gets the event and the handler along with the slot, since an answer that is used up once has
    // to be detached as well as called.
    OneShot(mAdInitializedCallback, L::OnAdInitializedEvent, &AdSdk::OnAdInitialized);
}

void AdSdk::onPaidEvent(std::string adPlatform, std::string adId, std::string adType, std::string adTypeDisplayed,
                        std::string adNetwork, double adMoney, std::string currency) {
    // Called for each paid event with the values unchanged, and nothing is cleared, because every
    // impression can earn money of its own.
    CallIfSet(mAdPaidCallback, adPlatform, adId, adType, adTypeDisplayed, adNetwork, adMoney, currency);
}

void AdSdk::OnRewardAdLoaded() {
    // Passes the pair's reset, so a success also drops the waiting failure callback.
    AnswerOnce(mRewardedAdLoadSuccessCallback, &ResetRewardedAdLoadCallbacks);
}

void AdSdk::OnRewardAdLoadFailed(int errorCode) {
    // The error code goes through untouched; the success callback is dropped along with this one.
    AnswerOnce(mRewardedAdLoadFailCallback, &ResetRewardedAdLoadCallbacks, errorCode);
}

void AdSdk::OnRewardAdViewed() {
    // Ends the showing for canceled too: if both events come for one ad, only the first is passed
    // on, so a view isn't also reported as a cancel.
    AnswerOnce(mRewardedAdViewedCallback, &ResetRewardedAdShowCallbacks);
}

void AdSdk::OnRewardAdCanceled() {
    AnswerOnce(mRewardedAdCanceledCallback, &ResetRewardedAdShowCallbacks);
}

void AdSdk::OnRewardAdClicked(std::string adSource) {
    // Reports the first click only; further clicks go unheard until ShowRewardAd arms the callback
    // again.
    OneShot(mRewardedAdClickedCallback, L::OnRewardAdClickedEvent, &AdSdk::OnRewardAdClicked, adSource);
}

void AdSdk::OnRewardAdImpression(std::string adSource) {
    // Used up separately from the click, so the two can arrive in either order.
    OneShot(mRewardedAdImpressionCallback, L::OnRewardAdImpressionEvent, &AdSdk::OnRewardAdImpression, adSource);
}

void AdSdk::OnFullAdLoaded() {
    // Clears the full ad's load pair and leaves the other kinds' loads waiting.
    AnswerOnce(mFullAdLoadSuccessCallback, &ResetFullAdLoadCallbacks);
}

void AdSdk::OnFullAdLoadFailed(int errorCode) {
    AnswerOnce(mFullAdLoadFailCallback, &ResetFullAdLoadCallbacks, errorCode);
}

void AdSdk::OnFullAdClosed(int errorCode) {
    // Clears only the closed callback; a click or impression that comes later is still reported.
    OneShot(mFullAdClosedCallback, L::OnFullAdClosedEvent, &AdSdk::OnFullAdClosed, errorCode);
}

void AdSdk::OnFullAdClicked(std::string adSource) {
    OneShot(mFullAdClickedCallback, L::OnFullAdClickedEvent, &AdSdk::OnFullAdClicked, adSource);
}

void AdSdk::OnFullAdImpression(std::string adSource) {
    OneShot(mFullAdImpressionCallback, L::OnFullAdImpressionEvent, &AdSdk::OnFullAdImpression, adSource);
}

// The banner's load and shown handlers keep their callbacks, so a banner that loads again reports
// again.
void AdSdk::OnBannerAdLoaded() { CallIfSet(mBannerAdLoadSuccessCallback); }
void AdSdk::OnBannerAdLoadFailed(int errorCode) { CallIfSet(mBannerAdLoadFailCallback, errorCode); }
void AdSdk::OnBannerAdShown() { CallIfSet(mBannerAdShownCallback); }

void AdSdk::OnBannerAdClicked(std::string adSource) {
    // One-shot, unlike the load and shown events: ShowBannerAd has to be called again before
    // another click is reported.
    OneShot(mBannerAdClickedCallback, L::OnBannerAdClickedEvent, &AdSdk::OnBannerAdClicked, adSource);
}

void AdSdk::OnBannerAdImpression(std::string adSource) {
    OneShot(mBannerAdImpressionCallback, L::OnBannerAdImpressionEvent, &AdSdk::OnBannerAdImpression, adSource);
}

void AdSdk::OnOpenAdLoaded() {
    // Same pattern as the rewarded and full loads: the first answer clears both of the pair.
    AnswerOnce(mOpenAdLoadSuccessCallback, &ResetOpenAdLoadCallbacks);
}

void AdSdk::OnOpenAdLoadFailed(int errorCode) {
    AnswerOnce(mOpenAdLoadFailCallback, &ResetOpenAdLoadCallbacks, errorCode);
}

void AdSdk::OnOpenAdClosed() {
    // The close is reported once; each new showing has to pass its callback to ShowOpenAd again.
    OneShot(mOpenAdClosedCallback, L::OnOpenAdClosedEvent, &AdSdk::OnOpenAdClosed);
}

} // namespace Marrowlight::GameSDK
