/*
 * Checks how scene files are found below an assets folder and turned into documents. Most cases
 * write their own files into a temporary folder, and one reads a scene from the source tree.
 * Loading is tried through the scene manager with a file source installed, while error texts are
 * checked on the reader directly.
 */
#include "engine/app/SceneFiles.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/app/TempFolder.h"

namespace {

class SceneFilesTest : public engtest::EngineFixture {};

} // namespace

TEST_F(SceneFilesTest, ReadsScenesFromTheAssetsFolder) {
    engtest::TempFolder tmp;
    tmp.Write("GameRes/Scenes/Login.json", R"({"name":"Login","nodes":[{"name":"Root"}]})");
    // The source must be set before the load, since the temporary folder acts as the assets root
    // for this test.
    eng::SceneManager::SetSceneSource(eng::SceneFiles::Source(tmp.path()));
    std::string error;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Login", &error)) << error;
    EXPECT_NE(eng::SceneManager::FindRoot("Root"), nullptr);
}

TEST_F(SceneFilesTest, ErrorsNameTheAssetPath) {
    engtest::TempFolder tmp;
    tmp.Write("GameRes/Scenes/Bad.json", "{ nope");
    // This file sits exactly where GameRes/Scenes/../../secret.json leads, so the refusal has to
    // come from the name and not from a missing file.
    tmp.Write("secret.json", R"({"name":"x"})");
    struct Case {
        const char* scene;
        const char* expected;
    };
    const Case cases[] = {{"Missing", "Assets/GameRes/Scenes/Missing.json: no such scene file"},
                          {"Bad", "Assets/GameRes/Scenes/Bad.json: not valid JSON"},
                          {"../../secret", "'../../secret' is not a scene name"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        eng::SceneDocument doc;
        std::string error;
        EXPECT_FALSE(eng::SceneFiles::Read(tmp.path(), c.scene, doc, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SceneFilesTest, ShippedStartSceneLoads) {
    // The environment variable, when set, wins over the path compiled in.
    const char* source = std::getenv("MAHJONG_SOURCE_DIR");
    if (source == nullptr) {
        source = MAHJONG_SOURCE_DIR;
    }
    // Its components are the framework's; the framework's tests build the whole scene.
    eng::SceneDocument doc;
    std::string error;
    ASSERT_TRUE(eng::SceneFiles::Read(std::filesystem::path(source) / "assets", "StartScene", doc, error)) << error;
    EXPECT_EQ(doc.json.value("name", std::string()), "StartScene");
    EXPECT_TRUE(doc.json.contains("nodes"));
}
