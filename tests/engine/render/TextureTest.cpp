/*
 * Checks when a texture may drop its decoded pixels and how it gets them back. A texture made from
 * a file can release them and decodes the file again when a pixel or the surface is asked for; one
 * made in code has no file to return to and keeps them. Size and id stay fixed meanwhile, and a
 * file that is gone or has changed size is refused with a logged error.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace engtest {
namespace {

using eng::Color32;

// Gives each pixel of the 5 x 4 image its own colour, with no channel overflowing: red ends at
// 160, green at 150. Alpha falls from 255 to 135, so the image is not opaque.
Color32 Gradient(int x, int y) {
    return {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50), 77,
            static_cast<std::uint8_t>(255 - x * 30)};
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetConsole(false); }
    void TearDown() override { eng::Log::SetConsole(true); }

    // Returns the path on disk rather than the asset path, because FromFile opens files directly.
    std::filesystem::path WriteGradient() const {
        (void)m_assets.WritePng("Sprites/grad.png", 5, 4, Gradient);
        return m_assets.folder() / "GameRes" / "Sprites" / "grad.png";
    }

    RenderAssets m_assets;
};

TEST_F(TextureTest, AFileTextureDropsItsPixelsAndDecodesThemAgainWhenRead) {
    std::string error;
    const auto texture = eng::Texture::FromFile(WriteGradient(), "grad", error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_TRUE(texture->reloadable());
    EXPECT_FALSE(texture->opaque());
    const std::uint64_t id = texture->id();

    EXPECT_TRUE(texture->ReleasePixels());
    EXPECT_FALSE(texture->pixelsResident());
    EXPECT_FALSE(texture->ReleasePixels()) << "nothing left to free";
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            // The first read decodes the file again. The comparison covers every pixel, partly
            // transparent ones included, so alpha must come through unchanged.
            EXPECT_EQ(texture->PixelAt(x, y), Gradient(x, y));
        }
    }
    EXPECT_TRUE(texture->pixelsResident()) << "decoded once, kept until released again";
    // Column 5 is one past the last; such a read gives the default colour instead of touching
    // memory outside the image.
    EXPECT_EQ(texture->PixelAt(5, 0), Color32{}) << "outside the image";

    // Dropped a second time so that surface() has to decode by itself, not reuse what PixelAt
    // brought back.
    ASSERT_TRUE(texture->ReleasePixels());
    const SDL_Surface* s = texture->surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(s->w, 5);
    EXPECT_EQ(s->h, 4);
    // The id was taken before both releases, so decoding again must not change it.
    EXPECT_EQ(texture->id(), id) << "still the same texture to renderers";
}

TEST_F(TextureTest, PixelsMadeInCodeAreNeverDropped) {
    // Two pixels of four bytes each, in the order red, green, blue, alpha.
    const std::vector<std::uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        const char* what;
        std::shared_ptr<eng::Texture> texture;
        Color32 first;
    } cases[] = {
        {"solid", eng::Texture::Solid(2, 2, {9, 8, 7, 255}, "solid"), {9, 8, 7, 255}},
        {"pixels", eng::Texture::FromPixels(2, 1, rgba.data(), "pixels"), {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.texture, nullptr);
        EXPECT_FALSE(c.texture->reloadable());
        // False means that nothing was freed, and the pixels must still be readable afterwards.
        EXPECT_FALSE(c.texture->ReleasePixels());
        EXPECT_TRUE(c.texture->pixelsResident());
        EXPECT_EQ(c.texture->PixelAt(0, 0), c.first);
    }
}

TEST_F(TextureTest, AFileThatCannotBeReadAgainAnswersTransparentAndIsLogged) {
    const std::filesystem::path file = WriteGradient();
    std::string error;
    const auto gone = eng::Texture::FromFile(file, "gone", error);
    ASSERT_NE(gone, nullptr) << error;
    ASSERT_TRUE(gone->ReleasePixels());
    // Both textures come from the one file and must be loaded and released before it is removed,
    // so that each has to go back to the disk later.
    const auto resized = eng::Texture::FromFile(file, "resized", error);
    ASSERT_NE(resized, nullptr) << error;
    ASSERT_TRUE(resized->ReleasePixels());

    std::filesystem::remove(file);
    eng::LogCapture log;
    EXPECT_EQ(gone->surface(), nullptr);
    EXPECT_EQ(gone->PixelAt(1, 1), Color32{});
    // A lower bound, since the surface and the pixel read each make an attempt that may log.
    EXPECT_GE(log.Count(eng::LogLevel::Error, "gone"), 1);

    (void)m_assets.WriteSolid("Sprites/grad.png", 7, 7, {1, 1, 1, 255});
    // The file is back under the same name but is 7 x 7 instead of 5 x 4. Taking it would
    // contradict the size the texture already reported.
    EXPECT_EQ(resized->surface(), nullptr) << "another image now: not taken for this one";
    EXPECT_GE(log.Count(eng::LogLevel::Error, "size changed"), 1);
    EXPECT_EQ(resized->width(), 5);

    // A first load that fails gives null and a reason in the string, unlike a failed reload, which
    // is logged.
    EXPECT_EQ(eng::Texture::FromFile(file.parent_path() / "absent.png", "absent", error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace engtest
