// The scenes the scene loader opens, and where each scene's asset lives.
#pragma once

#include <string>
#include <string_view>

namespace app {

enum class GameSceneName : int {
    StartScene = 0, ///< not loaded by the game's code
    LoginScene = 1,
    HomeScene = 2,  ///< where going back ends when no scene history is left
    FightScene = 3, ///< not used
    GameScene = 4,
};

/// The member's name, e.g. "GameScene"; empty for a value that names no member.
[[nodiscard]] std::string_view ToString(GameSceneName scene);

/// "Assets/GameRes/Scenes/" + the member's name (the scene extension is the asset store's).
[[nodiscard]] std::string SceneAssetPath(GameSceneName scene);

} // namespace app
