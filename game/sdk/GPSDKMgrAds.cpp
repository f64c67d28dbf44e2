// The SDK manager's ads: start-up, preloads by level, rewarded and interstitial shows, the banner wish, revenue.
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/GPUserDataManager.h"
#include "game/sdk/AdSdk.h"
#include "game/sdk/GPSDKCallbackHandler.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "game/sdk/GameSDKCallbackListener.h"

using app::GPUserDataManager;

namespace Marrowlight::GameSDK {

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// A missing settings module counts as GM mode off, so interstitials are not suppressed before that
// module exists.
bool GmMode() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    return setting != nullptr && setting->GmMode();
}

} // namespace

// Hands the SDK its ad ids and subscribes the handlers, but requests no ad yet. Loading starts
// later: OnGPRemoteCfgLoadSuc(true) calls InitAdsBeforeLoad, whose callback sets m_isAdInitSuc,
// runs the preload by level and replays a banner wish.
void GPSDKMgr::InitAdSdk() {
    AdSdk::InitAdSDK(rewardIdHighRelease, rewardIdLowRelease, interIdHighRelease, interIdLowRelease, bannerIdRelease,
                     nullptr);
    RegisterAdsEvent();
}

void GPSDKMgr::RegisterAdsEvent() {
    // The handler is made ahead of the early return, so a repeated call still creates it if it is
    // absent. TriggerJavaDataCallback passes messages to it only while it exists.
    if (!m_callbackHandler) {
        m_callbackHandler = std::make_unique<GPSDKCallbackHandler>();
    }
    if (m_adsRegistered) {
        return; // subscribed once for the whole run
    }
    m_adsRegistered = true;
    // Results of shows arrive through these persistent handlers, which is why ShowRewardAd and
    // ShowFullAd pass empty callbacks. An Add placed here needs the same pair in a Remove in
    // UnsubscribeAll.
    L::OnRewardAdViewedEvent.Add({this, &GPSDKMgr::OnGPRewardAdViewed});
    L::OnRewardAdCanceledEvent.Add({this, &GPSDKMgr::OnGPRewardAdCanceled});
    L::OnRewardAdClickedEvent.Add({this, &GPSDKMgr::OnGPRewardAdClicked});
    L::OnRewardAdImpressionEvent.Add({this, &GPSDKMgr::OnGPRewardAdImpression});
    L::OnFullAdClosedEvent.Add({this, &GPSDKMgr::OnGPFullAdClosed});
    L::OnFullAdClickedEvent.Add({this, &GPSDKMgr::OnGPFullAdClicked});
    L::OnFullAdImpressionEvent.Add({this, &GPSDKMgr::OnGPFullAdImpression});
    L::OnBannerAdLoadSuccessEvent.Add({this, &GPSDKMgr::OnGPBannerAdLoadSuccess});
    L::OnBannerAdLoadFailEvent.Add({this, &GPSDKMgr::OnGPBannerAdLoadFail});
    L::OnRemoteConfigLoadedEvent.Add({this, &GPSDKMgr::OnGPRemoteCfgLoadSuc});
    AdSdk::SetAdPaidCallback({this, &GPSDKMgr::OnGpAdPaidCallback});
}

// Undoes RegisterAdsEvent and RegisterBillingEvent, each under its own flag, so it may run twice
// or with only one side registered. Dropping the flags to false lets a later registration
// subscribe again.
void GPSDKMgr::UnsubscribeAll() {
    if (m_adsRegistered) {
        L::OnRewardAdViewedEvent.Remove({this, &GPSDKMgr::OnGPRewardAdViewed});
        L::OnRewardAdCanceledEvent.Remove({this, &GPSDKMgr::OnGPRewardAdCanceled});
        L::OnRewardAdClickedEvent.Remove({this, &GPSDKMgr::OnGPRewardAdClicked});
        L::OnRewardAdImpressionEvent.Remove({this, &GPSDKMgr::OnGPRewardAdImpression});
        L::OnFullAdClosedEvent.Remove({this, &GPSDKMgr::OnGPFullAdClosed});
        L::OnFullAdClickedEvent.Remove({this, &GPSDKMgr::OnGPFullAdClicked});
        L::OnFullAdImpressionEvent.Remove({this, &GPSDKMgr::OnGPFullAdImpression});
        L::OnBannerAdLoadSuccessEvent.Remove({this, &GPSDKMgr::OnGPBannerAdLoadSuccess});
        L::OnBannerAdLoadFailEvent.Remove({this, &GPSDKMgr::OnGPBannerAdLoadFail});
        L::OnRemoteConfigLoadedEvent.Remove({this, &GPSDKMgr::OnGPRemoteCfgLoadSuc});
        // The paid callback is a single slot, not a list of subscribers, so it is emptied rather
        // than removed from.
        AdSdk::mAdPaidCallback = {};
        m_adsRegistered = false;
    }
    if (m_billingRegistered) {
        L::OnPurchaseSuccessEvent.Remove({this, &GPSDKMgr::OnGPSDKPurchaseSuccessEvent});
        L::OnPurchaseFailEvent.Remove({this, &GPSDKMgr::OnGPSDKPurchaseFailEvent});
        L::OnConsumeSuccessEvent.Remove({this, &GPSDKMgr::OnGPSDKConsumeSuccessEvent});
        m_billingRegistered = false;
    }
}

void GPSDKMgr::InitAdsBeforeLoad() {
    AdSdk::InitAds([this] {
        // The flag must be set first: CheckLoadAllAd returns early and ShowADBanner skips the SDK
        // call while it is false.
        m_isAdInitSuc = true;
        eng::Log::Info(std::string("AdSdk.InitAds finished === ") + BoolText(true));
        CheckLoadAllAd();
        // A banner asked for before start-up finished was only remembered in mShowBanner, so it is
        // shown now.
        if (mShowBanner) {
            ShowADBanner();
        }
    });
}

// Ad start-up waits for the remote config. A false result starts nothing and leaves m_isAdInitSuc
// as it was.
void GPSDKMgr::OnGPRemoteCfgLoadSuc(bool param) {
    if (param) {
        InitAdsBeforeLoad();
    }
}

// Preloads by level: nothing below 2, the rewarded ad from 2 to 8, both kinds from 9. Without a
// user data manager the level counts as 0. At level 5 only the rewarded ad is requested here, but
// its success callback calls CheckInitInterstitAd, so an interstitial follows.
void GPSDKMgr::CheckLoadAllAd() {
    if (!m_isAdInitSuc) {
        return;
    }
    const GPUserDataManager* manager = GPUserDataManager::Instance();
    const int level = manager != nullptr ? manager->GetLevelNum() : 0;
    if (level >= 9) {
        LoadFullAd();
        LoadRewardAd();
    } else if (level >= 2) {
        LoadRewardAd();
    }
}

// Asks the SDK without looking at m_rewardAdLoaded; CheckInitRewardAds is the guarded way in. Both
// outcomes become messages through TriggerJavaDataCallback, which informs the callback handler
// first and then applies RouteAdRules. The failure code is dropped.
void GPSDKMgr::LoadRewardAd() {
    eng::Log::Info("LoadRewardAd 加载广告中");
    AdSdk::LoadRewardAd(
        [this] {
            m_rewardAdLoaded = true;
            TriggerJavaDataCallback("AdsLoadSuc", "RewardedAd", "");
            CheckInitInterstitAd();
        },
        [this](int) { TriggerJavaDataCallback("AdsLoadFailed", "", ""); });
}

// Works like LoadRewardAd, but success starts no further load, so the chain from banner to
// rewarded to interstitial ends here.
void GPSDKMgr::LoadFullAd() {
    AdSdk::LoadFullAd(
        [this] {
            m_intertistAdLoaded = true;
            TriggerJavaDataCallback("AdsLoadSuc", "InterstitAd", "");
        },
        [this](int) { TriggerJavaDataCallback("AdsLoadFailed", "", ""); });
}

void GPSDKMgr::CheckInitRewardAds() {
    // A preload never changes the reward code of a show the game asked for.
    if (!m_rewardAdLoaded) {
        LoadRewardAd();
    }
}

// Skips the request while an interstitial is still marked loaded. OnGPFullAdClosed and the
// AdsInterstitialSuc rule clear that mark.
void GPSDKMgr::CheckInitInterstitAd() {
    if (!m_intertistAdLoaded) {
        LoadFullAd();
    }
}

// Whether to show is decided by the SDK's own IsRewardAdLoaded, not by m_rewardAdLoaded. The
// reward code is stored in m_rewardAdType even when no ad is ready and AdNotLoaded goes out
// instead.
void GPSDKMgr::PlayRewardedAd(const std::string& placeStr, int adType) {
    m_rewardAdType = adType;
    (void)eng::PlayerPrefs::Save();
    LoadRewardAd();
    if (AdSdk::IsRewardAdLoaded()) {
        // Set before the show, so that a cancel coming from it can withdraw the grant.
        m_rewardPending = true;
        ShowRewardAd(placeStr);
    } else {
        TriggerJavaDataCallback("AdNotLoaded", "", "");
    }
}

// Reads and clears in one step, so a show yields at most one grant: the first call returns true,
// the next false. After a cancelled ad it returns false, since OnGPRewardAdCanceled has cleared
// the flag.
bool GPSDKMgr::TakeRewardGrant() {
    const bool pending = m_rewardPending;
    m_rewardPending = false;
    return pending;
}

void GPSDKMgr::ShowRewardAd(const std::string& ad_place) {
    // The place is kept for OnGpAdPaidCallback, which adds it to the revenue event. An empty place
    // is reported as "unknown".
    mCurAdPlace = ad_place.empty() ? "unknown" : ad_place;
    AdSdk::ShowRewardAd({}, {}, {}, {});
}

bool GPSDKMgr::GetRewardADBLoaded() const {
    return AdSdk::IsRewardAdLoaded();
}

void GPSDKMgr::PlayInterstitialAd(const std::string& placeStr, int adType) {
    // GM mode drops interstitials silently, before any state changes or message goes out. Rewarded
    // ads have no such check.
    if (GmMode()) {
        return;
    }
    m_intertistAdType = adType;
    (void)eng::PlayerPrefs::Save();
    if (AdSdk::IsFullAdLoaded()) {
        ShowFullAd(placeStr);
    } else {
        TriggerJavaDataCallback("AdsLoadFailed", "", "");
    }
}

void GPSDKMgr::ShowFullAd(const std::string& ad_place) {
    mCurAdPlace = ad_place.empty() ? "unknown" : ad_place;
    // Stops scaled game time for the length of the ad; OnGPFullAdClosed sets the scale back to 1.
    eng::Time::SetTimeScale(0.0f);
    AdSdk::ShowFullAd({}, {}, {});
}

bool GPSDKMgr::GetInterstitAdLoaded() const {
    return AdSdk::IsFullAdLoaded();
}

void GPSDKMgr::ShowADBanner() {
    eng::Log::Info("show ad banner===");
    eng::Log::Info(std::string("m_isAdInitSuc = ") + BoolText(m_isAdInitSuc));
    // The wish is recorded before the start-up check, so a call that comes too early is honoured
    // by the InitAds callback.
    mShowBanner = true;
    if (m_isAdInitSuc) {
        AdSdk::ShowBannerAd(true, {}, {}, {});
    }
}

void GPSDKMgr::HideADBanner() {
    eng::Log::Info("HideADBanner ===");
    eng::Log::Info(std::string("m_isAdInitSuc = ") + BoolText(m_isAdInitSuc));
    // Clearing the wish matters even before start-up has finished, or the InitAds callback would
    // bring the banner up.
    mShowBanner = false;
    if (m_isAdInitSuc) {
        AdSdk::ShowBannerAd(false, {}, {}, {});
    }
}

void GPSDKMgr::CheckShowAdBanner() {
    if (mShowBanner) {
        ShowADBanner();
    }
}

void GPSDKMgr::LoadBannerAd() {
    AdSdk::LoadBannerAd(
        [this] {
            eng::Log::Info("banner加载成功");
            // ShowADBanner also sets mShowBanner, so loading a banner counts as asking for one.
            ShowADBanner();
        },
        [this](int code) { OnGPBannerAdLoadFail(code); });
}

void GPSDKMgr::CreateRewardAD(const std::string& /*placeStr*/, int /*adType*/) {
    // A preload: the reward code belongs to the next show the game asks for.
    LoadRewardAd();
}

void GPSDKMgr::CreateInterstitialAD(const std::string& /*placeStr*/) {
    LoadFullAd();
}

void GPSDKMgr::CreateBannerAd() {
    LoadBannerAd();
    eng::Log::Info("创建banner广告");
}

// ---- persistent handlers ----

void GPSDKMgr::OnGPRewardAdViewed() {
    // The ad is used up, so the next CheckInitRewardAds may load again. m_rewardPending stays set
    // for TakeRewardGrant to collect.
    m_rewardAdLoaded = false;
    TriggerJavaDataCallback("RewardAdsPlaySuc", "", "");
}

void GPSDKMgr::OnGPRewardAdCanceled() {
    // Cleared before the message goes out, so a receiver of AdsPlayFailed that calls
    // TakeRewardGrant gets false.
    m_rewardPending = false;
    TriggerJavaDataCallback("AdsPlayFailed", "", "");
}

void GPSDKMgr::OnGPRewardAdClicked(std::string /*param1*/) {}
void GPSDKMgr::OnGPRewardAdImpression(std::string /*param2*/) {}

void GPSDKMgr::OnGPFullAdClosed(int /*param*/) {
    m_intertistAdLoaded = false;
    eng::Log::Info("OnGPFullAdClosed");
    TriggerJavaDataCallback("AdsInterstitialSuc", "", "");
    // Time resumes after the message, so what the callback handler does directly in response still
    // runs at scale 0.
    eng::Time::SetTimeScale(1.0f);
}

void GPSDKMgr::OnGPFullAdClicked(std::string /*param*/) {
    eng::Log::Info("OnGPFullAdClicked");
}

void GPSDKMgr::OnGPFullAdImpression(std::string /*param*/) {
    eng::Log::Info("OnGPFullAdImpression");
}

// Starts the preload chain whatever the player's level is: a rewarded ad is requested if none is
// marked loaded.
void GPSDKMgr::OnGPBannerAdLoadSuccess() {
    TriggerJavaDataCallback("AdsLoadSuc", "BannerAd", "");
    CheckInitRewardAds();
}

void GPSDKMgr::OnGPBannerAdLoadFail(int /*errorCode*/) {
    TriggerJavaDataCallback("AdsLoadFailed", "", "");
}

void GPSDKMgr::OnGpAdPaidCallback(std::string adPlatform, std::string adId, std::string adType,
                                  std::string adTypeDisplayed, std::string adNetwork, double adMoney,
                                  std::string currency) {
    GameBAData::ExcuteAdEventRevenue(adPlatform, adId, adType, adTypeDisplayed, adNetwork, mCurAdPlace, adMoney,
                                     currency);
    // Cleared after use, so a paid event that arrives without a new rewarded or interstitial show
    // carries an empty place.
    mCurAdPlace.clear();
}

// ---- the manager's own rules for the ad keys it routes ----

void GPSDKMgr::HideAdsLoadingPage() {
    // The ad-loading page hides itself on the callback handler's OnHideAdsLoading.
}

// Runs after the callback handler, for messages this class sends and for those read from the host.
// That is why the flags are set here as well: a host message with AdsLoadSuc and InterstitAd marks
// the interstitial loaded without going through LoadFullAd. Unknown keys change nothing.
void GPSDKMgr::RouteAdRules(const std::string& key, const std::string& content) {
    if (key == "AdsLoadSuc") {
        if (content == "BannerAd") {
            CheckInitRewardAds();
        } else if (content == "RewardedAd") {
            m_rewardAdLoaded = true;
            CheckInitInterstitAd();
        } else if (content == "InterstitAd") {
            m_intertistAdLoaded = true;
        }
        HideAdsLoadingPage();
    } else if (key == "AdsLoadFailed" || key == "AdsPlayFailed") {
        HideAdsLoadingPage();
    } else if (key == "RewardAdsPlaySuc") {
        HideAdsLoadingPage();
        m_rewardAdLoaded = false;
    } else if (key == "AdsInterstitialSuc") {
        HideAdsLoadingPage();
        m_intertistAdLoaded = false;
    }
}

} // namespace Marrowlight::GameSDK
