// The notification, asset-pack and device-utility bridges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/sdk/GameSdkCallbacks.h"

namespace Marrowlight::GameSDK {

// A static front for the Java class that schedules local reminders. Calls go one way: nothing here
// takes a callback or reports whether an alarm was set, so the caller must remember the request
// code in order to cancel it.
class NotificationSdk {
public:
    // The Java class is found by this text at run time, so a wrong name shows up only when a call
    // is made.
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.notification.local.NotificationSdk";
    using Ints = std::vector<std::int32_t>;
    NotificationSdk() = delete;

    static void InitNotificationSdk();
    static void SendAlarmRemind(const Ints& hours, int beginAfterDays, int cancelAfterDays, int style, int requestCode,
                                const std::string& actionName, const std::string& nameSpace);
    // The three resource lists hold Android resource ids as numbers, not names or paths.
    static void SendCustomAlarmRemind(const Ints& hours, int beginAfterDays, int cancelAfterDays, int requestCode,
                                      int layoutResId, const Ints& notifyBgResIdsArray,
                                      const Ints& notifyTitleResIdsArray, const Ints& notifyDescResIdsArray,
                                      const std::string& actionName, const std::string& nameSpace);
    // Takes the request code that was given to either Send method.
    static void CancelAlarmRemind(int requestCode);
};

// Bridges the asset-pack service. Status updates go to a lasting listener, while path requests and
// status failures use slots that are emptied by their answer. Each slot exists once for all
// assets, so the asset name passed to a callback is what tells answers apart.
class PADSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.pad.PADSdk";
    PADSdk() = delete;

    static void InitPADSdk();
    /// Answered only on failure; off the device never.
    static void GetAssetStatus(const std::string& assetName, GameSdkStringParamVoidCallback callback);
    // Starts the request and returns nothing; the outcome shows only in the status updates.
    static void FetchAssets(const std::string& assetName);
    // Exactly one of the two callbacks is meant to run, since either answer removes both.
    static void GetAssetPath(const std::string& assetName, int assetType,
                             GameSdkStringStringParamVoidCallback successCallback,
                             GameSdkStringParamVoidCallback failedCallback);
    static void CancelAssetDownload(const std::string& assetName);
    static void RemoveAsset(const std::string& assetName);
    /// Every later status update reaches the callback, once per registration.
    static void RegisterListener(GameSdkPADAssetStatusUpdatedCallback callback);
    // Stops the Java side but keeps the stored callback.
    static void UnregisterListener();
    // Drops the stored callback but does not tell the Java side to stop.
    static void ResetAssetStatusUpdatedCallback();

    // The only lasting slot here: updates leave it in place until it is reset or registered again.
    static inline GameSdkPADAssetStatusUpdatedCallback mAssetStatusUpdatedCallback;
    static inline GameSdkStringParamVoidCallback mGetAssetStatusFailedCallback;
    // This slot and the next are armed and removed as a pair.
    static inline GameSdkStringStringParamVoidCallback mGetAssetPathSuccessCallback;
    static inline GameSdkStringParamVoidCallback mGetAssetPathFailedCallback;

private:
    // Parameter order and types must match both the event and the callback type, since the values
    // are passed straight through.
    static void OnAssetStatusUpdated(std::string assetName, int assetStatus, int errorCode, std::int64_t totalBytes,
                                     std::int64_t bytesDownloaded, int transferProgressPercentage);
    static void OnGetAssetStatusFailed(std::string assetName);
    static void OnGetAssetPathSuccess(std::string assetName, std::string assetPath);
    static void OnGetAssetPathFailed(std::string assetName);
    static void ResetGetAssetPathCallbacks();
};

// A static front for small device services. It keeps no callbacks or other state: actions return
// nothing and queries return their answer directly.
class UtilSdk {
public:
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.util.UtilSdk";
    UtilSdk() = delete;

    static void InitGeneralToolSdk();
    [[nodiscard]] static bool CheckChromeBook();
    // Reports nothing back, so the caller cannot learn here whether the user rated.
    static void DoRate();
    static void DoShareText(const std::string& shareText);
    static void CopyToClipboard(const std::string& text);
    static void ShowToast(const std::string& message);
    [[nodiscard]] static int GetTotalMemory();
    [[nodiscard]] static int GetAvailableMemory();
    // The length is passed to Java unchecked, and the text is made there.
    [[nodiscard]] static std::string GenerateRandomUUIDString(int length);
    static void OpenWebURL(const std::string& url);
    static void SendEmail(const std::string& recipient, const std::string& subject, const std::string& message);
    /// The host activity's display density; 1.0 off the device or when reading it fails (logged).
    [[nodiscard]] static float GetAndroidDensity();
};

} // namespace Marrowlight::GameSDK
