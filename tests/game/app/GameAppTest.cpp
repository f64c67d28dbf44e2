// The start-up steps: one frame apart, ending with the login screen; a failing step stops the rest and is logged.
#include "game/app/GameApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/app/AssetsLocator.h"
#include "framework/ui/UIModule.h"
#include "game/app/BootFixture.h"
#include "game/app/LoginUI.h"
#include "game/flow/GMDlg.h"
#include "game/app/MainBehaviour.h"
#include "game/app/data/GameData.h"

using flow::GMDlg;

using app::GameApp;
using app::GameData;
using app::LoginUI;
using app::MainBehaviour;

namespace {

// Drives the start-up sequence frame by frame on top of the boot fixture and reads its progress
// from GameApp::LastStep. Whether the configuration tables were copied before Entrance decides the
// outcome: with them the sequence reaches step 9, without them it stays at 3. The debug view test
// needs only its prefab and calls InitGMView directly, without running the sequence.
class GameAppTest : public boottest::BootFixture {
protected:
    void CopyConfigs() {
        std::string error;
        const auto shipped =
            eng::AssetsLocator::Find(eng::AssetsLocator::DefaultStarts(), std::getenv("MAHJONG_ASSETS"), error);
        // A failed assertion here returns from this helper only; the calling test carries on
        // without the tables.
        ASSERT_TRUE(shipped.has_value()) << error;
        // The listing is not recursive, so only entries directly inside Configs are copied, each
        // under its own file name.
        for (const auto& entry : std::filesystem::directory_iterator(*shipped / "GameRes" / "Configs")) {
            CopyShipped("Configs/" + entry.path().filename().string());
        }
    }
    /// LastStep after each frame, until it stays put for a few frames.
    static std::vector<int> StepsPerFrame(int frames) {
        // Exactly the given number of frames is run, and element i holds the step reached after
        // frame i + 1.
        std::vector<int> steps;
        for (int i = 0; i < frames; ++i) {
            Step();
            steps.push_back(GameApp::LastStep());
        }
        return steps;
    }
};

} // namespace

TEST_F(GameAppTest, TheNineStepsRunInConsecutiveFramesAndEndWithTheLoginScreen) {
    CopyConfigs();
    GameApp::Entrance();
    EXPECT_EQ(GameApp::LastStep(), 0) << "the first step waits a frame";
    // Nine frames take the nine steps, one each; the two extra frames show that the value stays at
    // 9 once the sequence is over.
    EXPECT_EQ(StepsPerFrame(11), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
    EXPECT_TRUE(GameData::BFromStartScene());
    EXPECT_NE(GameData::Player(), nullptr);
    EXPECT_TRUE(UI().ExistPanel<LoginUI>());
    EXPECT_FALSE(m_log.Contains("GameApp:")) << "no step failed";
}

TEST_F(GameAppTest, AFailingStepStopsTheStepsAfterItAndIsLogged) {
    GameApp::Entrance(); // no configuration tables in this assets folder
    // Twelve frames would be enough for all nine steps, so a last value of 3 means the sequence
    // stopped rather than ran late.
    EXPECT_EQ(StepsPerFrame(12).back(), 3);
    EXPECT_FALSE(GameData::BFromStartScene()) << "the data modules never registered";
    EXPECT_FALSE(UI().ExistPanel<LoginUI>());
    EXPECT_TRUE(m_log.Contains("the configuration tables"));
}

TEST_F(GameAppTest, TheEntranceMakesSureTheHubExistsAndItsPauseListenerDoesNothing) {
    CopyConfigs();
    GameApp::Entrance();
    ASSERT_NE(MainBehaviour::Instance(), nullptr);
    // The pause goes on and off before the first step has had its frame, so a listener that
    // disturbed the sequence would keep it from reaching 9 below.
    engine().SetPaused(true);
    engine().SetPaused(false);
    Step(12);
    EXPECT_EQ(GameApp::LastStep(), 9);
}

TEST_F(GameAppTest, TheDebugViewOpensOnTheGmLayerOutsideThePanelTableAndASecondCallReplacesIt) {
    CopyShipped("Prefabs/GM/GMDlg.json");
    // The test keeps its own shared pointer, so the first view can still be asked whether it is
    // destroyed after the second call replaces it.
    const std::shared_ptr<GMDlg> first = GameApp::InitGMView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Layer(), BrineFramework::PanelLayer::GM);
    EXPECT_EQ(first->panelId(), "gmDlg");
    // The layer value alone would not prove where the view hangs, so its parent node is compared
    // with the node of the GM layer.
    EXPECT_EQ(first->viewNode()->parent(), UI().GetLayerRect(BrineFramework::PanelLayer::GM)->node());
    EXPECT_EQ(UI().GetPanel("gmDlg"), nullptr) << "the panel table does not hold it";
    // Read before the second call, because that call destroys this view.
    const int order = first->sortingOrder();

    const std::shared_ptr<GMDlg> second = GameApp::InitGMView();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(second->sortingOrder(), order) << "it takes the place of the one it replaced";
    EXPECT_FALSE(second->IsDestroyed());
}
