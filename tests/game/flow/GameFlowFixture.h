// The shipped game scene on the virtual clock, in the full game (through the login's start-up work) or in a
// development run, with helpers that end the loaded level.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/SceneFiles.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/FrameworkComponents.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/modules/setting/SettingModule.h"
#include "engine/data/Assets.h"
#include "framework/modules/ModuleFixture.h"
#include "game/app/ConfigHelper.h"
#include "game/app/GPUserDataManager.h"
#include "game/GameComponents.h"
#include "game/app/data/GameData.h"
#include "game/board/LevelController.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"
#include "game/flow/GamePages.h"
#include "kit/ui/PageManager.h"

namespace flowtest {

class GameFlowFixture : public fwtest::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        BrineFramework::FrameworkComponents::Register();
        GameComponents::Register();
        eng::InstallRendering();
        const std::filesystem::path shipped = std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets";
        eng::Paths::SetAssetsRoot(shipped);
        eng::Assets::Reset();
        eng::SceneManager::SetSceneSource(eng::SceneFiles::Source(shipped));
        flow::GameController::ResetStatics();
    }
    void TearDown() override {
        eng::SceneManager::Reset();
        eng::Tweens::Main().Reset();
        flow::GameController::ResetStatics();
        app::GameData::Clear();
        app::GameData::SetBFromStartScene(false);
        board::LevelController::LevelGenFunc.reset();
        board::LevelController::isBusy = false;
        board::LevelController::isLevelLoaded = false;
        board::RaycastController::isActive = true;
        ModuleFixture::TearDown();
        BrineFramework::LocalizationStore::Reset();
    }

    /// The game scene loaded; the full game first loads the tables and modules and sets the player's level number.
    void Boot(bool fullGame, int levelNum = 0) {
        if (fullGame) {
            StartFramework();
            ASSERT_TRUE(app::ConfigHelper::Initialize().ok());
            ASSERT_TRUE(app::GameData::RegisterData().ok());
            app::GameData::SetBFromStartScene(true);
            app::GPUserDataManager::Instance()->SetLevelNum(levelNum);
        }
        std::string error;
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("GameScene", &error)) << error;
        Step();
    }
    /// The module host the first scene brings, started and stepped until its settings are in.
    void StartFramework() {
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(flow::GameController::DEV_HOST_PATH);
        ASSERT_TRUE(json.ok()) << json.error();
        eng::Node* host = BrineFramework::ViewAsset(json.value()).Instantiate(nullptr);
        ASSERT_NE(host, nullptr);
        host->GetComponent<BrineFramework::GameModule>()->Initialize().Forget();
        for (int i = 0; i < 100 && !SettingsLoaded(); ++i) {
            Step();
        }
        ASSERT_TRUE(SettingsLoaded());
    }
    static bool SettingsLoaded() {
        const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
        return setting != nullptr && setting->GetGameSettings() != nullptr;
    }
    /// Steps until the loaded level takes taps; false when it never does.
    bool WaitPlayable(int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (Shown<flow::UIMainMenu>()) {
                flow::GameController::LoadNextLevel(nullptr); // the menu's play button
            }
            if (flow::GameController::isGameActive && board::LevelController::IsLevelLoaded() && !board::LevelController::IsBusy() &&
                board::RaycastController::isActive) {
                return true;
            }
            Step();
        }
        return false;
    }
    /// The error lines logged so far, one a line.
    [[nodiscard]] std::string Errors() const {
        std::string text;
        for (const auto& [level, line] : m_log.Lines()) {
            if (level == eng::LogLevel::Error) {
                text += line + "\n";
            }
        }
        return text;
    }
    static void Win() { board::LevelController::OnMatchCompleted(true); }
    static void Lose() { board::LevelController::OnSlotsFilled(); }
    template <class Page> static bool Shown() { return kit::PageManager::IsPageDisplayed<Page>(); }
};

/// The debug tools open only in the full game with debug mode on.
struct DebugToolCase {
    const char* name;
    bool fullGame, gmMode, opens;
};
inline constexpr DebugToolCase DEBUG_TOOL_CASES[] = {{"full game, debug mode", true, true, true},
                                                     {"debug mode off", true, false, false},
                                                     {"development run", false, true, false}};

/// Sets the run kind and the debug mode a case names.
inline void ApplyDebugToolCase(const DebugToolCase& c) {
    app::GameData::SetBFromStartScene(c.fullGame);
    BrineFramework::GameModule::Setting()->SetGmMode(c.gmMode);
}

} // namespace flowtest
