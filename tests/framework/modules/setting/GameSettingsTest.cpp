/*
 * Reads the settings type from JSON in strict mode, once from the settings file in the source tree
 * and once from a text with a single field. The first test fails when an edit leaves that file
 * unreadable or its version malformed; the second pins the defaults of fields left out.
 */
#include "framework/modules/setting/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Json.h"
#include "framework/modules/setting/VersionNumber.h"

using BrineFramework::GameSettings;

TEST(GameSettings, TheShippedAssetReadsStrictlyAndFormsAVersion) {
    // Built from the source directory set at compile time, so the test works from any working
    // directory.
    const std::filesystem::path file =
        std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets" / "GameRes" / "Settings" / "GameSettings.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    GameSettings settings;
    const eng::Status read = eng::json::FromJsonText(text.str(), settings, eng::json::Mode::Strict);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_GE(settings.appVersion, 1);
    const auto version = BrineFramework::VersionNumber::Parse(settings.GetVersion());
    ASSERT_TRUE(version) << settings.GetVersion();
    EXPECT_GE(version->build, 0);
}

TEST(GameSettings, DefaultsWhenTheAssetLeavesFieldsOut) {
    GameSettings settings;
    ASSERT_TRUE(eng::json::FromJsonText(R"({"major": 2})", settings, eng::json::Mode::Strict).ok());
    // Only major is given: 2 with the defaults 0 and 0 gives 2.0.0.
    EXPECT_EQ(settings.GetVersion(), "2.0.0");
    EXPECT_EQ(settings.appVersion, 1);
    EXPECT_TRUE(settings.hotUpdate);
    EXPECT_FALSE(settings.logMode);
    EXPECT_EQ(settings.language, BrineFramework::Languages::ChineseSimplified);
    EXPECT_EQ(settings.GetUploadHotupURL(), "");
}
