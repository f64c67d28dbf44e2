/*
 * Loads two scenes through the scene manager, draws each into an offscreen target and compares
 * colours, texture lifetimes and upload counts across the switch. Scene documents live in a map
 * that the installed scene source reads by name, so a load needs no scene file, while the pictures
 * are real files that can be moved away. The scene renderer draws whatever scene is current, and
 * weak pointers taken beforehand show which textures outlived the load.
 */
#include "engine/render/sdl/RenderSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/OffscreenTarget.h"

namespace engtest {
namespace {

using Json = nlohmann::ordered_json;
using eng::Color32;

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

/// Two scenes of world sprites that share one picture, drawn 1:1 (100 px per unit) into a 200 x 100 target.
class RenderSetupTest : public EngineFixture {
protected:
    void SetUp() override {
        // The order matters: the engine fixture comes first, then rendering, and the pictures and
        // scene documents exist before the source that serves them can be asked.
        EngineFixture::SetUp();
        eng::InstallRendering();
        eng::Log::SetConsole(false);
        m_assets.WriteSolid("Sprites/first.png", 20, 20, RED);
        m_assets.WriteSolid("Sprites/shared.png", 20, 20, GREEN);
        m_assets.WriteSolid("Sprites/second.png", 20, 20, BLUE);
        m_scenes["First"] = Scene("First", {{"first", -0.5f}, {"shared", 0.5f}});
        m_scenes["Second"] = Scene("Second", {{"shared", 0.5f}, {"second", -0.5f}});
        // The source captures this and reads m_scenes, so it can be used just as long as the
        // fixture lives. An unknown name leaves out untouched, fills error and returns false.
        eng::SceneManager::SetSceneSource([this](std::string_view name, eng::SceneDocument& out, std::string& error) {
            const auto it = m_scenes.find(std::string(name));
            if (it == m_scenes.end()) {
                error = "no scene " + std::string(name);
                return false;
            }
            out = {"Scenes/" + it->first + ".json", it->second};
            return true;
        });
        std::string error;
        m_target = eng::OffscreenTarget::Create(200, 100, error);
        ASSERT_NE(m_target, nullptr) << error;
        eng::WorldView view;
        // Half the view height is 0.5 units, so the 100-pixel target shows one unit from top to
        // bottom and two across. A sprite at x -0.5 is centred on pixel 50 and one at 0.5 on pixel
        // 150.
        view.orthographicSize = 0.5f;
        m_scene.SetDefaultView(view);
        m_scene.SetWorldKept(false);
    }
    void TearDown() override {
        // The target and its renderer go while rendering is still installed; the base fixture is
        // torn down last, the reverse of SetUp.
        m_target.reset();
        eng::Log::SetConsole(true);
        eng::UninstallRendering();
        EngineFixture::TearDown();
    }

    static Json Scene(const std::string& name, std::initializer_list<std::pair<const char*, float>> sprites) {
        Json nodes = Json::array();
        for (const auto& [picture, x] : sprites) {
            // Json::array keeps the single component wrapped in a list, which bare braces around
            // one element would leave open to another reading.
            nodes.push_back({{"name", picture},
                             {"position", {x, 0.0f, 0.0f}},
                             {"components", Json::array({{{"type", "SpriteRenderer"},
                                                          {"sprite", std::string("Assets/GameRes/Sprites/") + picture}}})}});
        }
        return {{"name", name}, {"nodes", nodes}};
    }
    // Returns a weak pointer so that asking about a texture does not keep it alive; the sprite
    // loaded here is released when the statement ends.
    static std::weak_ptr<const eng::Texture> TextureOf(const char* picture) {
        return eng::Sprite::Load(std::string("Assets/GameRes/Sprites/") + picture)->texture();
    }
    eng::PixelImage Draw() {
        m_scene.Render(m_target->renderer());
        eng::PixelImage image;
        EXPECT_TRUE(m_target->renderer().ReadPixels(image));
        return image;
    }

    RenderAssets m_assets;
    std::map<std::string, Json> m_scenes;
    std::unique_ptr<eng::OffscreenTarget> m_target;
    eng::SceneRenderer m_scene;
};

TEST_F(RenderSetupTest, ASceneSwitchFreesThePreviousScenesPicturesAndKeepsTheOnesItShares) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("First"));
    const eng::PixelImage first = Draw();
    EXPECT_EQ(first.At(50, 50), RED);
    EXPECT_EQ(first.At(150, 50), GREEN);
    ASSERT_EQ(m_target->renderer().uploadedTextureCount(), 2u);
    const std::weak_ptr<const eng::Texture> gone = TextureOf("first");
    const std::weak_ptr<const eng::Texture> shared = TextureOf("shared");

    // Drawn again from its file, the shared picture would fail to show.
    std::filesystem::rename(m_assets.folder() / "GameRes" / "Sprites" / "shared.png", m_assets.folder() / "moved.png");
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Second"));
    // Checked before anything is drawn, so the load itself has to free the picture, not the next
    // frame.
    EXPECT_TRUE(gone.expired()) << "freed at the switch";
    ASSERT_FALSE(shared.expired()) << "the new scene holds it";
    EXPECT_EQ(TextureOf("shared").lock(), shared.lock()) << "the same texture, not loaded anew";

    const eng::PixelImage second = Draw();
    EXPECT_EQ(second.At(50, 50), BLUE);
    EXPECT_EQ(second.At(150, 50), GREEN);
    // Shared and second make two; an upload left over from the first scene would make three.
    EXPECT_EQ(m_target->renderer().uploadedTextureCount(), 2u) << "the first scene's upload went";
    EXPECT_FALSE(shared.lock()->unreadable()) << "its upload was kept: its file was not read again";

    // Back again: the freed picture loads anew and draws as before.
    std::filesystem::rename(m_assets.folder() / "moved.png", m_assets.folder() / "GameRes" / "Sprites" / "shared.png");
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("First"));
    EXPECT_EQ(Draw().rgba, first.rgba);
}

} // namespace
} // namespace engtest
