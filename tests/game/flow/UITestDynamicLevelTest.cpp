// The test overlay: shown only in the full game in debug mode, the streak labels, and reloads of the level with a
// difficulty text of its configuration row.
#include "game/flow/GMLevelChooseUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/app/ConfigHelper.h"
#include "game/app/GPUserData.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/config/Tables.h"
#include "game/board/LevelGenFunc.h"
#include "game/flow/GameFlowFixture.h"

using flow::UITestDynamicLevel;

using board::LevelController;

using app::ConfigHelper;
using app::GPUserDataManager;
using app::GameData;
using app::RecoverLevelData;

namespace {

class UITestDynamicLevelTest : public flowtest::GameFlowFixture {
protected:
    static UITestDynamicLevel* AddOverlay() {
        eng::Node* node = eng::Node::Create("TestOverlay");
        node->SetActive(false);
        auto* overlay = node->AddComponent<UITestDynamicLevel>();
        overlay->winLb = eng::Node::Create("Win", node)->AddComponent<eng::Text>();
        overlay->failLb = eng::Node::Create("Fail", node)->AddComponent<eng::Text>();
        node->SetActive(true);
        Step();
        return overlay;
    }
    static const cfg::Game::GameLevelConfig& Row(int index) {
        return ConfigHelper::Tables()->TbGameLeveConfig().Get(index + 1);
    }
    static std::string UsedText() { return LevelController::LevelGenFunc->GetDynamicCfgStr(); }
};

} // namespace

TEST_F(UITestDynamicLevelTest, TheOverlayShowsOnlyInTheFullGameInDebugMode) {
    Boot(true, 3);
    for (const flowtest::DebugToolCase& c : flowtest::DEBUG_TOOL_CASES) {
        SCOPED_TRACE(c.name);
        flowtest::ApplyDebugToolCase(c);
        UITestDynamicLevel* overlay = AddOverlay();
        EXPECT_EQ(overlay->node()->activeSelf(), c.opens);
        eng::Destroy(overlay->node());
        Step();
        EXPECT_FALSE(GameData::BFromStartScene()) << "its end clears the full-game flag";
    }
}

TEST_F(UITestDynamicLevelTest, TheLabelsFollowTheStreaks) {
    Boot(true, 3);
    BrineFramework::GameModule::Setting()->SetGmMode(true);
    UITestDynamicLevel* overlay = AddOverlay();
    GPUserDataManager::GPUserData().SetContinusWinCnt(4);
    GPUserDataManager::Instance()->AddCoin(1); // any change refreshes the labels
    EXPECT_EQ(overlay->winLb.Get()->text(), "WIN:4");
    EXPECT_EQ(overlay->failLb.Get()->text(),
              "Fail:" + std::to_string(GPUserDataManager::GPUserData().continusFailCnt()));
}

TEST_F(UITestDynamicLevelTest, TheReloadButtonsEnterTheLevelWithTheirDifficultyText) {
    Boot(true, 12); // a level whose row has every difficulty text
    BrineFramework::GameModule::Setting()->SetGmMode(true);
    ASSERT_TRUE(WaitPlayable());
    const int index = LevelController::LoadedLevelIndex;
    UITestDynamicLevel* overlay = AddOverlay();
    struct Case {
        const char* name;
        void (*click)(UITestDynamicLevel&);
        std::string text;
        bool snapshot; ///< a snapshot of this level exists before the click
    };
    // Only the win reloads force a fresh start; the others resume a snapshot of the level when there is one.
    const Case cases[] = {
        {"fail 2", [](UITestDynamicLevel& o) { o.OnBtnFailClick(2); }, Row(index).Fail2(), false},
        {"win 2", [](UITestDynamicLevel& o) { o.OnBtnWinClick(2); }, Row(index).Win2(), true},
        {"default", [](UITestDynamicLevel& o) { o.OnDefaultClick(); }, Row(index).DefaultCfg(), false},
        {"win 3 over a snapshot", [](UITestDynamicLevel& o) { o.OnBtnWinClick(3); }, Row(index).Win3(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.empty()) << "the shipped row has this text";
        if (!c.snapshot) {
            (void)RecoverLevelData::DrainWriter(); // a clear during a background write is another matter
            RecoverLevelData::ClearCurrentLevelData();
        }
        c.click(*overlay);
        ASSERT_TRUE(WaitPlayable());
        EXPECT_EQ(LevelController::LoadedLevelIndex, index);
        EXPECT_EQ(UsedText(), c.text);
    }
}
