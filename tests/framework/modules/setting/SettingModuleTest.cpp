/*
 * Checks what the settings module does at start-up and later: it reads the settings asset, applies
 * it to engine-wide switches and keeps an app version and a resource version in the player prefs.
 * Initialize is a task that may wait for the loader to clear its cache, so the fixture steps
 * frames to bring it to its end. A counting loader shows when a clearing is asked for and can make
 * it fail. NewRun replaces the loader and the module but leaves the prefs, so one test can play
 * several program starts in a row.
 */
#include "framework/modules/setting/SettingModule.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/data/Files.h"
#include "engine/scene/Node.h"
#include "engine/task/Delay.h"
#include "framework/modules/ModuleFixture.h"

using BrineFramework::AssetBundleLoader;
using BrineFramework::Languages;
using BrineFramework::SettingModule;
using eng::AppSettings;
using eng::PlayerPrefs;

namespace {

/// Counts the bundle-cache clearings the settings ask for; can be told to fail them.
class CountingLoader : public AssetBundleLoader {
public:
    int clears = 0;
    bool failClear = false;
    // Counts before it waits, so a clearing that fails is counted too. The exception comes a frame
    // later and reaches whoever awaits the task, not the place of the call.
    eng::Task<void> ClearUnusedCacheFilesAsync() override {
        ++clears;
        co_await eng::NextFrame();
        if (failClear) {
            throw std::runtime_error("cache folder locked");
        }
    }
};

// Switches on logging and both gm flags and picks language 2, which the module names English. The
// numbers are written unchecked, so a negative one reaches the file as it is.
std::string SettingsJson(int appVersion, int major, int minor, int build) {
    return R"({"logMode": true, "gmMode": true, "gmJumpLevel": true, "language": 2, "appVersion": )" +
           std::to_string(appVersion) + R"(, "major": )" + std::to_string(major) + R"(, "minor": )" +
           std::to_string(minor) + R"(, "build": )" + std::to_string(build) + "}";
}

class SettingModuleTest : public fwtest::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        WriteSettings(1, 1, 2, 3);
        NewRun();
    }

    void WriteSettings(int appVersion, int major, int minor, int build) {
        WriteAsset("Settings/GameSettings.json", SettingsJson(appVersion, major, minor, build));
    }
    /// A fresh loader and module, as a new start of the program sees them.
    void NewRun() {
        auto loader = std::make_unique<CountingLoader>();
        // Taken before the move, because SetCurrent then owns the loader. The pointer is good only
        // until the next NewRun replaces it.
        m_loader = loader.get();
        AssetBundleLoader::SetCurrent(std::move(loader));
        InitLoader();
        // Null on the first call, from SetUp. Later the old module is destroyed at once, so two
        // modules do not run side by side.
        if (m_node != nullptr) {
            eng::DestroyImmediate(m_node);
        }
        m_node = eng::Node::Create("Setting");
        m_module = m_node->AddComponent<SettingModule>();
    }
    /// Runs Initialize to its end; the task's final state.
    eng::TaskState Initialize() {
        eng::Task<void> task = m_module->Initialize();
        // Three steps cover the whole start-up, including the frame that a cache clearing waits
        // for.
        Step(3);
        EXPECT_TRUE(task.IsCompleted());
        if (task.State() == eng::TaskState::Failed) {
            try {
                std::rethrow_exception(task.Exception());
            } catch (const std::exception& e) {
                // Keeps the message for the test to search. A later success does not empty it, so
                // it is meaningful only after a failed run.
                m_failure = e.what();
            }
        }
        return task.State();
    }

    CountingLoader* m_loader = nullptr;
    eng::Node* m_node = nullptr;
    SettingModule* m_module = nullptr;
    std::string m_failure;
};

} // namespace

TEST_F(SettingModuleTest, InitializeAppliesTheSettingsAndThePlatformPolicy) {
    // 4096 MB lies above the 3000 MB limit of the device classes, so the target below is 60 and
    // not 30.
    AppSettings::SetSystemMemorySizeOverride(4096);
    // Switched off first, so that finding it on below shows that logMode was applied.
    eng::Log::SetEnabled(false);
    ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
    ASSERT_NE(m_module->settings, nullptr);
    EXPECT_EQ(m_module->settings->GetVersion(), "1.2.3");
    EXPECT_EQ(m_module->GetGameSettings(), m_module->settings);
    EXPECT_TRUE(eng::Log::Enabled());
    EXPECT_FALSE(AppSettings::multiTouchEnabled());
    EXPECT_TRUE(AppSettings::runInBackground());
    EXPECT_FALSE(m_module->NeverSleep()) << "the field says false while the screen never sleeps";
    EXPECT_EQ(AppSettings::sleepTimeout(), AppSettings::SLEEP_NEVER);
    EXPECT_EQ(AppSettings::vSyncCount(), 0);
    EXPECT_EQ(AppSettings::targetFrameRate(), 60);
    EXPECT_TRUE(m_module->GmMode());
    EXPECT_TRUE(m_module->BGMJumpLevel());
    EXPECT_EQ(m_module->GetCurrentLanguage(), "English");
}

TEST_F(SettingModuleTest, FrameRateFollowsTheDeviceClassAndTheDisplay) {
    struct Case {
        int memory;
        std::uint32_t numerator;
        std::uint32_t denominator;
        int expected;
    };
    // Below 3000 MB the target is 30 whatever the display does, as {2999, 120, 1} shows. From 3000
    // MB up it follows the display but does not go under 60: 144 / 1 stays 144, while 50 and 60000
    // / 1001 = 59.94 both give 60. A rate with a 0 in it is unknown and counts as 60.
    const Case cases[] = {
        {3000, 120, 1, 120}, {3000, 60000, 1001, 60}, {2999, 120, 1, 30}, {3000, 0, 0, 60},
        {8192, 144, 1, 144}, {3000, 50, 1, 60},       {3000, 120, 0, 60}, {1024, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.memory) + " MB, " + std::to_string(c.numerator) + "/" +
                     std::to_string(c.denominator));
        AppSettings::SetSystemMemorySizeOverride(c.memory);
        AppSettings::SetDisplayRefreshRate({c.numerator, c.denominator});
        m_module->SetFrameRate();
        EXPECT_EQ(AppSettings::targetFrameRate(), c.expected);
        EXPECT_EQ(m_module->FrameRate(), 60) << "the field is left as it is";
    }
    // A rate given by the caller skips the device rule and sets both the field and the target,
    // while the form without an argument sets the target only.
    m_module->SetFrameRate(45);
    EXPECT_EQ(m_module->FrameRate(), 45);
    EXPECT_EQ(AppSettings::targetFrameRate(), 45);
}

TEST_F(SettingModuleTest, WithoutTheSettingsAssetTheStartUpFails) {
    // Nothing has loaded the file yet, so removing it now makes the first load fail.
    std::filesystem::remove(dir() / "assets" / "GameRes" / "Settings" / "GameSettings.json");
    EXPECT_EQ(Initialize(), eng::TaskState::Failed);
    EXPECT_NE(m_failure.find("no settings asset"), std::string::npos) << m_failure;
    EXPECT_EQ(m_module->settings, nullptr);
    // The versions are handled after the settings are read, so a failed read leaves the prefs
    // untouched.
    EXPECT_FALSE(PlayerPrefs::HasKey(SettingModule::APP_VERSION_KEY));
}

TEST_F(SettingModuleTest, FirstRunStoresBothVersionsAndClearsTheBundleCacheOnce) {
    ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
    EXPECT_EQ(m_loader->clears, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingModule::APP_VERSION_KEY), 1);
    EXPECT_EQ(PlayerPrefs::GetString(SettingModule::RES_VERSION_KEY), "1.2.3");
    // Reads the file itself, because PlayerPrefs would return the value even if it had not been
    // saved yet.
    const std::optional<std::string> file = eng::files::ReadAll(PlayerPrefs::FilePath());
    ASSERT_TRUE(file) << "written through at once";
    EXPECT_NE(file->find("RES_VERSION"), std::string::npos);

    // The second run must see what was saved to the file. Its app version 1 equals the stored 1,
    // so no clearing is asked for.
    PlayerPrefs::Reload();
    NewRun();
    ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
    EXPECT_EQ(m_loader->clears, 0) << "same build: nothing to clear";

    // The app version goes from 1 to 2 while the resource version stays 1.2.3, which is enough to
    // ask for a clearing.
    WriteSettings(2, 1, 2, 3);
    NewRun();
    ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
    EXPECT_EQ(m_loader->clears, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingModule::APP_VERSION_KEY), 2);
}

TEST_F(SettingModuleTest, ResVersionIsComparedNumberByNumberAndNeverLowered) {
    struct Case {
        const char* stored; ///< nullptr: absent
        int major, minor, build;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, 1, 0, 0, "1.0.0"},   {"", 1, 0, 0, "1.0.0"},      {"1.2.10", 1, 2, 9, "1.2.10"},
        {"1.9.9", 1, 10, 0, "1.10.0"}, {"1.2", 1, 2, 0, "1.2.0"},   {"1.2.3.4", 1, 2, 3, "1.2.3.4"},
        {"2.0.0", 1, 99, 99, "2.0.0"}, {"1.2.3", 1, 2, 3, "1.2.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
        // Removes both stored versions, so each case starts from nothing but the value it stores
        // itself.
        PlayerPrefs::DeleteAll();
        if (c.stored != nullptr) {
            PlayerPrefs::SetString(SettingModule::RES_VERSION_KEY, c.stored);
        }
        WriteSettings(1, c.major, c.minor, c.build);
        NewRun();
        ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
        EXPECT_EQ(PlayerPrefs::GetString(SettingModule::RES_VERSION_KEY), c.expected);
    }
}

TEST_F(SettingModuleTest, AStoredResVersionThatIsNoVersionIsWrittenAnewInsteadOfStoppingEveryStartUp) {
    // A version has two to four parts, each a number from 0 up. These break that with letters, a
    // single part, a negative part, an empty part or a fifth one.
    for (const char* bad : {"garbage", "1", "1.-2.0", "1..2", "1.2.3.4.5", "v1.2.3"}) {
        SCOPED_TRACE(bad);
        // Emptied in each round, so the check for exactly one warning covers this value alone.
        m_log.Clear();
        PlayerPrefs::SetString(SettingModule::RES_VERSION_KEY, bad);
        NewRun();
        ASSERT_EQ(Initialize(), eng::TaskState::Succeeded) << m_failure;
        EXPECT_EQ(PlayerPrefs::GetString(SettingModule::RES_VERSION_KEY), "1.2.3");
        EXPECT_EQ(m_log.Count(eng::LogLevel::Warning, "is not a version"), 1);
    }
    PlayerPrefs::SetInt(SettingModule::RES_VERSION_KEY, 7); // a key of another kind reads as absent
    NewRun();
    ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
    EXPECT_EQ(PlayerPrefs::GetString(SettingModule::RES_VERSION_KEY), "1.2.3");
}

TEST_F(SettingModuleTest, NegativeSettingsNumbersFailTheBookkeeping) {
    // Here the settings are malformed, not the stored value. That cannot be repaired by writing
    // anew, so the start-up fails and no resource version is stored.
    WriteSettings(1, 1, -1, 0);
    NewRun();
    EXPECT_EQ(Initialize(), eng::TaskState::Failed);
    EXPECT_NE(m_failure.find("1.-1.0 is not a version"), std::string::npos) << m_failure;
    EXPECT_FALSE(PlayerPrefs::HasKey(SettingModule::RES_VERSION_KEY));
}

TEST_F(SettingModuleTest, ACacheClearingThatFailsIsNotTriedAgainAtTheNextStartUp) {
    m_loader->failClear = true;
    EXPECT_EQ(Initialize(), eng::TaskState::Failed);
    EXPECT_NE(m_failure.find("cache folder locked"), std::string::npos);
    // The order is app version, clearing, resource version. A failure in the middle leaves the
    // first stored and the last absent.
    EXPECT_FALSE(PlayerPrefs::HasKey(SettingModule::RES_VERSION_KEY));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt(SettingModule::APP_VERSION_KEY), 1) << "stored before the clearing began";

    // The stored app version already matches, so no clearing is asked for, and this run only adds
    // the missing resource version.
    NewRun();
    ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
    EXPECT_EQ(m_loader->clears, 0);
    EXPECT_EQ(PlayerPrefs::GetString(SettingModule::RES_VERSION_KEY), "1.2.3");
}

TEST_F(SettingModuleTest, GameSpeedPausesAndResumesTheTimeScale) {
    // A negative speed is raised to 0, and 0 counts as paused even though PauseGame was not
    // called.
    m_module->SetGameSpeed(-1.0f);
    EXPECT_EQ(m_module->GameSpeed(), 0.0f);
    EXPECT_TRUE(m_module->IsGamePaused());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    m_module->ResumeGame();
    EXPECT_EQ(m_module->GameSpeed(), 1.0f) << "no PauseGame yet: the default 1";

    m_module->SetGameSpeed(2.0f);
    // Remembers 2 and stops. If the second call stored the current speed, it would remember 0, and
    // ResumeGame could not start the game again.
    m_module->PauseGame();
    m_module->PauseGame(); // already stopped: the remembered speed stays 2
    EXPECT_EQ(m_module->gameSpeedBeforePause, 2.0f);
    m_module->ResumeGame();
    EXPECT_EQ(eng::Time::timeScale(), 2.0f);
    m_module->ResumeGame(); // running: nothing
    EXPECT_FALSE(m_module->IsNormalGameSpeed());
    m_module->ResetNormalGameSpeed();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // IsNormalGameSpeed allows a small distance from 1, so 1.005 still counts as normal while 2
    // above does not.
    m_module->SetGameSpeed(1.005f);
    EXPECT_TRUE(m_module->IsNormalGameSpeed());
}

TEST_F(SettingModuleTest, CurrentLanguageNamesTheSettingsLanguage) {
    ASSERT_EQ(Initialize(), eng::TaskState::Succeeded);
    // The values 14 and -1 are named English, so a number without a name of its own gives a usable
    // language and no failure.
    const std::pair<int, const char*> cases[] = {
        {0, "Simplified Chinese"}, {3, "Spanish (Mexico)"}, {4, "Portuguese (Brazil)"},
        {13, "Ukrainian"},         {14, "English"},         {-1, "English"},
    };
    for (const auto& [value, name] : cases) {
        SCOPED_TRACE(value);
        // Written straight into the loaded settings, with no new Initialize: the name is worked
        // out at each call.
        m_module->settings->language = static_cast<Languages>(value);
        EXPECT_EQ(m_module->GetCurrentLanguage(), name);
    }
}
