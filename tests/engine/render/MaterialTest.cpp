/*
 * Tests how materials are made from the JSON shader assets in the source tree and how they hold
 * property values. Each test starts with an empty shader cache and the assets root set to the
 * project's own assets folder, so real files are read. Material::Create loads the shader by path,
 * and values set afterwards win over the defaults the shader declares. Input that can't serve
 * shows up as a null material, a failed result or a logged message.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/data/Paths.h"
#include "engine/data/TestFolder.h"

namespace {

using eng::Material;
using eng::Shader;

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Paths::SetAssetsRoot(std::string(MAHJONG_SOURCE_DIR) + "/assets");
        // The cache is static and outlives a test, so it is emptied before and after to keep
        // shaders from passing between tests.
        Shader::ClearCache();
    }
    void TearDown() override {
        Shader::ClearCache();
        eng::Paths::Reset();
    }
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(MaterialTest, ShippedGuideShadersDeclareWhatTheMasksWrite) {
    struct Case {
        const char* asset;
        std::vector<const char*> properties;
    };
    const Case cases[] = {
        {"Assets/GameRes/Shaders/Guide/Guide_Circle", {"_Center", "_Slider"}},
        {"Assets/GameRes/Shaders/Guide/Guide_Rect", {"_Center", "_SliderX", "_SliderY"}},
        {"Assets/GameRes/Shaders/Gray", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        auto material = Material::Create(c.asset);
        ASSERT_NE(material, nullptr);
        for (const char* p : c.properties) {
            EXPECT_TRUE(material->shader()->HasProperty(p)) << p;
        }
    }
    EXPECT_EQ(Shader::Load("Assets/GameRes/Shaders/Gray").value(),
              Shader::Load("Assets/GameRes/Shaders/Gray.json").value())
        << "one shader per file, whatever the spelling";
}

TEST_F(MaterialTest, ValuesSetWinOverTheShadersDefaults) {
    auto mask = Material::Create("Assets/GameRes/Shaders/Guide/Guide_Circle");
    ASSERT_NE(mask, nullptr);
    // Nothing has been set yet, so both values come from the shader file.
    EXPECT_EQ(mask->GetVector("_Color").w, 0.5f);
    EXPECT_EQ(mask->GetFloat("_Slider"), 0.0f);
    const auto v0 = mask->version();
    mask->SetVector("_Center", {120.0f, -40.0f, 0.0f, 0.0f});
    mask->SetFloat("_Slider", 121.8f);
    EXPECT_EQ(mask->GetVector("_Center").x, 120.0f);
    EXPECT_EQ(mask->GetFloat("_Slider"), 121.8f);
    EXPECT_EQ(mask->GetVector("_Slider").x, 121.8f) << "a float read as a vector";
    EXPECT_GT(mask->version(), v0);

    mask->SetFloat("_Slider", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mask->GetFloat("_Slider"), 121.8f) << "non-finite values are refused";
    // The shader doesn't declare this name. The second call replaces 3 with 4 but logs nothing
    // new, so the count stays at 1.
    mask->SetFloat("_Sldier", 3.0f);
    mask->SetFloat("_Sldier", 4.0f);
    EXPECT_EQ(m_log.Count("the shader has no property _Sldier"), 1);
    EXPECT_EQ(mask->GetFloat("_Sldier"), 4.0f) << "kept anyway";
    EXPECT_FALSE(mask->HasProperty("_Missing"));
    EXPECT_EQ(mask->GetFloat("_Missing"), 0.0f);
}

TEST_F(MaterialTest, ShaderAssetsThatCannotServeAreRefused) {
    EXPECT_EQ(Material::Create("Assets/GameRes/Shaders/Guide/Guide_Star"), nullptr);
    EXPECT_TRUE(m_log.Contains("Guide_Star"));
    const char* cases[] = {
        R"({"properties": {}})",
        R"({"name": "x", "properties": []})",
        R"({"name": "x", "properties": {"_A": "red"}})",
        R"({"name": "x", "properties": {"_A": [1, 2, 3, 4, 5]}})",
        R"({"name": "x", "properties": {"_A": []}})",
    };
    // Each text is valid JSON, so parse succeeds and the refusal comes from FromJson: a missing
    // name, properties that aren't an object, or a value that is a string, five numbers or none.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Shader::FromJson(nlohmann::ordered_json::parse(text)).ok());
    }
}
