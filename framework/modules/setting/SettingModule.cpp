/*
 * Applies the settings asset to the running app and keeps two version records in the preference
 * store. Initialize loads the asset, sets the platform switches, copies the debug flags and ends
 * with KeepVersions, which InitVersionAsync can also run later. The speed methods share gameSpeed
 * and gameSpeedBeforePause, so that pausing and resuming restore the earlier time scale.
 */
#include "framework/modules/setting/SettingModule.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/app/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "framework/core/FrameworkError.h"
#include "framework/modules/ModuleFields.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "framework/modules/resource/ResourceModule.h"

namespace BrineFramework {
namespace {

// Indexed by the numeric value of Languages, so the order and length must follow that enumeration.
constexpr std::array<const char*, 14> LANGUAGE_NAMES = {
    "Simplified Chinese",
    "Traditional Chinese",
    "English",
    "Spanish (Mexico)",
    "Portuguese (Brazil)",
    "Russian",
    "German",
    "French",
    "Turkish",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Ukrainian",
};

// Rejects negative parts because VersionNumber uses -1 for a part left out; a build of -1 would
// otherwise pass as a two-part version.
VersionNumber SettingsVersion(const GameSettings& settings) {
    if (settings.major < 0 || settings.minor < 0 || settings.build < 0) {
        throw FrameworkError("settings version " + settings.GetVersion() + " is not a version");
    }
    return VersionNumber{settings.major, settings.minor, settings.build};
}

} // namespace

eng::Task<void> SettingModule::Initialize() {
    settings = ResourceModule::LoadAsset<GameSettings>(SETTINGS_ASSET_PATH);
    eng::AppSettings::SetMultiTouchEnabled(false);
    SetRunInBackground(true);
    neverSleep = false;
    eng::AppSettings::SetSleepTimeout(eng::AppSettings::SLEEP_SYSTEM_SETTING);
    // Checked after the switches above, which need no settings and so apply even when the asset is
    // missing. Everything below reads the asset.
    if (!settings) {
        throw FrameworkError(std::string("SettingModule: no settings asset at ") + SETTINGS_ASSET_PATH);
    }
    eng::Log::SetEnabled(settings->logMode);
    SetFrameRate();
    m_gmMode = settings->gmMode;
    m_bgmJumpLevel = settings->gmJumpLevel;
    // Nothing of this component is touched after the await: it may go while the loader works.
    co_await KeepVersions(settings);
}

eng::Task<void> SettingModule::InitVersionAsync() const {
    if (!settings) {
        throw FrameworkError("SettingModule: InitVersionAsync before the settings were loaded");
    }
    return KeepVersions(settings);
}

// Static and given its own shared pointer, so the settings outlive the await even if the module
// does not.
eng::Task<void> SettingModule::KeepVersions(std::shared_ptr<const GameSettings> settings) {
    // Worked out first: a bad version throws before either stored record changes.
    const VersionNumber current = SettingsVersion(*settings);
    // With nothing stored the value reads 0, so a first run with the default appVersion of 1 also
    // clears the cache. If the await throws, RES_VERSION stays untouched for this run.
    if (eng::PlayerPrefs::GetInt(APP_VERSION_KEY, 0) < settings->appVersion) {
        // Stored first, so a clearing that fails is not tried again at every start-up.
        eng::PlayerPrefs::SetInt(APP_VERSION_KEY, settings->appVersion);
        eng::PlayerPrefs::Save();
        co_await AssetBundleLoader::Current().ClearUnusedCacheFilesAsync();
    }
    KeepResVersion(current);
}

void SettingModule::KeepResVersion(const VersionNumber& current) {
    const std::string stored = eng::PlayerPrefs::GetString(RES_VERSION_KEY);
    if (!stored.empty()) {
        const std::optional<VersionNumber> parsed = VersionNumber::Parse(stored);
        // Compared as numbers, not text: stored 1.2.0 is below a current 1.10.0 and gets replaced.
        // A stored "1.2" is also below 1.2.0, since its missing build counts as -1.
        if (parsed && *parsed >= current) {
            return;
        }
        if (!parsed) {
            // Only this rule writes the key; a text it cannot read is replaced, not trusted.
            eng::Log::Warning("SettingModule: stored RES_VERSION '" + stored + "' is not a version; writing " +
                              current.ToString());
        }
    }
    eng::PlayerPrefs::SetString(RES_VERSION_KEY, current.ToString());
    eng::PlayerPrefs::Save();
}

// Chooses the target from memory and display. With 2999 MB it is 30; with 3000 MB a 120/1 display
// gives 120.
void SettingModule::SetFrameRate() {
    const int memory = eng::AppSettings::systemMemorySize();
    eng::AppSettings::SetVSyncCount(0);
    eng::AppSettings::SetSleepTimeout(eng::AppSettings::SLEEP_NEVER);
    if (memory >= HIGH_MEMORY_MB) {
        const eng::RefreshRate rate = eng::AppSettings::displayRefreshRate();
        // Guards the division and treats a zero rate as unknown, which falls through to the fixed
        // target.
        if (rate.numerator != 0 && rate.denominator != 0) {
            // Integer division drops the fraction: 60000/1001 gives 59, which misses the test
            // below and ends at the fallback of 60.
            const std::uint32_t hz = rate.numerator / rate.denominator;
            if (hz >= 60) {
                eng::AppSettings::SetTargetFrameRate(static_cast<int>(hz));
                return;
            }
        }
    }
    eng::AppSettings::SetTargetFrameRate(memory >= HIGH_MEMORY_MB ? 60 : 30);
}

void SettingModule::SetFrameRate(int fps) {
    frameRate = fps;
    eng::AppSettings::SetTargetFrameRate(fps);
}

// Leaves gameSpeedBeforePause alone, so after a speed of 0 set here, ResumeGame returns to the
// speed of an earlier pause, or to the initial 1.
void SettingModule::SetGameSpeed(float speed) {
    gameSpeed = speed < 0.0f ? 0.0f : speed;
    eng::Time::SetTimeScale(gameSpeed);
}

// The tolerance absorbs float rounding: 1.005 counts as normal, 1.02 does not.
bool SettingModule::IsNormalGameSpeed() const {
    return std::fabs(gameSpeed - 1.0f) < 0.01f;
}

void SettingModule::PauseGame() {
    // A second pause must not overwrite the remembered speed with 0, or ResumeGame would leave the
    // game stopped.
    if (gameSpeed > 0.0f) {
        gameSpeedBeforePause = gameSpeed;
        gameSpeed = 0.0f;
        eng::Time::SetTimeScale(0.0f);
    }
}

void SettingModule::ResumeGame() {
    if (gameSpeed <= 0.0f) {
        SetGameSpeed(gameSpeedBeforePause);
    }
}

// Also ends a pause, since 0 is not normal; a speed within the tolerance is left exactly as it is.
void SettingModule::ResetNormalGameSpeed() {
    if (!IsNormalGameSpeed()) {
        gameSpeed = 1.0f;
        eng::Time::SetTimeScale(1.0f);
    }
}

void SettingModule::SetRunInBackground(bool run) {
    runInBackground = run;
    eng::AppSettings::SetRunInBackground(run);
}

void SettingModule::SetNeverSleep(bool never) {
    neverSleep = never;
    eng::AppSettings::SetSleepTimeout(never ? eng::AppSettings::SLEEP_NEVER : eng::AppSettings::SLEEP_SYSTEM_SETTING);
}

std::string SettingModule::GetCurrentLanguage() const {
    // Missing settings become -1, which fails the range check and takes the same "English"
    // fallback as an unknown value.
    const int value = settings ? static_cast<int>(settings->language) : -1;
    return value >= 0 && value < static_cast<int>(LANGUAGE_NAMES.size()) ? LANGUAGE_NAMES[value] : "English";
}

void SettingModule::Register() {
    // The chain reads the fields in order and stops at the first read that returns false.
    eng::RegisterComponent<SettingModule>("SettingModule",
                                          [](SettingModule& module, const eng::json::Json& j, eng::LoadContext& ctx) {
                                              (void)(ReadField(j, "frameRate", module.frameRate, ctx) &&
                                                     ReadField(j, "runInBackground", module.runInBackground, ctx) &&
                                                     ReadField(j, "neverSleep", module.neverSleep, ctx));
                                          });
}

} // namespace BrineFramework
