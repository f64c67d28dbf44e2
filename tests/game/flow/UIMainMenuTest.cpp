// The main menu page in the shipped game scene: side buttons, the delayed requests, the door and the level loop.
#include "game/flow/UIMainMenu.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "framework/ui/UIModule.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/UIMainMenuSkeleton.h"

namespace {

class UIMainMenuTest : public flowtest::GameFlowFixture {
protected:
    UIMainMenu* Menu() { return kit::PageManager::GetPage<UIMainMenu>(); }
};

TEST_F(UIMainMenuTest, APlayerWithProgressSeesTheMenuWithItsView) {
    Boot(true, 8);
    StepTime(1.0);
    ASSERT_TRUE(Shown<UIMainMenu>());
    UIMainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->view(), nullptr);
    EXPECT_NE(menu->FindButton(UIMainMenu::PLAY_BUTTON), nullptr);
    EXPECT_EQ(Errors(), "");
}

} // namespace
