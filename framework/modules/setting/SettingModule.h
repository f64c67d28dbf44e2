// The settings module: the build's settings asset, the app-wide switches derived from it, the
// frame-rate and sleep policy, the game speed and the version bookkeeping in the preference store.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "framework/modules/setting/GameSettings.h"
#include "framework/modules/setting/VersionNumber.h"

namespace BrineFramework {

/// A module under the module host, reached as GameModule::Setting(). Main thread only.
class SettingModule : public eng::Component {
public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Assets/GameRes/Settings/GameSettings.json";
    static constexpr const char* APP_VERSION_KEY = "APP_VERSION"; ///< int: the last build number seen
    static constexpr const char* RES_VERSION_KEY = "RES_VERSION"; ///< text major.minor.build, never lowered
    static constexpr int HIGH_MEMORY_MB = 3000;                   ///< devices with less run at 30 frames per second

    std::shared_ptr<GameSettings> settings; ///< null until Initialize loaded it
    float gameSpeed = 1.0f;
    float gameSpeedBeforePause = 1.0f;
    int frameRate = 60;
    bool runInBackground = true;
    bool neverSleep = true;

    /// Loads the settings asset, applies input, background, sleep, log and frame-rate policy, copies
    /// the debug switches, then keeps the version bookkeeping. Fails (FrameworkError) without the
    /// settings asset or with settings numbers that form no version.
    [[nodiscard]] eng::Task<void> Initialize();
    /// The version bookkeeping of APP_VERSION and RES_VERSION (needs settings).
    [[nodiscard]] eng::Task<void> InitVersionAsync() const;

    [[nodiscard]] std::shared_ptr<GameSettings> GetGameSettings() const { return settings; }
    [[nodiscard]] bool GmMode() const { return m_gmMode; }
    void SetGmMode(bool on) { m_gmMode = on; }
    [[nodiscard]] bool BGMJumpLevel() const { return m_bgmJumpLevel; }
    void SetBGMJumpLevel(bool on) { m_bgmJumpLevel = on; }
    /// Turns the debug level jump on.
    void SetGMLevelJump() { m_bgmJumpLevel = true; }

    /// The frame-rate and sleep policy: vertical sync off, never sleep, and a target of the
    /// display's rate when it is 60 or more on a device of HIGH_MEMORY_MB or more, else 60 there and
    /// 30 below. The frameRate field is left as it is.
    void SetFrameRate();
    [[nodiscard]] int FrameRate() const { return frameRate; }
    /// Stores the value and sets the platform's target frame rate to it.
    void SetFrameRate(int fps);

    [[nodiscard]] float GameSpeed() const { return gameSpeed; }
    /// Negative values become 0; sets the time scale.
    void SetGameSpeed(float speed);
    [[nodiscard]] bool IsGamePaused() const { return gameSpeed <= 0.0f; }
    [[nodiscard]] bool IsNormalGameSpeed() const;
    /// Remembers a running speed and stops game time; nothing when already stopped.
    void PauseGame();
    /// Back to the speed the last PauseGame remembered; nothing while game time runs.
    void ResumeGame();
    void ResetNormalGameSpeed();

    [[nodiscard]] bool RunInBackground() const { return runInBackground; }
    void SetRunInBackground(bool run);
    [[nodiscard]] bool NeverSleep() const { return neverSleep; }
    /// True: the screen never sleeps; false: it follows the system's setting.
    void SetNeverSleep(bool never);

    /// The display name of settings->language ("English" for values outside the list).
    [[nodiscard]] std::string GetCurrentLanguage() const;

    /// Registers the component type "SettingModule" with its fields.
    static void Register();

private:
    static eng::Task<void> KeepVersions(std::shared_ptr<const GameSettings> settings);
    static void KeepResVersion(const VersionNumber& current);

    bool m_gmMode = false;
    bool m_bgmJumpLevel = false;
};

} // namespace BrineFramework
