// The game scene's pages: the main menu, the in-level page, the level-complete and level-failed pages.
#pragma once

#include <string>

#include "game/flow/FlowPage.h"
#include "game/flow/UIGame.h"

/// The main menu: the next level's number and a play button that enters it.
class UIMainMenu : public FlowPage {
public:
    static constexpr const char* PLAY_BUTTON = "Frame/PlayBtn";
    void Init() override;
    void PlayShowAnimation() override;
    /// The back key is taken; the quit prompt comes with the system prompts.
    [[nodiscard]] bool OnEscButtonPressed() override { return true; }
};

/// The level-complete page: the next button moves on to the next level.
class UIComplete : public FlowPage {
public:
    static constexpr const char* NEXT_BUTTON = "Frame/NextBtn";
    void Init() override;
    void PlayShowAnimation() override;
    void OnNext();
};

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
