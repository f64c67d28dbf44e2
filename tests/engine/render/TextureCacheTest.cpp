#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace engtest {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetConsole(false); }
    void TearDown() override { eng::Log::SetConsole(true); }

    RenderAssets m_assets;
};

TEST_F(TextureCacheTest, EverySpellingOfAPathSharesOneTextureUntilReleased) {
    m_assets.WritePng("Sprites/dot.png", 3, 2, [](int x, int y) {
        return eng::Color32{static_cast<std::uint8_t>(x * 100), static_cast<std::uint8_t>(y * 100), 7, 255};
    });
    const auto a = eng::TextureCache::Load("Assets/GameRes/Sprites/dot.png");
    const auto b = eng::TextureCache::Load("Assets/GameRes/Sprites/dot");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->PixelAt(2, 1), (eng::Color32{200, 100, 7, 255}));
    EXPECT_EQ(eng::TextureCache::CachedCount(), 1u);
    eng::TextureCache::Release("Assets/GameRes/Sprites/dot");
    EXPECT_EQ(eng::TextureCache::CachedCount(), 0u);
    EXPECT_NE(eng::TextureCache::Load("Assets/GameRes/Sprites/dot.png"), a);
}

TEST_F(TextureCacheTest, UnreadableImagesAreNullAndLoggedOncePerPath) {
    m_assets.WriteText("Sprites/broken.png", "not an image");
    for (const char* path : {"Assets/GameRes/Sprites/broken", "Assets/GameRes/Sprites/absent"}) {
        SCOPED_TRACE(path);
        eng::LogCapture log;
        EXPECT_EQ(eng::TextureCache::Load(path), nullptr);
        EXPECT_EQ(eng::TextureCache::Load(path), nullptr);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, path), 1);
    }
}

} // namespace
} // namespace engtest
