// The base, consent and sign-in bridges.
#pragma once

#include <string>

#include "game/sdk/GameSdkCallbacks.h"

namespace Marrowlight::GameSDK {

class BaseSdk {
public:
    // Names the Java class that the native calls address; it must match the class in the Android
    // library exactly.
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.base.BaseSdk";
    BaseSdk() = delete;

    static void InitBaseSDK();
    static void InitBaseSDK(bool showDebugLog);
};

// Holds a single callback slot for starting and updating consent, so the two requests are not
// tracked separately.
class CMPSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.cmp.CMPSdk";
    CMPSdk() = delete;

    static void InitCMPSdk(bool isDebug);
    static void SetURL(const std::string& privacyPolicyURL, const std::string& termsOfServiceURL);
    /// False off the device.
    [[nodiscard]] static bool IsGDPRCountry();
    /// Answered by the consent-finished message; off the device never.
    static void StartCMP(GameSdkBoolIntParamVoidCallback startCMPFinishedCallback);
    // Uses the same slot and finished message as StartCMP; the callback cannot tell from its
    // arguments which request was answered.
    static void UpdateCMP(GameSdkBoolIntParamVoidCallback updateCMPFinishedCallback);
    /// -1 off the device.
    [[nodiscard]] static int GetAdLevels();

    // Filled by Request and released in OnCMPFinished before the callback runs.
    static inline GameSdkBoolIntParamVoidCallback mCMPFinishedCallback;

private:
    static void Request(const char* method, GameSdkBoolIntParamVoidCallback callback);
    static void OnCMPFinished(bool canSet, int errorCode);
    static void ResetCMPFinishedCallbacks();
};

class LoginSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.login.LoginSdk";
    // The numbers are passed to the native login methods as they stand, so renumbering an entry
    // changes which login is asked for.
    enum class ThirdPartyType : int { Apple = 0, FaceBook = 1, Google = 2, Unknown = 3 };
    // Reaches the login callback as a plain int; compare it with these numbers after a cast.
    enum class ErrorType : int { NoError = 0, UserCanceled = 1, NotSupport = 2, OtherError = 3 };
    LoginSdk() = delete;

    static void InitLoginSdk(const std::string& googleClientId);
    /// Off the device the callback runs at once with ("", Unknown, OtherError).
    static void Login(GameSdkStringIntIntParamVoidCallback callback, ThirdPartyType thirdPartyType);
    /// True off the device.
    [[nodiscard]] static bool CheckLoginedForAndroid(ThirdPartyType thirdPartyType);
    [[nodiscard]] static std::string GetOpenId(ThirdPartyType thirdPartyType);
    static void Logout(ThirdPartyType thirdPartyType);
    // Ends a login: releases the slot, then calls the callback. Login also uses it for the answer
    // off the device.
    static void OnLogined(std::string openId, int loginType, int errorType);

    static inline GameSdkStringIntIntParamVoidCallback mLoginedCallback;
};

} // namespace Marrowlight::GameSDK
