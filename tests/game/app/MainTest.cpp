// The launch from the shipped first scene: the logo, the 0.5 s wait on game time, the framework, then the login
// scene with its start-up steps and the login screen.
#include "game/app/Main.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/app/GameApp.h"
#include "game/app/LoginUI.h"
#include "game/app/SceneLoaderHelper.h"
#include "game/flow/GameFlowFixture.h"
#include "game/meta/UIPrivacyDlg.h"

using board::LevelController;
using meta::UIPrivacyDlg;

using app::GameApp;
using app::GameSceneName;
using app::LoginUI;
using app::SceneLoaderHelper;

namespace {

// Plays a launch from StartScene by stepping frames, first up to the login screen and then,
// through the consent dialog, into level 0. Progress is read from the log, the scene nodes and the
// panels that exist. Time scale, GameApp and the scene loader keep static state, so TearDown
// resets them before the base fixture takes the rest down.
class MainTest : public flowtest::GameFlowFixture {
protected:
    void TearDown() override {
        eng::Time::SetTimeScale(1.0f);
        GameApp::Reset();
        SceneLoaderHelper::Reset();
        GameFlowFixture::TearDown();
    }
    void LoadFirstScene() {
        std::string error;
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("StartScene", &error)) << error;
    }
};

} // namespace

TEST_F(MainTest, TheFirstSceneShowsTheLogoWaitsHalfASecondOfGameTimeAndEndsOnTheLoginScreen) {
    LoadFirstScene();
    eng::Time::SetTimeScale(0.5f);
    Step();
    ASSERT_NE(eng::SceneManager::FindNode("Splash/Logo"), nullptr);
    EXPECT_TRUE(eng::SceneManager::FindNode("Splash/Logo")->activeSelf());
    // 0.9 s at half speed is 0.45 s of game time, short of 0.5 s. The next 0.2 s bring it to 0.55
    // s, past the wait.
    StepTime(0.9);
    EXPECT_FALSE(m_log.Contains("InitializeAsync1")) << "0.5 s of game time is 1 s at half speed";
    StepTime(0.2);
    EXPECT_TRUE(m_log.Contains("InitializeAsync1"));
    eng::Time::SetTimeScale(1.0f);
    // UI() is null until the framework is up, so it is tested before the panel lookup. The 60
    // frames bound the wait, and the checks below then report what did not appear.
    for (int i = 0; i < 60 && !(BrineFramework::GameModule::UI() != nullptr &&
                                BrineFramework::GameModule::UI()->ExistPanel<LoginUI>());
         ++i) {
        Step();
    }
    EXPECT_TRUE(m_log.Contains("InitializeAsync4"));
    EXPECT_EQ(eng::SceneManager::FindNode("Splash"), nullptr) << "the first scene went with the load";
    EXPECT_NE(eng::SceneManager::FindNode("LoginScene"), nullptr);
    EXPECT_EQ(GameApp::LastStep(), 9);
    ASSERT_TRUE(BrineFramework::GameModule::UI()->ExistPanel<LoginUI>());
    StepTime(0.3);
    EXPECT_NE(UIPrivacyDlg::Instance(), nullptr) << "a new player is asked for consent";
    EXPECT_EQ(Errors(), "");
}

TEST_F(MainTest, AcceptingTheConsentLeadsIntoTheGameSceneAndLevelZero) {
    LoadFirstScene();
    // Stops at the frame the dialog appears; after 200 frames without one the assertion fails.
    for (int i = 0; i < 200 && UIPrivacyDlg::Instance() == nullptr; ++i) {
        Step();
    }
    ASSERT_NE(UIPrivacyDlg::Instance(), nullptr);
    UIPrivacyDlg::Instance()->OnAgree();
    StepTime(4.5);
    EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::GameScene);
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(LevelController::LoadedLevelIndex, 0);
    EXPECT_FALSE(BrineFramework::GameModule::UI()->ExistPanel<LoginUI>());
    EXPECT_EQ(Errors(), "");
}
