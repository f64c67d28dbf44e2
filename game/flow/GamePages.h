// The game scene's pages: the level-failed page here; the main menu, the in-level and level-complete pages have files
// of their own.
#pragma once

#include <string>

#include "game/flow/FlowPage.h"
#include "game/flow/UIComplete.h"
#include "game/flow/UIGame.h"
#include "game/flow/UIMainMenu.h"

/// The level-failed page: the replay button plays the level again.
class UIGameOver : public FlowPage {
public:
    static constexpr const char* REPLAY_BUTTON = "Frame/ReplayBtn";
    static constexpr int REPLAY_BA_STATE = 9; ///< the analytics load status of a replay by the button
    void Init() override;
    void PlayShowAnimation() override;
    void OnReplay();
};

namespace GamePages {
/// Registers the page component types.
void Register();
/// "Level <n>" in the current language, n the 1-based number of a level index.
[[nodiscard]] std::string LevelTitle(int levelIndex);
} // namespace GamePages
