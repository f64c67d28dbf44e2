// The base, consent and sign-in bridges.
#include "game/sdk/ServiceSdks.h"

#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

using eng::native::Kind;
using nativecall::Call;
using nativecall::CallWithActivity;
using nativecall::OnDevice;
using L = GameSDKCallbackListener;

void BaseSdk::InitBaseSDK() {
    if (OnDevice()) {
        (void)CallWithActivity(androidClassPath, "init");
    }
}

void BaseSdk::InitBaseSDK(bool showDebugLog) {
    if (OnDevice()) {
        (void)CallWithActivity(androidClassPath, "init", {showDebugLog});
    }
}

void CMPSdk::InitCMPSdk(bool isDebug) {
    if (OnDevice()) {
        (void)CallWithActivity(androidClassPath, "init", {std::string(), isDebug});
    }
}

void CMPSdk::SetURL(const std::string& privacyPolicyURL, const std::string& termsOfServiceURL) {
    if (OnDevice()) {
        (void)Call(androidClassPath, "setURL", {privacyPolicyURL, termsOfServiceURL});
    }
}

bool CMPSdk::IsGDPRCountry() {
    return OnDevice() && eng::native::AsBool(Call(androidClassPath, "isGDPRCountry", {}, Kind::Bool));
}

void CMPSdk::Request(const char* method, GameSdkBoolIntParamVoidCallback callback) {
    Arm(mCMPFinishedCallback, std::move(callback), L::OnCMPFinishedEvent, &CMPSdk::OnCMPFinished);
    if (OnDevice()) {
        (void)Call(androidClassPath, method);
    }
}

void CMPSdk::StartCMP(GameSdkBoolIntParamVoidCallback startCMPFinishedCallback) {
    Request("startGDPR", std::move(startCMPFinishedCallback));
}

void CMPSdk::UpdateCMP(GameSdkBoolIntParamVoidCallback updateCMPFinishedCallback) {
    Request("updateGDPR", std::move(updateCMPFinishedCallback));
}

int CMPSdk::GetAdLevels() {
    return OnDevice() ? eng::native::AsInt(Call(androidClassPath, "getAdLevels", {}, Kind::Int)) : -1;
}

void CMPSdk::OnCMPFinished(bool canSet, int errorCode) {
    const GameSdkBoolIntParamVoidCallback callback = mCMPFinishedCallback;
    ResetCMPFinishedCallbacks();
    CallIfSet(callback, canSet, errorCode);
}

void CMPSdk::ResetCMPFinishedCallbacks() {
    Disarm(mCMPFinishedCallback, L::OnCMPFinishedEvent, &CMPSdk::OnCMPFinished);
}

void LoginSdk::InitLoginSdk(const std::string& googleClientId) {
    if (OnDevice()) {
        (void)CallWithActivity(androidClassPath, "init", {googleClientId});
    }
}

void LoginSdk::Login(GameSdkStringIntIntParamVoidCallback callback, ThirdPartyType thirdPartyType) {
    Arm(mLoginedCallback, std::move(callback), L::OnLoginedEvent, &LoginSdk::OnLogined);
    if (!OnDevice()) {
        OnLogined("", static_cast<int>(ThirdPartyType::Unknown), static_cast<int>(ErrorType::OtherError));
        return;
    }
    (void)Call(androidClassPath, "login", {static_cast<std::int32_t>(thirdPartyType)});
}

bool LoginSdk::CheckLoginedForAndroid(ThirdPartyType thirdPartyType) {
    return !OnDevice() || eng::native::AsBool(Call(androidClassPath, "checkLogined",
                                                   {static_cast<std::int32_t>(thirdPartyType)}, Kind::Bool));
}

std::string LoginSdk::GetOpenId(ThirdPartyType thirdPartyType) {
    return OnDevice() ? eng::native::AsText(Call(androidClassPath, "getOpenId",
                                                 {static_cast<std::int32_t>(thirdPartyType)}, Kind::Text))
                      : "";
}

void LoginSdk::Logout(ThirdPartyType thirdPartyType) {
    if (OnDevice()) {
        (void)Call(androidClassPath, "logout", {static_cast<std::int32_t>(thirdPartyType)});
    }
}

void LoginSdk::OnLogined(std::string openId, int loginType, int errorType) {
    const GameSdkStringIntIntParamVoidCallback callback = mLoginedCallback;
    Disarm(mLoginedCallback, L::OnLoginedEvent, &LoginSdk::OnLogined);
    CallIfSet(callback, openId, loginType, errorType);
}

} // namespace Marrowlight::GameSDK
