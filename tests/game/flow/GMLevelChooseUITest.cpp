// The debug panel in the shipped game scene: when it opens, the level jump with its limits, the grants, the
// A/B buttons and the data wipe.
#include "game/flow/GMLevelChooseUI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIModule.h"
#include "game/app/GPUserData.h"
#include "game/app/GameUtility.h"
#include "game/board/LevelDatabase.h"
#include "game/flow/GameFlowFixture.h"

using flow::DevPanelEnabler;
using flow::GMLevelChooseUI;

using board::LevelController;

using app::GPUserDataManager;
using app::GameData;
using app::GameUtility;

namespace {

// Works the debug panel in the running game scene, booted at level number 3 with debug mode
// switched on. Tests get the panel from TryOpen, press its buttons by name through Click, and then
// read the results from the player data, the settings and the loaded level. Click also steps one
// frame, after which Panel, a fresh lookup in the UI module, tells whether the panel is still
// open. The player record is shared within a test, so cases that run in a loop put the level
// number back first.
class GMLevelChooseUITest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        Boot(true, 3);
        BrineFramework::GameModule::Setting()->SetGmMode(true);
    }
    static std::shared_ptr<GMLevelChooseUI> Panel() {
        return BrineFramework::GameModule::UI()->GetPanel<GMLevelChooseUI>();
    }
    static GPUserDataManager& Data() { return *GPUserDataManager::Instance(); }
    static void Click(const std::shared_ptr<GMLevelChooseUI>& panel, std::string_view button) {
        // A missing button ends only this helper; the calling test goes on and fails again at its
        // own checks.
        ASSERT_NE(panel->Button(button), nullptr) << button;
        panel->Button(button)->Press();
        Step();
    }
};

} // namespace

TEST_F(GMLevelChooseUITest, OpensOnlyInTheFullGameWithDebugModeOn) {
    for (const flowtest::DebugToolCase& c : flowtest::DEBUG_TOOL_CASES) {
        SCOPED_TRACE(c.name);
        flowtest::ApplyDebugToolCase(c);
        // The returned pointer and the module's own lookup have to agree. The panel is destroyed
        // after each case, or one left open would satisfy the lookup in a case that must not open
        // it.
        EXPECT_EQ(GMLevelChooseUI::TryOpen() != nullptr, c.opens);
        EXPECT_EQ(Panel() != nullptr, c.opens);
        (void)BrineFramework::GameModule::UI()->DestroyPanel<GMLevelChooseUI>();
    }
}

TEST_F(GMLevelChooseUITest, OpeningShowsTheDeviceHashAndGroupAndTurnsTheLevelJumpOn) {
    // The flag has to be off beforehand, otherwise finding it on at the end would say nothing
    // about the opening.
    ASSERT_FALSE(BrineFramework::GameModule::Setting()->BGMJumpLevel());
    auto panel = GMLevelChooseUI::TryOpen();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UidInfo()->text(), std::to_string(GameUtility::GetDeviceIdHashCode()));
    EXPECT_EQ(panel->AbInfo()->text(), "A");
    // Green marks the active group and white the other one, matching the A in the group text.
    EXPECT_EQ(panel->Button("buttonA")->node()->GetComponent<eng::Image>()->color(), eng::Color(0, 1, 0, 1));
    EXPECT_EQ(panel->Button("buttonB")->node()->GetComponent<eng::Image>()->color(), eng::Color::White());
    EXPECT_TRUE(BrineFramework::GameModule::Setting()->BGMJumpLevel());
}

TEST_F(GMLevelChooseUITest, TheJumpEntersTheTypedLevelWithinTheDatabase) {
    // The limit is read from the database, so the cases stay right when levels are added or
    // removed.
    const int count = board::LevelDatabase::Load().value()->AmountOfLevels();
    struct Case {
        std::string typed;
        int index; ///< -1: no jump
    };
    // Typed numbers count from 1 and indexes from 0, so 12 enters index 11. Numbers above the last
    // level are clamped to count - 1, while zero, negatives and words cause no jump at all.
    const Case cases[] = {{"12", 11},
                          {"1", 0},
                          {"0", -1},
                          {"-4", -1},
                          {"twelve", -1},
                          {"999999", count - 1},
                          {std::to_string(count), count - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // An earlier case may have moved the number, and the cases without a jump expect to find 3
        // again.
        Data().SetLevelNum(3);
        auto panel = GMLevelChooseUI::TryOpen();
        ASSERT_NE(panel, nullptr);
        // The loaded level depends on the cases already run, so it is noted here instead of being
        // compared with a constant.
        const int loadedBefore = LevelController::LoadedLevelIndex;
        panel->InputField()->SetText(c.typed);
        Click(panel, "sureBtn");
        EXPECT_EQ(Panel(), nullptr) << "the jump closes the panel";
        if (c.index < 0) {
            EXPECT_EQ(Data().GetLevelNum(), 3);
            EXPECT_EQ(LevelController::LoadedLevelIndex, loadedBefore);
        } else {
            EXPECT_EQ(Data().GetLevelNum(), c.index);
            // The stored level number changes with the click, but the loaded index is compared
            // only once the new level is playable.
            ASSERT_TRUE(WaitPlayable());
            EXPECT_EQ(LevelController::LoadedLevelIndex, c.index);
        }
    }
}

TEST_F(GMLevelChooseUITest, TheGrantAndGroupButtonsKeepThePanelOpen) {
    auto panel = GMLevelChooseUI::TryOpen();
    ASSERT_NE(panel, nullptr);
    // The starting amounts are noted so that the checks measure what the buttons add, whatever the
    // record began with.
    const int coins = Data().GetCoin();
    const int hints = Data().GetHintItemCount();
    const int shuffles = Data().GetShuffleItemCount();
    const int undos = Data().GetUndoItemCount();
    Click(panel, "addItemsBtn");
    Click(panel, "addCoinBtn");
    EXPECT_EQ(Data().GetHintItemCount(), hints + GMLevelChooseUI::ADD_ITEM_COUNT);
    EXPECT_EQ(Data().GetShuffleItemCount(), shuffles + GMLevelChooseUI::ADD_ITEM_COUNT);
    EXPECT_EQ(Data().GetUndoItemCount(), undos + GMLevelChooseUI::ADD_ITEM_COUNT);
    EXPECT_EQ(Data().GetCoin(), coins + GMLevelChooseUI::ADD_COIN_COUNT);
    // B goes first so that the 0 expected after A has to replace a 1 and cannot be a leftover.
    Click(panel, "buttonB");
    EXPECT_EQ(GPUserDataManager::GPUserData().forceSetABState(), 1);
    Click(panel, "buttonA");
    EXPECT_EQ(GPUserDataManager::GPUserData().forceSetABState(), 0);
    EXPECT_NE(Panel(), nullptr);
    Click(panel, "closeButton");
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(GMLevelChooseUITest, TheWipeDeletesEveryPreferenceAndTheSaveAndRestoresTheDefaultRecord) {
    Data().AddCoin(777);
    Data().SetLevelNum(40);
    eng::PlayerPrefs::SetString("SomeKey", "kept?");
    Data().SaveData(true);
    // The save must really be on disk before the wipe; without it there would be nothing to
    // delete.
    ASSERT_TRUE(std::filesystem::exists(GPUserDataManager::GetSaveFilePath()));
    // The expected amount comes from a newly built record, so the test follows the default if that
    // changes.
    const int defaultCoins = app::GPUserData().coin();

    auto panel = GMLevelChooseUI::TryOpen();
    ASSERT_NE(panel, nullptr);
    Click(panel, "deleteBtn");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("SomeKey"));
    EXPECT_EQ(Data().GetLevelNum(), 0);
    EXPECT_EQ(Data().GetCoin(), defaultCoins);
    EXPECT_NE(Panel(), nullptr) << "the panel stays open";
}

TEST(DevPanelEnabler, NeverDisplaysAndHidesTheRegisteredPanel) {
    auto node = eng::Node::CreateDetached("DevPanel");
    EXPECT_FALSE(DevPanelEnabler::IsDevPanelDisplayed());
    DevPanelEnabler::RegisterPanel(node.get());
    // Registering alone makes the node retrievable and inactive; no separate call hides it.
    EXPECT_EQ(DevPanelEnabler::Panel(), node.get());
    EXPECT_FALSE(node->activeSelf());
    EXPECT_FALSE(DevPanelEnabler::IsDevPanelDisplayed());
}
