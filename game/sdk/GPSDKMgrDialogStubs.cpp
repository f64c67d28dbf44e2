// Stand-ins of the SDK manager's calls the dialogs make, until the full manager replaces them.
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/PayData.h"
#include "game/meta/UIGameFunc.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"

namespace {

// One integer carries the whole state: absent or 0 means the prompt is still due, 1 means it is
// settled.
constexpr const char* NOTIFICATION_KEY = "notification_permission_requested";

} // namespace

void GPSDKMgr::QueryCurrencyInfo() {
    eng::Log::Info("QueryCurrencyInfo: no store off the device");
}

// With no purchases to restore, a caller that repeats until false stops at the first call.
bool GPSDKMgr::CheckShowRestoreItem() {
    return false;
}

// The no-ads product gets its own dialog, the flag in the user data and an event without a
// payload, then leaves early so the common dialog does not follow. Other products get the common
// dialog and an event carrying their id.
void GPSDKMgr::BuySuccessSendItemToUsr(const std::string& productId) {
    if (productId == PayData::NO_ADS_STORE_PRODUCT_ID) {
        UIGameFunc::ShowNoAdsBuySucDlg();
        if (GPUserDataManager* data = GPUserDataManager::Instance()) {
            data->EnableNoAd();
        }
        BrineFramework::GameEvent::Send(EventNameDef::BuyNoAdPackSuccess);
        return;
    }
    UIGameFunc::ShowCommonBuySucDlg(productId);
    BrineFramework::GameEvent::Send(EventNameDef::BuyProductSuccess, productId);
}

// Keeps the reward code but sets no pending grant and sends no message.
void GPSDKMgr::PlayRewardedAd(const std::string& placement, int adType) {
    m_rewardAdType = adType;
    eng::Log::Info("PlayRewardedAd " + placement + ": no ad off the device");
}

// A key that was never written reads as 0, so this stays true until SetNotificationSet stores 1.
// RequestNotificationPermission alone does not change the answer.
bool GPSDKMgr::ShouldShowNotificationPrompt() const {
    return eng::PlayerPrefs::GetInt(NOTIFICATION_KEY, 0) == 0;
}

void GPSDKMgr::RequestNotificationPermission() {
    // Off the device there is no host activity: nothing is asked and nothing stored.
}

void GPSDKMgr::SetNotificationSet() {
    eng::PlayerPrefs::SetInt(NOTIFICATION_KEY, 1);
}

void GPSDKMgr::EnableDailyNotification() {}

void GameBAData::ExcuteGameTriggerEvent(const std::string& name) {
    eng::Log::Info("game_trigger_event " + name);
}

void GameBAData::ExcutePolicyEvent(int status) {
    eng::Log::Info("policy " + std::to_string(status));
}

void GameBAData::ExcuteAdImpress(const std::string& place) {
    eng::Log::Info("ad_impress " + place);
}

void GameBAData::ExcuteAdClick(const std::string& place) {
    eng::Log::Info("ad_click " + place);
}

void GameBAData::ExcuteAdNoShow(const std::string& adType, const std::string& place) {
    eng::Log::Info("ad_no_show " + adType + " " + place);
}
