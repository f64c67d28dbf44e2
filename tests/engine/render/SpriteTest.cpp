/*
 * Checks how sprites are built from an image and an optional JSON sidecar, how they are cached by
 * path, and what stands in for one that cannot be loaded. Images and sidecars are written through
 * m_assets and then loaded by their "Assets/GameRes/" path, without the extension. The sprite and
 * texture caches are reached through static calls and share textures, so the order of releases
 * matters. Console logging is off while a test runs, and the expected errors are counted through
 * LogCapture instead.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextureCache.h"

namespace engtest {
namespace {

using eng::Color32;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetConsole(false); }
    void TearDown() override { eng::Log::SetConsole(true); }

    RenderAssets m_assets;
};

TEST_F(SpriteTest, WholeImageSpriteIsCentredAtOneHundredPixelsPerUnit) {
    const std::string path = m_assets.WriteSolid("Sprites/tile.png", 90, 120, {1, 2, 3, 255});
    const auto sprite = eng::Sprite::Load("Assets/GameRes/Sprites/tile");
    ASSERT_FALSE(sprite->isPlaceholder());
    EXPECT_EQ(sprite->name(), "tile");
    EXPECT_EQ(sprite->rect(), (eng::RectF{0, 0, 90, 120}));
    EXPECT_EQ(sprite->pivot(), (eng::Vec2{0.5f, 0.5f}));
    // With no sidecar the density is 100 pixels per unit, so 90 x 120 pixels become 0.9 x 1.2
    // units.
    EXPECT_TRUE(eng::NearlyEqual(sprite->size(), {0.9f, 1.2f}));
    EXPECT_EQ(sprite->assetPath(), "Assets/GameRes/Sprites/tile");
    EXPECT_EQ(eng::Sprite::Load("Assets/GameRes/Sprites/tile"), sprite) << "cached by path";
}

TEST_F(SpriteTest, SidecarSetsPivotDensityBordersAndNamedAtlasRects) {
    // Two 32 x 32 halves, so a sprite can cover exactly half of the atlas.
    m_assets.WritePng("ImageAtlas/tiles.png", 64, 32, [](int x, int) {
        return x < 32 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
    });
    // The top-level fields describe the whole image. The named entry overrides the pivot but gives
    // no border, which shows which values are inherited.
    m_assets.WriteText("ImageAtlas/tiles.png.meta",
                       R"({"pixelsPerUnit": 32, "pivot": [0, 0], "border": [1, 2, 3, 4],
                           "sprites": [{"name": "right", "rect": [32, 0, 32, 32], "pivot": [1, 1]}]})");
    const auto whole = eng::Sprite::Load("Assets/GameRes/ImageAtlas/tiles");
    EXPECT_EQ(whole->pivot(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(whole->pixelsPerUnit(), 32.0f);
    EXPECT_EQ(whole->border(), (eng::SpriteBorder{1, 2, 3, 4}));

    // The part after '#' picks the named entry from the sidecar; the part before it is the same
    // path as the whole image.
    const auto right = eng::Sprite::Load("Assets/GameRes/ImageAtlas/tiles#right");
    ASSERT_FALSE(right->isPlaceholder());
    EXPECT_EQ(right->name(), "right");
    EXPECT_EQ(right->rect(), (eng::RectF{32, 0, 32, 32}));
    EXPECT_EQ(right->pivot(), (eng::Vec2{1, 1}));
    EXPECT_EQ(right->border(), (eng::SpriteBorder{1, 2, 3, 4})) << "from the sidecar's top level";
    // The rect divided by the texture size: 32 / 64 = 0.5 for the start and the width, 32 / 32 = 1
    // for the height.
    EXPECT_EQ(right->uvRect(), (eng::RectF{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(right->texture(), whole->texture()) << "one texture for the atlas";
}

TEST_F(SpriteTest, MissingSpritesComeBackAsAMagentaPlaceholderLoggedOnce) {
    m_assets.WriteSolid("ImageAtlas/tiles.png", 8, 8, {0, 0, 0, 255});
    // Three different misses: an image that does not exist, a name not found in an atlas that does
    // exist, and a path that climbs out of the folder.
    const char* paths[] = {"Assets/GameRes/Sprites/none", "Assets/GameRes/ImageAtlas/tiles#none",
                           "Assets/GameRes/../secret"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // A fresh capture for each path, so the count below concerns this path alone.
        eng::LogCapture log;
        const auto sprite = eng::Sprite::Load(path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isPlaceholder());
        EXPECT_EQ(sprite->assetPath(), path) << "kept, so it can be saved back";
        EXPECT_EQ(sprite->texture()->PixelAt(3, 3), (Color32{255, 0, 255, 255}));
        EXPECT_TRUE(eng::NearlyEqual(sprite->size(), {1, 1}));
        // Load never gave null above, but TryLoad reports the same miss as null. Callers that must
        // tell a miss apart can use either this or isPlaceholder().
        EXPECT_EQ(eng::Sprite::TryLoad(path), nullptr);
        (void)eng::Sprite::Load(path);
        // Covers both calls of Load and the TryLoad between them: repeating a failed lookup must
        // not log again.
        EXPECT_EQ(log.Count(eng::LogLevel::Error, path), 1);
    }
}

TEST_F(SpriteTest, BadSidecarFieldsAreReportedAndTheirDefaultsKept) {
    m_assets.WriteSolid("Sprites/a.png", 10, 10, {0, 0, 0, 255});
    // Each field is wrong in its own way: a negative density, a pivot that is no pair of numbers,
    // and two borders where four are needed. Each gives its own error, hence the count of 3.
    m_assets.WriteText("Sprites/a.png.meta", R"({"pixelsPerUnit": -5, "pivot": "middle", "border": [1, 2]})");
    m_assets.WriteSolid("Sprites/b.png", 10, 10, {0, 0, 0, 255});
    m_assets.WriteText("Sprites/b.png.meta", "{not json");
    eng::LogCapture log;
    const auto a = eng::Sprite::Load("Assets/GameRes/Sprites/a");
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_FLOAT_EQ(a->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(a->pivot(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(a->border().IsZero());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "a.png.meta"), 3);
    // Here the sidecar cannot be parsed at all, so there is one error for the file rather than one
    // per field.
    const auto b = eng::Sprite::Load("Assets/GameRes/Sprites/b");
    EXPECT_FALSE(b->isPlaceholder()) << "the image itself is fine";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "b.png.meta"), 1);
}

TEST_F(SpriteTest, RectAndBordersAreKeptInsideTheTexture) {
    const auto texture = eng::Texture::Solid(20, 10, {0, 0, 0, 255}, "t");
    // The rect runs past the 20 x 10 texture, so its width is cut to 20 - 15 = 5 and its height to
    // 10 - 5 = 5. A density of zero falls back to 100.
    const eng::Sprite sprite(texture, {15, 5, 10, 10}, {0.5f, 0.5f}, 0.0f, {8, 1, 8, 9});
    EXPECT_EQ(sprite.rect(), (eng::RectF{15, 5, 5, 5}));
    EXPECT_FLOAT_EQ(sprite.pixelsPerUnit(), 100.0f);
    const eng::SpriteBorder b = sprite.border();
    // The borders passed in add up to more than 5 on both axes. Only the sums are checked, so how
    // the excess is shared between two sides is left open.
    EXPECT_LE(b.left + b.right, 5.0f);
    EXPECT_LE(b.top + b.bottom, 5.0f);
}

TEST_F(SpriteTest, ReleasingTheUnusedKeepsHeldSpritesAndPlaceholders) {
    m_assets.WriteSolid("Sprites/held.png", 4, 4, {1, 1, 1, 255});
    m_assets.WriteSolid("Sprites/loose.png", 4, 4, {2, 2, 2, 255});
    const auto held = eng::Sprite::Load("Assets/GameRes/Sprites/held");
    // The sprite returned here is a temporary, so after this statement only the caches keep it and
    // its texture alive. The weak pointer watches the texture without holding it.
    std::weak_ptr<const eng::Texture> looseTexture = eng::Sprite::Load("Assets/GameRes/Sprites/loose")->texture();
    eng::LogCapture log;
    (void)eng::Sprite::Load("Assets/GameRes/Sprites/none");

    // Sprites go first: a cached sprite holds its texture, so the texture cache could not free the
    // loose one before this call.
    EXPECT_EQ(eng::Sprite::ReleaseUnused(), 1u);
    EXPECT_EQ(eng::TextureCache::ReleaseUnused(), 1u) << "the loose sprite's texture is the cache's alone now";
    EXPECT_TRUE(looseTexture.expired());
    // The same pointer as before, so the entry of a sprite in use was not rebuilt.
    EXPECT_EQ(eng::Sprite::Load("Assets/GameRes/Sprites/held"), held);
    EXPECT_FALSE(eng::Sprite::Load("Assets/GameRes/Sprites/loose")->isPlaceholder()) << "loaded anew";
    // The placeholder has to outlive the release; were it dropped, this lookup would log the miss
    // a second time.
    EXPECT_TRUE(eng::Sprite::Load("Assets/GameRes/Sprites/none")->isPlaceholder());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "none"), 1) << "a missing sprite is still logged once";
}

} // namespace
} // namespace engtest
