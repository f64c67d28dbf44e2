// Every picture the background table names exists as a level background and a story-book thumbnail.
#include "game/board/SpriteProbe.h"

#include "engine/data/Assets.h"
#include "engine/data/Paths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Points asset lookups at the source tree for the test, then drops the loaded assets and the root
// again, so later tests start without them.
class BackgroundArt : public ::testing::Test {
protected:
    void SetUp() override { eng::Paths::SetAssetsRoot(test::SourceAssets()); }
    void TearDown() override {
        eng::Assets::Reset();
        eng::Paths::Reset();
    }
};

TEST_F(BackgroundArt, EveryTablePictureAndTheDefaultDecode) {
    eng::Result<eng::json::Json> table = eng::Assets::LoadJson("Assets/GameRes/Configs/game_tbgamebgshow.json");
    ASSERT_TRUE(table.ok()) << table.error();
    std::set<std::string> paths = {"1_1"}; // the picture of a level no row covers
    for (const eng::json::Json& row : table.value()) {
        paths.insert(row.at("path").get<std::string>());
    }
    // The set starts with one path, so this demands at least two more distinct pictures from the
    // table, and an empty table cannot pass.
    ASSERT_GE(paths.size(), 3U);
    std::set<std::size_t> hashes;
    for (const std::string& path : paths) {
        const std::string picture = "Assets/GameRes/Sprites/SceneBg/bg_" + path + ".jpg";
        const std::string icon = "Assets/GameRes/Sprites/SceneIcon/" + path + ".png";
        SCOPED_TRACE(picture);
        std::string error;
        const std::optional<test::SpriteProbe> bg = test::ProbeSprite(picture, error);
        ASSERT_TRUE(bg.has_value()) << error;
        EXPECT_EQ(bg->width, 720);
        EXPECT_EQ(bg->height, 1560);
        EXPECT_EQ(int{bg->cornerAlpha}, 255);
        EXPECT_GE(bg->distinctColours, 64U);
        // Each path is visited once, so a hash already in the set means two differently named
        // files hold the same pixels.
        EXPECT_TRUE(hashes.insert(bg->pixelHash).second) << "same picture as another row";
        const std::optional<test::SpriteProbe> thumb = test::ProbeSprite(icon, error);
        ASSERT_TRUE(thumb.has_value()) << icon << ": " << error;
        EXPECT_GE(thumb->distinctColours, 16U) << icon;
    }
    // This thumbnail is probed by itself because the loop takes its names from the table and the
    // default; here it only has to decode.
    std::string error;
    EXPECT_TRUE(test::ProbeSprite("Assets/GameRes/Sprites/SceneIcon/dark.png", error).has_value()) << error;
}

} // namespace
