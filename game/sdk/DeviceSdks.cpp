// The notification, asset-pack and device-utility bridges.
#include "game/sdk/DeviceSdks.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/native/NativeBridge.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

namespace {

using eng::native::Kind;
using nativecall::BoolQuery;
using nativecall::Command;
using nativecall::CommandWithActivity;
using nativecall::IntQuery;
using nativecall::OnDevice;
using nativecall::TextQuery;
using L = GameSDKCallbackListener;

} // namespace

// ---- NotificationSdk ----

void NotificationSdk::InitNotificationSdk() {
    CommandWithActivity(androidClassPath, "init");
}

// The braces build a positional argument list, and several neighbours are plain ints, so a swapped
// pair would compile and schedule the wrong alarm. Keep the order equal to the Java method's.
void NotificationSdk::SendAlarmRemind(const Ints& hours, int beginAfterDays, int cancelAfterDays, int style,
                                      int requestCode, const std::string& actionName, const std::string& nameSpace) {
    Command(androidClassPath, "sendAlarmRemind",
            {hours, beginAfterDays, cancelAfterDays, style, requestCode, actionName, nameSpace});
}

// Not a plain extension of sendAlarmRemind: there is no style argument, and the layout and three
// resource lists sit between requestCode and actionName.
void NotificationSdk::SendCustomAlarmRemind(const Ints& hours, int beginAfterDays, int cancelAfterDays,
                                            int requestCode, int layoutResId, const Ints& notifyBgResIdsArray,
                                            const Ints& notifyTitleResIdsArray, const Ints& notifyDescResIdsArray,
                                            const std::string& actionName, const std::string& nameSpace) {
    Command(androidClassPath, "sendCustomAlarmRemind",
            {hours, beginAfterDays, cancelAfterDays, requestCode, layoutResId, notifyBgResIdsArray,
             notifyTitleResIdsArray, notifyDescResIdsArray, actionName, nameSpace});
}

void NotificationSdk::CancelAlarmRemind(int requestCode) {
    // The request code is all that is sent, so it must be the one given when the alarm was
    // scheduled.
    Command(androidClassPath, "cancelAlarmRemind", {requestCode});
}

// ---- PADSdk ----

void PADSdk::InitPADSdk() {
    CommandWithActivity(androidClassPath, "init");
}

// Only a failure has a slot, so the caller cannot treat silence as an error. The slot is armed
// before the command in case the answer comes during the call.
void PADSdk::GetAssetStatus(const std::string& assetName, GameSdkStringParamVoidCallback callback) {
    Arm(mGetAssetStatusFailedCallback, std::move(callback),
        L::OnGetAssetStatusFailedEvent, &PADSdk::OnGetAssetStatusFailed);
    Command(androidClassPath, "getAssetStatus", {assetName});
}

// Takes no callback; progress is followed through the one given to RegisterListener, so register
// before fetching to catch the first updates.
void PADSdk::FetchAssets(const std::string& assetName) {
    Command(androidClassPath, "fetchAssets", {assetName});
}

// Arms success and failure together, and either answer removes both. The single pair serves all
// assets, so ask for one path at a time.
void PADSdk::GetAssetPath(const std::string& assetName, int assetType,
                          GameSdkStringStringParamVoidCallback successCallback,
                          GameSdkStringParamVoidCallback failedCallback) {
    Arm(mGetAssetPathSuccessCallback, std::move(successCallback),
        L::OnGetAssetPathSuccessEvent, &PADSdk::OnGetAssetPathSuccess);
    Arm(mGetAssetPathFailedCallback, std::move(failedCallback),
        L::OnGetAssetPathFailedEvent, &PADSdk::OnGetAssetPathFailed);
    Command(androidClassPath, "getAssetPath", {assetName, assetType});
}

void PADSdk::CancelAssetDownload(const std::string& assetName) {
    Command(androidClassPath, "cancelAssetDownload", {assetName});
}

void PADSdk::RemoveAsset(const std::string& assetName) {
    Command(androidClassPath, "removeAsset", {assetName});
}

void PADSdk::RegisterListener(GameSdkPADAssetStatusUpdatedCallback callback) {
    // Armed before registerListener runs, so an update sent during registration already finds the
    // callback.
    Arm(mAssetStatusUpdatedCallback, std::move(callback), L::OnAssetStatusUpdatedEvent, &PADSdk::OnAssetStatusUpdated);
    Command(androidClassPath, "registerListener");
}

// Only tells the Java side to stop. The stored callback stays until
// ResetAssetStatusUpdatedCallback drops it, so an owner that is going away needs both calls.
void PADSdk::UnregisterListener() {
    Command(androidClassPath, "unregisterListener");
}

void PADSdk::ResetAssetStatusUpdatedCallback() {
    // Must name the same slot, event and handler as RegisterListener.
    Disarm(mAssetStatusUpdatedCallback, L::OnAssetStatusUpdatedEvent, &PADSdk::OnAssetStatusUpdated);
}

// Byte counts are 64-bit because an int ends at 2147483647, one byte short of 2 GiB.
void PADSdk::OnAssetStatusUpdated(std::string assetName, int assetStatus, int errorCode, std::int64_t totalBytes,
                                  std::int64_t bytesDownloaded, int transferProgressPercentage) {
    // The callback is called without being removed, unlike the other handlers here, because one
    // download reports many updates. With no callback stored, the update is dropped.
    CallIfSet(mAssetStatusUpdatedCallback, assetName, assetStatus, errorCode, totalBytes, bytesDownloaded,
              transferProgressPercentage);
}

void PADSdk::OnGetAssetStatusFailed(std::string assetName) {
    // This slot has no success partner, so it is removed on its own and needs no shared reset
    // function; the event and handler are passed along for that removal.
    OneShot(mGetAssetStatusFailedCallback, L::OnGetAssetStatusFailedEvent, &PADSdk::OnGetAssetStatusFailed, assetName);
}

void PADSdk::OnGetAssetPathSuccess(std::string assetName, std::string assetPath) {
    // The reset also removes the failure callback, so one request cannot report both outcomes.
    AnswerOnce(mGetAssetPathSuccessCallback, &ResetGetAssetPathCallbacks, assetName, assetPath);
}

void PADSdk::OnGetAssetPathFailed(std::string assetName) {
    AnswerOnce(mGetAssetPathFailedCallback, &ResetGetAssetPathCallbacks, assetName);
}

// The two lines mirror the two Arm calls in GetAssetPath and must change with them.
void PADSdk::ResetGetAssetPathCallbacks() {
    Disarm(mGetAssetPathSuccessCallback, L::OnGetAssetPathSuccessEvent, &PADSdk::OnGetAssetPathSuccess);
    Disarm(mGetAssetPathFailedCallback, L::OnGetAssetPathFailedEvent, &PADSdk::OnGetAssetPathFailed);
}

// ---- UtilSdk ----

void UtilSdk::InitGeneralToolSdk() {
    CommandWithActivity(androidClassPath, "init");
}

bool UtilSdk::CheckChromeBook() {
    return BoolQuery(androidClassPath, "checkChromeBook");
}

void UtilSdk::DoRate() { Command(androidClassPath, "doRate"); }
void UtilSdk::DoShareText(const std::string& shareText) { Command(androidClassPath, "doShareText", {shareText}); }
void UtilSdk::CopyToClipboard(const std::string& text) { Command(androidClassPath, "copyToClipboard", {text}); }
// The Java method behind this is called doAlert, so a search for the C++ name will not find it.
void UtilSdk::ShowToast(const std::string& message) { Command(androidClassPath, "doAlert", {message}); }

int UtilSdk::GetTotalMemory() {
    // The number is returned as Java gives it, with no change of unit here.
    return IntQuery(androidClassPath, "getTotalMemory");
}

int UtilSdk::GetAvailableMemory() {
    return IntQuery(androidClassPath, "getAvailableMemory");
}

std::string UtilSdk::GenerateRandomUUIDString(int length) {
    return TextQuery(androidClassPath, "generateRandomUUIDString", {length});
}

// The Java name ends in Url, not URL; method names are case-sensitive, so the spelling matters.
void UtilSdk::OpenWebURL(const std::string& url) { Command(androidClassPath, "openWebUrl", {url}); }

void UtilSdk::SendEmail(const std::string& recipient, const std::string& subject, const std::string& message) {
    Command(androidClassPath, "sendEmail", {recipient, subject, message});
}

// Walks from the activity to its resources, to their display metrics, to the density field. Every
// failure on the way is thrown, so a single catch logs it and supplies the fallback.
float UtilSdk::GetAndroidDensity() {
    if (!OnDevice()) {
        return 1.0f;
    }
    eng::native::NativeBridge& bridge = eng::native::NativeBridge::Current();
    try {
        // The wrappers for the activity, the resources and the metrics end with the try block,
        // whether it returns or throws.
        eng::native::ScopedObject activity(nativecall::TakeActivity());
        if (!activity.get()) {
            throw eng::native::NativeError("no host activity");
        }
        const eng::native::Value resources = bridge.CallMethod(activity.get(), "getResources", {}, Kind::Object);
        // The answer is a variant that may hold something other than an object; get_if tests for
        // that, and an empty reference is used instead of letting std::get throw.
        eng::native::ScopedObject res(std::get_if<eng::native::ObjectRef>(&resources) != nullptr
                                          ? std::get<eng::native::ObjectRef>(resources)
                                          : eng::native::ObjectRef{});
        const eng::native::Value metrics = bridge.CallMethod(res.get(), "getDisplayMetrics", {}, Kind::Object);
        eng::native::ScopedObject met(std::get_if<eng::native::ObjectRef>(&metrics) != nullptr
                                          ? std::get<eng::native::ObjectRef>(metrics)
                                          : eng::native::ObjectRef{});
        // Without this check the field read below would be made on an empty reference.
        if (!met.get()) {
            throw eng::native::NativeError("no display metrics");
        }
        // The value is turned into a plain float before the wrappers are destroyed. Android counts
        // density from 160 dpi, so a 480 dpi screen gives 3.0.
        return eng::native::AsFloat(bridge.GetField(met.get(), "density", Kind::Float));
    } catch (const std::exception& e) {
        // The logged text says that getting the density failed, followed by the reason.
        eng::Log::Warning(std::string("[AndroidDensityHelper] 获取 density 失败: ") + e.what());
        // A factor of 1.0 leaves sizes unscaled, so layout code can go on after a failure.
        return 1.0f;
    }
}

} // namespace Marrowlight::GameSDK
