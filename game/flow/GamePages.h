// The game scene's pages, each in files of its own (main menu, in-level, level-complete, level-failed), gathered here
// with their registration.
#pragma once

#include <string>

#include "game/flow/FlowPage.h"
#include "game/flow/UIComplete.h"
#include "game/flow/UIGame.h"
#include "game/flow/UIGameOver.h"
#include "game/flow/UIMainMenu.h"

namespace flow {

namespace GamePages {
/// Registers the page component types.
void Register();
/// "Level <n>" in the current language, n the 1-based number of a level index.
[[nodiscard]] std::string LevelTitle(int levelIndex);
} // namespace GamePages

} // namespace flow
