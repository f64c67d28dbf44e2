// The SDK manager's instance, settings and attribution question.
#include "game/sdk/GPSDKMgr.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace {

eng::Ref<GPSDKMgr> s_instance;

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

GPSDKMgr::GPSDKMgr()
    : m_remoteUrl(Setting("MAHJONG_REMOTE_URL")), m_remoteAppId(Setting("MAHJONG_REMOTE_APP_ID")),
      m_remoteSecret(Setting("MAHJONG_REMOTE_APP_SECRET")) {}

void GPSDKMgr::Register() {
    eng::RegisterComponent<GPSDKMgr>("GPSDKMgr");
}

GPSDKMgr* GPSDKMgr::Instance() {
    return s_instance.Get();
}

void GPSDKMgr::Awake() {
    if (s_instance.Get() == nullptr) {
        s_instance = this;
    }
}

void GPSDKMgr::OnDestroy() {
    eng::Log::Info("AOnDestroy");
    if (s_instance == this) {
        s_instance.Reset();
    }
}

bool GPSDKMgr::GetBAdjoeNetwork() const {
    const std::string network = GetAttrNetwork();
    eng::Log::Info("networkya   " + network);
    return eng::text::Contains(eng::text::ToLower(network), "adjoe");
}

std::string GPSDKMgr::GetAttrNetwork() {
    return "unknown";
}

std::string GPSDKMgr::GetLocalPrice(const std::string& /*productId*/, bool /*withCurrencySymbol*/) const {
    // Off the device the billing bridge answers the empty text, which shows as "??".
    return "??";
}

void GPSDKMgr::TryPay(const std::string& productId) {
    eng::Log::Info("购买商品ID为=  " + productId);
    m_payingProductId = productId;
}

void GPSDKMgr::SubmitPlayerScoreByJson(const std::string& jsonStr) {
    eng::Log::Info("SubmitPlayerScoreByJson " + jsonStr);
}

void GPSDKMgr::GetLeaderBoardByJson(const std::string& jsonStr) {
    eng::Log::Info("GetLeaderBoardByJson " + jsonStr);
}

void GPSDKMgr::HideSplashScreen() {}

void GPSDKMgr::InitAdSdk() {}

void GPSDKMgr::InitThinkingDataSDK() {}

void GPSDKMgr::InitNoticationSDK() {}

void GPSDKMgr::InitBillingSdk() {}

void GPSDKMgr::StartCMPSDK() {}

void GPSDKMgr::PostUserData(std::function<void()> /*uidGottonAct*/) {
    // Off the device the backend knows no user id and the post never completes.
}

void GPSDKMgr::InitAdsBeforeLoad() {}

void GPSDKMgr::BindShushuAndAppflyer() {}

void GPSDKMgr::QueryCurrencyInfo() {}

void GPSDKMgr::PlayInterstitialAd(const std::string& placeStr, int adType) {
    eng::Log::Info("PlayInterstitialAd " + placeStr + " " + std::to_string(adType));
}

void GPSDKMgr::PlayRewardedAd(const std::string& placeStr, int adType) {
    eng::Log::Info("PlayRewardedAd " + placeStr + " " + std::to_string(adType));
}
