/*
 * Tests that sprite renderers load from scene JSON, save back to it and report their drawn size.
 * Each test writes the images it needs into a temporary assets folder, builds a one-node tree
 * through SceneLoader and inspects the component. Bad fields must give a null node and an error
 * text that names the field and the file.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneLoader.h"

namespace engtest {
namespace {

using Json = nlohmann::ordered_json;

class SpriteRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The loader looks the component up by its type name, so it has to be registered before a
        // tree is built.
        ASSERT_TRUE(eng::SpriteRenderer::Register());
        eng::Log::SetConsole(false);
    }
    void TearDown() override {
        eng::Log::SetConsole(true);
        EngineFixture::TearDown();
    }

    /// A detached node with one SpriteRenderer built from the component's JSON; nullptr on an error.
    std::unique_ptr<eng::Node> Build(Json component, std::string& error) {
        // The JSON is taken by value, so adding the type leaves the caller's fields as they were
        // for later comparison.
        component["type"] = "SpriteRenderer";
        return eng::SceneLoader::BuildTree({{"name", "Tile"}, {"components", Json::array({component})}}, "test.json",
                                           error);
    }

    // Constructed before SetUp and destroyed after TearDown, so the temporary folder exists for
    // the whole test.
    RenderAssets m_assets;
};

TEST_F(SpriteRendererTest, FieldsLoadFromJsonAndSaveBackTheSame) {
    m_assets.WriteSolid("Sprites/tile.png", 90, 120, {9, 9, 9, 255});
    const Json fields = Json::parse(R"({"sprite": "Assets/GameRes/Sprites/tile", "color": [1.0, 0.5, 0.25, 0.75],
        "flipX": true, "flipY": false, "sortingLayer": 2, "sortingOrder": -7, "drawMode": 1, "size": [3.0, 2.0]})");
    std::string error;
    auto node = Build(fields, error);
    ASSERT_NE(node, nullptr) << error;
    const auto* r = node->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(r->sprite(), nullptr);
    EXPECT_EQ(r->sprite()->name(), "tile");
    EXPECT_EQ(r->color(), (eng::Color{1.0f, 0.5f, 0.25f, 0.75f}));
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->sortingLayer(), 2);
    EXPECT_EQ(r->sortingOrder(), -7);
    EXPECT_EQ(r->drawMode(), eng::SpriteRenderer::DrawMode::Sliced);
    // Sliced mode draws at the size field, not at the image's 0.9 x 1.2 units.
    EXPECT_TRUE(eng::NearlyEqual(r->DrawnSize(), {3, 2}));

    Json saved = eng::SceneLoader::SaveTree(*node)["components"][0];
    // The saver adds these two, which the input didn't have. The fractions used, such as 0.25 and
    // 0.75, are exact in a float, so they come back equal.
    saved.erase("type");
    saved.erase("enabled");
    EXPECT_EQ(saved, fields);
}

TEST_F(SpriteRendererTest, AMissingSpriteKeepsItsPathForSaving) {
    std::string error;
    auto node = Build({{"sprite", "Assets/GameRes/Sprites/gone"}}, error);
    ASSERT_NE(node, nullptr) << error;
    const auto* r = node->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(r->sprite(), nullptr);
    // A missing image still loads as a placeholder, and saving must write the path asked for, or
    // the scene would lose its reference.
    EXPECT_TRUE(r->sprite()->isPlaceholder());
    EXPECT_EQ(eng::SceneLoader::SaveTree(*node)["components"][0]["sprite"], "Assets/GameRes/Sprites/gone");
}

TEST_F(SpriteRendererTest, WrongKindsAndUnknownModesAreErrorsThatNameTheField) {
    const struct {
        Json fields;
        const char* names;
    } cases[] = {
        {{{"sortingOrder", "front"}}, "sortingOrder"},
        {{{"color", "blue-ish"}}, "color"},
        {{{"drawMode", 5}}, "drawMode"},
        {{{"sprite", 12}}, "sprite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        std::string error;
        // The first two cases give a string of the wrong kind, the third a number that is no known
        // mode, and the last a number for a path.
        EXPECT_EQ(Build(c.fields, error), nullptr);
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    }
}

TEST_F(SpriteRendererTest, SimpleModeDrawsTheSpritesOwnSize) {
    m_assets.WriteSolid("Sprites/tile.png", 90, 120, {9, 9, 9, 255});
    std::string error;
    auto node = Build({{"sprite", "Assets/GameRes/Sprites/tile"}, {"size", {5, 5}}}, error);
    ASSERT_NE(node, nullptr) << error;
    // Without a drawMode the size of 5 x 5 has no effect: 90 x 120 pixels at 100 per unit give 0.9
    // x 1.2.
    EXPECT_TRUE(eng::NearlyEqual(node->GetComponent<eng::SpriteRenderer>()->DrawnSize(), {0.9f, 1.2f}));
}

} // namespace
} // namespace engtest
