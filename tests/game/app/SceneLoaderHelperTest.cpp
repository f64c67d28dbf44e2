// Scene switching with and without the loading panel, the completion's order and the way back.
#include "game/app/SceneLoaderHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/BootFixture.h"
#include "game/app/LoadingUI.h"

using app::GameSceneName;
using app::ISceneEnter;
using app::LoadingUI;
using app::SceneLoaderHelper;

namespace {

// Switches scenes in a booted game and checks what the loader leaves behind: the running scene's
// name, the back list, the loading panel and the log. The running name changes within the call
// itself, while the load, the completion and the entry hook come in later frames, so the tests
// start a switch, step, and then look.
class SceneLoaderHelperTest : public boottest::BootFixture {};

} // namespace

TEST_F(SceneLoaderHelperTest, ASwitchUnderTheLoadingPanelDropsThePanelBeforeTheCompletionRuns) {
    struct Case {
        bool needLoading;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.needLoading);
        std::vector<std::string> seen;
        // Without this, the second case would still find the progress line logged by the first.
        m_log.Clear();
        SceneLoaderHelper::OpenSceneNew(
            GameSceneName::GameScene,
            [&] {
                seen.push_back(UI().ExistPanel<LoadingUI>() ? "completed under the panel" : "completed");
                seen.push_back(InGameScene() ? "in the new scene" : "in the old scene");
            },
            false, c.needLoading);
        EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::GameScene);
        // The limit of 20 frames turns a completion that never comes into a failed comparison
        // instead of a hang.
        for (int i = 0; i < 20 && seen.empty(); ++i) {
            Step();
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"completed", "in the new scene"}));
        EXPECT_EQ(m_log.Contains("Load the game scene without cell data... 0.00%"), c.needLoading)
            << "the panel heard the load's progress";
        EXPECT_FALSE(UI().ExistPanel<LoadingUI>());
        EXPECT_TRUE(SceneLoaderHelper::SceneNameList().empty()) << "no back entry was asked for";
    }
}

TEST_F(SceneLoaderHelperTest, AMissingSceneIsLoggedAndLeavesNoLoadingPanelBehind) {
    bool completed = false;
    // With nothing in the back list the loader falls back to HomeScene. That scene does not load
    // here, so the completion must stay uncalled.
    SceneLoaderHelper::BackScene([&] { completed = true; }, true);
    EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::HomeScene) << "an empty list goes home";
    Step(10);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(UI().ExistPanel<LoadingUI>());
    EXPECT_TRUE(m_log.Contains("HomeScene"));
}

TEST_F(SceneLoaderHelperTest, ABackEntryIsRememberedAndTheEntryHookRunsAfterTheLoad) {
    struct Enter : ISceneEnter {
        int calls = 0;
        void OnInit() override { ++calls; }
    };
    auto enter = std::make_shared<Enter>();
    SceneLoaderHelper::SetSceneEnter(GameSceneName::GameScene, enter);
    // The true asks for a back entry and the false leaves out the loading panel.
    SceneLoaderHelper::OpenScene(GameSceneName::GameScene, {}, true, false);
    Step(5);
    EXPECT_EQ(enter->calls, 1);
    EXPECT_EQ(SceneLoaderHelper::SceneNameList(), std::vector<GameSceneName>{GameSceneName::GameScene});
}
