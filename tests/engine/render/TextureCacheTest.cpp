/*
 * Checks the texture cache: one shared texture per image however its path is spelled, failures
 * remembered so that they are logged once, and release of the entries nobody else holds. Textures
 * come back as shared pointers, so whether an entry is in use depends on owners outside the cache.
 * A load can succeed on the header alone, which moves decoding errors to the first use of the
 * pixels.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <iterator>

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
    // Red and green encode the position, so pixel (2, 1) must read 200, 100; swapped axes or rows
    // would show.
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
    // Released through the other spelling than the first load used, so both must lead to the same
    // entry.
    eng::TextureCache::Release("Assets/GameRes/Sprites/dot");
    EXPECT_EQ(eng::TextureCache::CachedCount(), 0u);
    // The old texture is still held by a, so a new one cannot land at its address and compare
    // equal by chance.
    EXPECT_NE(eng::TextureCache::Load("Assets/GameRes/Sprites/dot.png"), a);
}

TEST_F(TextureCacheTest, UnreadableImagesAreNullAndLoggedOncePerPath) {
    m_assets.WriteText("Sprites/broken.png", "not an image");
    // One file exists but holds no image, the other does not exist.
    for (const char* path : {"Assets/GameRes/Sprites/broken", "Assets/GameRes/Sprites/absent"}) {
        SCOPED_TRACE(path);
        eng::LogCapture log;
        EXPECT_EQ(eng::TextureCache::Load(path), nullptr);
        // The repeated call is needed for the count below: the failure is remembered, so it adds
        // no second error.
        EXPECT_EQ(eng::TextureCache::Load(path), nullptr);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, path), 1);
    }
}

TEST_F(TextureCacheTest, ReleasingTheUnusedKeepsWhatIsHeldAndTheFailuresLogged) {
    m_assets.WriteSolid("Sprites/held.png", 2, 2, {1, 2, 3, 255});
    m_assets.WriteSolid("Sprites/loose.png", 3, 3, {4, 5, 6, 255});
    const auto held = eng::TextureCache::Load("Assets/GameRes/Sprites/held");
    // Only watches the texture, so the cache is its one owner. A shared pointer here would keep it
    // from being released.
    std::weak_ptr<const eng::Texture> loose = eng::TextureCache::Load("Assets/GameRes/Sprites/loose");
    eng::LogCapture log;
    // Fails before the release, so the last lines can show that the memory of this failure
    // survives it.
    EXPECT_EQ(eng::TextureCache::Load("Assets/GameRes/Sprites/absent"), nullptr);
    ASSERT_FALSE(loose.expired()) << "the cache holds it";

    // Just the loose texture counts: the held one has an owner here, and the failed path has no
    // texture to free.
    EXPECT_EQ(eng::TextureCache::ReleaseUnused(), 1u);
    EXPECT_TRUE(loose.expired()) << "freed with its cache entry";
    EXPECT_EQ(eng::TextureCache::Load("Assets/GameRes/Sprites/held"), held);
    const auto again = eng::TextureCache::Load("Assets/GameRes/Sprites/loose");
    ASSERT_NE(again, nullptr) << "loaded anew";
    EXPECT_EQ(again->PixelAt(2, 2), (eng::Color32{4, 5, 6, 255}));
    EXPECT_EQ(eng::TextureCache::Load("Assets/GameRes/Sprites/absent"), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "absent"), 1) << "still logged once";
}

TEST_F(TextureCacheTest, APictureThatFailsToDecodeSaysSoOnFirstUseAsALoadDidBefore) {
    const std::string path = m_assets.WriteSolid("Sprites/cut.png", 6, 6, {9, 9, 9, 255});
    const std::filesystem::path file = m_assets.folder() / "GameRes" / "Sprites" / "cut.png";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same file is truncated and rewritten below.
    in.close();
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the image size
    // readable but cut off the pixel data.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, 40);
    ASSERT_EQ(IMG_Load(file.string().c_str()), nullptr);
    // Copied at once, since later SDL calls may replace the error text. It is compared with the
    // logged message at the end.
    const std::string reason = IMG_GetError();

    eng::LogCapture log;
    const auto texture = eng::TextureCache::Load(path);
    ASSERT_NE(texture, nullptr) << "known by its header";
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "cut"), 0) << "nothing read yet";
    // The first request for pixels is what decodes the file, so the error appears here and not at
    // the load.
    EXPECT_EQ(texture->surface(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "texture " + path + ": cannot read " + file.string() + ": " + reason), 1);
}

} // namespace
} // namespace engtest
