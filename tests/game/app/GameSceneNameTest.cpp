// Scene names and their asset paths.
#include "game/app/GameSceneName.h"

#include <gtest/gtest.h>

using app::GameSceneName;

// Walks one table of scenes and checks both the number behind each enum value and the asset path
// built from it.
TEST(GameSceneName, AssetPathIsTheScenesFolderPlusTheName) {
    struct Case {
        GameSceneName scene;
        // Pinned separately from the path, so reordering the enum fails here even when every path
        // is still right.
        int value;
        const char* path;
    };
    const Case cases[] = {
        {GameSceneName::StartScene, 0, "Assets/GameRes/Scenes/StartScene"},
        {GameSceneName::LoginScene, 1, "Assets/GameRes/Scenes/LoginScene"},
        {GameSceneName::HomeScene, 2, "Assets/GameRes/Scenes/HomeScene"},
        {GameSceneName::FightScene, 3, "Assets/GameRes/Scenes/FightScene"},
        {GameSceneName::GameScene, 4, "Assets/GameRes/Scenes/GameScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(static_cast<int>(c.scene), c.value);
        // The call needs no namespace prefix: argument-dependent lookup finds the function through
        // the namespace of the enum.
        EXPECT_EQ(SceneAssetPath(c.scene), c.path);
    }
}
