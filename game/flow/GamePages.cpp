// The game scene's pages.
#include "game/flow/GamePages.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIBehavior.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UILevelNumberText.h"

namespace flow {

namespace GamePages {

// UIComplete and UIGameOver are registered by name right here, while the other types go through
// their own Register.
void Register() {
    UIMainMenu::Register();
    UIGame::Register();
    UILevelNumberText::Register();
    PUController::Register();
    PUUIController::Register();
    PUUIBehavior::Register();
    PUCustomUIBehavior::Register();
    eng::RegisterComponent<UIComplete>("UIComplete");
    eng::RegisterComponent<UIGameOver>("UIGameOver");
}

// Indexes count from 0 and titles from 1, so index 4 ends in "5". The word is looked up on each
// call.
std::string LevelTitle(int levelIndex) {
    return BrineFramework::LocalizeMgr::GetString("Level") + " " + std::to_string(levelIndex + 1);
}

} // namespace GamePages

} // namespace flow
