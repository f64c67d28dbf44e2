// Interstitial pacing and the rewarded-ad check.
#include "game/flow/AdsPlayStrategy.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/PlayerPrefs.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/flow/GameController.h"
#include "game/flow/NetDetectController.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/meta/UIAdBreakDlg.h"
#include "framework/ui/UIModule.h"
#include "game/sdk/AdSdk.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"

using meta::AlertDlg;
using meta::UIAdBreakDlg;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// Decides at fixed points of play whether an interstitial may run, and hands the permitted ones to
// the ad SDK. CheckPlayChapin applies the shared gates first, then the rule of the play type;
// in-level returns and level starts go through the ad-break notice, while wins and replays go
// straight to PlayInterstitialAd. SaveBackgroundTime and EnterForeground work as a pair around an
// absence, and a long one outside a level leaves a flag for the next permitted level start. The
// pacing state is static, and ResetStatics puts it back to its starting values.
const eng::StaticResetEntry s_reset("AdsPlayStrategy", &AdsPlayStrategy::ResetStatics);

// The meta views offer rewarded ads through this check too.
[[maybe_unused]] const bool s_rewardCheckSet = (meta::SetRewardAdsCheck(&AdsPlayStrategy::CheckRewardAdsPlay), true);

// Taking func by value gives the coroutine its own copy while the panel loads, as ShowAdBreakDlg
// holds only a reference. The ui object is not copied and must outlive the wait.
eng::Task<void> OpenAdBreak(BrineFramework::UIModule& ui, std::function<void()> func) {
    std::shared_ptr<UIAdBreakDlg> dlg = co_await ui.OpenPanelAsync<UIAdBreakDlg>();
    if (dlg == nullptr) {
        // No notice to wait for: the interstitial goes ahead as it would after the notice.
        eng::Log::Warning("AdsPlayStrategy: the ad-break notice cannot open");
        if (func) {
            func();
        }
        co_return;
    }
    dlg->afterAct = std::move(func);
}

/// Shows the ad-break notice, then the interstitial of the placement.
bool NoticeThenInterstitial(const char* debugText, const char* placement) {
    AdsPlayStrategy::ShowTestDlg(debugText);
    // The lambda keeps just the placement pointer and may run after this function returns, so the
    // text must live that long; the callers pass string literals.
    AdsPlayStrategy::ShowAdBreakDlg(
        [placement] { AdsPlayStrategy::PlayInterstitialAd(placement, AdsPlayStrategy::INTERSTITIAL_AD_TYPE); });
    return true;
}

} // namespace

// Runs on each check that passes the first gate, so the limits follow the current install source:
// source 1 needs level 3 and no win streak, the others level 8 and a streak of 2.
void AdsPlayStrategy::SetParamByMediaType() {
    continFailCnt = 4;
    const bool rewardOfferInstall = GPUserDataManager::GPUserData().adsourceType() == 1;
    unlockLevel = rewardOfferInstall ? 3 : 8;
    continMinWinCnt = rewardOfferInstall ? 0 : 2;
}

bool AdsPlayStrategy::CheckPlayChapin(int playType) {
    if (!GameData::BFromStartScene() || GPUserDataManager::Instance()->GetBNoAd()) {
        return false;
    }
    SetParamByMediaType();
    const GPUserData& record = GPUserDataManager::GPUserData();
    const int winStreak = record.continusWinCnt();
    const int failStreak = record.continusFailCnt();
    // A fail streak of 3 still passes and 4 blocks. The day's date check blocks too, until
    // SetBTodayFirstChapin has stored today.
    if (GPUserDataManager::Instance()->GetLevelNum() < unlockLevel || GetBTodayFirstTimeChapin() ||
        failStreak >= continFailCnt) {
        return false;
    }
    switch (playType) {
    case InLevelForeground:
        return NoticeThenInterstitial("AD=== 4.1", "OnforegroudInLevel");
    case LevelStart:
        if (!onbackgroudPlayAd) {
            return false;
        }
        // Cleared only once the shared gates have passed, so a blocked level start leaves the flag
        // set for a later one.
        onbackgroudPlayAd = false;
        return NoticeThenInterstitial("AD === 4.2", "OnforegroudEnterLevel");
    case Win:
        if (winStreak < continMinWinCnt) {
            return false;
        }
        ShowTestDlg("AD=== 1.2");
        PlayInterstitialAd("Win", INTERSTITIAL_AD_TYPE);
        return true;
    case ReplayAfterLoss:
        // The win streak changes only the logged text; both cases ask for the same placement.
        ShowTestDlg(winStreak >= 3 ? "AD=== 3.1" : "AD=== 3.2");
        PlayInterstitialAd("FailAfter", INTERSTITIAL_AD_TYPE);
        return true;
    default:
        return false;
    }
}

bool AdsPlayStrategy::CheckRewardAdsPlay() {
    if (Marrowlight::GameSDK::AdSdk::IsRewardAdLoaded()) {
        return true;
    }
    const char* term = NetDetectController::GetIsBadNet() ? "UINetworkDisconnectedDes2" : "AdNotLoad";
    AlertDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString(term));
    return false;
}

void AdsPlayStrategy::PlayInterstitialAd(const std::string& placeStr, int adType) {
    // Having no loaded ad is reported but does not end the call: the placement is still recorded
    // and the SDK still asked.
    if (!Marrowlight::GameSDK::AdSdk::IsFullAdLoaded()) {
        GameBAData::ExcuteAdNoShow("INTER", placeStr);
    }
    s_lastPlacement = placeStr;
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->PlayInterstitialAd(placeStr, adType);
    }
}

std::string AdsPlayStrategy::Today() {
    return eng::DateTime::Today().ToString("yyyy-MM-dd");
}

bool AdsPlayStrategy::GetBTodayFirstTimeChapin() {
    // Only equality counts, so a stored date from another day, even a later one, reads as not yet
    // used today.
    return Today() != eng::PlayerPrefs::GetString(dayFirstChapinKey, "");
}

void AdsPlayStrategy::SetBTodayFirstChapin() {
    eng::PlayerPrefs::SetString(dayFirstChapinKey, Today());
}

std::int64_t AdsPlayStrategy::Now() {
    return eng::DateTime::UtcNow().ToUnixSeconds();
}

void AdsPlayStrategy::EnterForeground() {
    // Zero stands for no absence being timed.
    if (enterBackGroundTime == 0) {
        return;
    }
    // The comparison is strict and in whole seconds: 299 away is still short, 300 is long.
    if (Now() - enterBackGroundTime > LONG_ABSENCE) {
        onbackgroudPlayAd = false;
        if (GameController::isGameActive) {
            (void)CheckPlayChapin(InLevelForeground);
        } else {
            onbackgroudPlayAd = true;
        }
    }
    // Dropping the start time makes a second foreground event do nothing until a new background
    // time is saved.
    enterBackGroundTime = 0;
}

void AdsPlayStrategy::SaveBackgroundTime() {
    enterBackGroundTime = Now();
}

void AdsPlayStrategy::ClearBackgroundTime() {
    enterBackGroundTime = 0;
}

void AdsPlayStrategy::ShowAdBreakDlg(const std::function<void()>& func) {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    if (ui == nullptr) {
        if (func) {
            func();
        }
        return;
    }
    OpenAdBreak(*ui, func).Forget();
}

void AdsPlayStrategy::ShowTestDlg(const std::string& text) {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    if (GameData::BFromStartScene() && setting != nullptr && setting->GmMode()) {
        eng::Log::Info("AdsPlayStrategy: " + text);
    }
}

void AdsPlayStrategy::ResetStatics() {
    enterBackGroundTime = 0;
    onbackgroudPlayAd = false;
    unlockLevel = 8;
    continMinWinCnt = 2;
    continFailCnt = 4;
    s_lastPlacement.clear();
}

} // namespace flow
