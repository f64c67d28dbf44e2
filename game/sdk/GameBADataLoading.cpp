// The analytics facade's loading events and the start-up steps, which are built and never sent.
#include "game/sdk/GameBAData.h"

#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"

namespace Marrowlight::GameSDK {

namespace {

// Builds loading events, stamping each with the game version read at the moment of the call.
// ExcuteLoading writes into the shared BALoading record and sends it through Track, while the
// start-up steps differ only in id and name and share LoadingStep. The version falls back to an
// empty string when the setting module or its game settings are not there yet, so events can be
// built early in start-up.
std::string AppVersion() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    const auto settings = setting != nullptr ? setting->GetGameSettings() : nullptr;
    return settings ? settings->GetVersion() : std::string();
}

} // namespace

void GameBAData::ExcuteLoading(const std::string& failCode, const std::string& failMsg, const std::string& eventId,
                               const std::string& eventName, bool isKeyEventStep) {
    // These six assignments replace the previous event's values, so an empty failure code has to
    // be passed in to clear an old one.
    BALoading.client_event_fail_code = failCode;
    BALoading.client_event_fail_msg = failMsg;
    BALoading.client_event_id = eventId;
    BALoading.client_event_name = eventName;
    BALoading.is_key_event_step = isKeyEventStep;
    BALoading.app_version = AppVersion();
    Track(BALoadingData::key, BALoading.ToJson());
}

void GameBAData::LoadingStep(const char* id, const char* name) {
    // A local record leaves BALoading untouched, and the failure fields keep their defaults
    // because a step reports no failure.
    BALoadingData step; // a fresh record per step
    step.client_event_id = id;
    step.client_event_name = name;
    step.is_key_event_step = true;
    step.app_version = AppVersion();
    TrackEvent(BALoadingData::key, step.ToJson());
}

void GameBAData::ExcuteLoadingEvent10008() { LoadingStep("10008", "加载主程序"); }
void GameBAData::ExcuteLoadingEvent10009() { LoadingStep("10009", "加载主程序完成"); }
void GameBAData::ExcuteLoadingEvent10010() { LoadingStep("10010", "到达登录界面"); }
void GameBAData::ExcuteLoadingEvent10014() { LoadingStep("10014", "开始加载配置表"); }
void GameBAData::ExcuteLoadingEvent10015() { LoadingStep("10015", "配置表加载完成"); }
void GameBAData::ExcuteLoadingEvent10016() { LoadingStep("10016", "加载global资源"); }
void GameBAData::ExcuteLoadingEvent10017() { LoadingStep("10017", "加载global资源完成"); }
void GameBAData::ExcuteLoadingEvent10029() { LoadingStep("10029", "到达主界面"); }

} // namespace Marrowlight::GameSDK
