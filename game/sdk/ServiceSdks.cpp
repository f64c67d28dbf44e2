// The base, consent and sign-in bridges.
#include "game/sdk/ServiceSdks.h"

#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

using nativecall::BoolQuery;
using nativecall::Command;
using nativecall::CommandWithActivity;
using nativecall::IntQuery;
using nativecall::RequestOrAnswer;
using nativecall::TextQuery;
using L = GameSDKCallbackListener;

void BaseSdk::InitBaseSDK() {
    CommandWithActivity(androidClassPath, "init");
}

// Passes the log flag as an argument of the same native "init" that the other overload calls
// without arguments.
void BaseSdk::InitBaseSDK(bool showDebugLog) {
    CommandWithActivity(androidClassPath, "init", {showDebugLog});
}

void CMPSdk::InitCMPSdk(bool isDebug) {
    CommandWithActivity(androidClassPath, "init", {std::string(), isDebug});
}

void CMPSdk::SetURL(const std::string& privacyPolicyURL, const std::string& termsOfServiceURL) {
    Command(androidClassPath, "setURL", {privacyPolicyURL, termsOfServiceURL});
}

bool CMPSdk::IsGDPRCountry() {
    return BoolQuery(androidClassPath, "isGDPRCountry");
}

// Shared by StartCMP and UpdateCMP, which differ only in the native method; both use the same
// callback slot and finished event.
void CMPSdk::Request(const char* method, GameSdkBoolIntParamVoidCallback callback) {
    // Armed before the native call, so that an answer arriving during the call already finds its
    // callback.
    Arm(mCMPFinishedCallback, std::move(callback), L::OnCMPFinishedEvent, &CMPSdk::OnCMPFinished);
    Command(androidClassPath, method);
}

void CMPSdk::StartCMP(GameSdkBoolIntParamVoidCallback startCMPFinishedCallback) {
    Request("startGDPR", std::move(startCMPFinishedCallback));
}

void CMPSdk::UpdateCMP(GameSdkBoolIntParamVoidCallback updateCMPFinishedCallback) {
    Request("updateGDPR", std::move(updateCMPFinishedCallback));
}

int CMPSdk::GetAdLevels() {
    // The last argument is the fallback value, kept apart from the empty argument list before it.
    return IntQuery(androidClassPath, "getAdLevels", {}, -1);
}

void CMPSdk::OnCMPFinished(bool canSet, int errorCode) {
    // Copied before the reset, because the slot is given up first and the callback runs last. A
    // callback that starts another request therefore arms a slot that this answer no longer
    // touches.
    const GameSdkBoolIntParamVoidCallback callback = mCMPFinishedCallback;
    ResetCMPFinishedCallbacks();
    CallIfSet(callback, canSet, errorCode);
}

void CMPSdk::ResetCMPFinishedCallbacks() {
    // Must name the same slot, event and handler as the Arm call in Request, or the handler would
    // stay connected.
    Disarm(mCMPFinishedCallback, L::OnCMPFinishedEvent, &CMPSdk::OnCMPFinished);
}

void LoginSdk::InitLoginSdk(const std::string& googleClientId) {
    CommandWithActivity(androidClassPath, "init", {googleClientId});
}

void LoginSdk::Login(GameSdkStringIntIntParamVoidCallback callback, ThirdPartyType thirdPartyType) {
    Arm(mLoginedCallback, std::move(callback), L::OnLoginedEvent, &LoginSdk::OnLogined);
    // The lambda is the substitute answer. It goes through OnLogined rather than calling the
    // callback itself, so the slot is disarmed in the same way as after a native answer. The type
    // crosses as its number, for example Google as 2.
    RequestOrAnswer(androidClassPath, "login", {static_cast<std::int32_t>(thirdPartyType)}, [] {
        OnLogined("", static_cast<int>(ThirdPartyType::Unknown), static_cast<int>(ErrorType::OtherError));
    });
}

bool LoginSdk::CheckLoginedForAndroid(ThirdPartyType thirdPartyType) {
    // Off the device every login counts as kept.
    return BoolQuery(androidClassPath, "checkLogined", {static_cast<std::int32_t>(thirdPartyType)}, true);
}

std::string LoginSdk::GetOpenId(ThirdPartyType thirdPartyType) {
    return TextQuery(androidClassPath, "getOpenId", {static_cast<std::int32_t>(thirdPartyType)});
}

void LoginSdk::Logout(ThirdPartyType thirdPartyType) {
    Command(androidClassPath, "logout", {static_cast<std::int32_t>(thirdPartyType)});
}

void LoginSdk::OnLogined(std::string openId, int loginType, int errorType) {
    // Same order as in OnCMPFinished: copy, disarm, then call, so the callback may log in again.
    const GameSdkStringIntIntParamVoidCallback callback = mLoginedCallback;
    Disarm(mLoginedCallback, L::OnLoginedEvent, &LoginSdk::OnLogined);
    // Both numbers are handed on unchecked, so a callback that casts them to the enums must expect
    // values outside them.
    CallIfSet(callback, openId, loginType, errorType);
}

} // namespace Marrowlight::GameSDK
