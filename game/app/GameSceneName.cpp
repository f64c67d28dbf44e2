/*
 * Turns scene values into their names and builds the asset paths from those names.
 */
#include "game/app/GameSceneName.h"

namespace app {

std::string_view ToString(GameSceneName scene) {
    switch (scene) {
    case GameSceneName::StartScene:
        return "StartScene";
    case GameSceneName::LoginScene:
        return "LoginScene";
    case GameSceneName::HomeScene:
        return "HomeScene";
    case GameSceneName::FightScene:
        return "FightScene";
    case GameSceneName::GameScene:
        return "GameScene";
    }
    // Reached only by a number cast to the enum that matches no member; SceneAssetPath then
    // answers the bare folder prefix.
    return {};
}

std::string SceneAssetPath(GameSceneName scene) {
    return "Assets/GameRes/Scenes/" + std::string(ToString(scene));
}

} // namespace app
