// The analytics service bridges: analytics (ThinkingData), app analytics (Firebase), attribution, Facebook.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/sdk/GameSdkCallbacks.h"

namespace Marrowlight::GameSDK {

/// A value of a kind no conversion names (an enumeration value, say), carried as its text form.
struct OtherValue {
    std::string text;
};
/// An event parameter: absent, text, int, long, float, double, truth value or another kind.
using ParamValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double, bool, OtherValue>;
/// Parameters in their enumeration order.
using ParamMap = std::vector<std::pair<std::string, ParamValue>>;

class ThinkingDataSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.thinkingdata.ThinkingDataSdk";
    ThinkingDataSdk() = delete;

    /// The app id is a secret and travels masked wherever calls are written down.
    static void Init(const std::string& appId, const std::string& serverUrl, bool isDebug);
    static void LogEvent(const std::string& eventName);
    /// No map or an empty one: the name alone; otherwise a bundle of the map.
    static void LogEvent(const std::string& eventName, const ParamMap* parameters);
    /// The properties as one JSON object text, passed through unchanged.
    static void LogEvent(const std::string& eventName, const std::string& jsonParameters);
    static void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);
    static void SetPublicProperty(const std::string& propertyName, const std::string& propertyValue);
    static void BoundAccountId(const std::string& accountId);
    static void UnboundAccountId();
    /// None off the device.
    [[nodiscard]] static std::optional<std::string> GetDistinctId();
};

class FirebaseSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.firebase.FirebaseSdk";
    FirebaseSdk() = delete;

    static void InitFirebaseSDK();
    static void SetRemoteConfigUpdateCallback(GameSdkBoolParamVoidCallback callback);
    static void SetEventAdRevenueImpression(const std::string& eventAdRevenueImpression);
    [[nodiscard]] static std::string GetUserPseudoId();
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void LogEvent(const std::string& eventName);
    /// A missing map fails, as on the device.
    static void LogEvent(const std::string& eventName, const ParamMap* parameters);
    [[nodiscard]] static bool GetRemoteConfigUpdateStatus();
    [[nodiscard]] static int GetIntRemoteConfig(const std::string& key);
    [[nodiscard]] static double GetDoubleRemoteConfig(const std::string& key);
    [[nodiscard]] static std::string GetStringRemoteConfig(const std::string& key);
    [[nodiscard]] static bool GetBoolRemoteConfig(const std::string& key);
    static void SetConsent();

    static inline GameSdkBoolParamVoidCallback mRemoteConfigCallback;

private:
    static void OnRemoteConfigLoaded(bool success);
};

class AttrSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.attribution.AttrSdk";
    AttrSdk() = delete;

    /// The key and the secret travel masked wherever calls are written down.
    static void InitAttrSDK(const std::string& sdkKey, const std::string& sdkSecret, bool isDebug = false);
    static void TrackEvent(const std::string& eventToken);
    /// Failures are caught and logged; the event is then not sent.
    static void TrackEvent(const std::string& eventName, const ParamMap* parameterValues);
    /// "unknown" off the device or when the call fails (logged).
    [[nodiscard]] static std::optional<std::string> GetAttrNetwork();
    [[nodiscard]] static std::optional<std::string> GetAttrCampaign();
};

class FacebookSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.facebook.FaceBookSdk";
    FacebookSdk() = delete;

    static void InitFacebookSDK(bool isDebug);
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const ParamMap* parameterValues);
};

} // namespace Marrowlight::GameSDK
