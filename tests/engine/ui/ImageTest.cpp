/*
 * Checks an image's fill settings, the rectangle it draws into and its native size, then the
 * reading of sizes from PNG and JPEG headers. The image tests get sprite sizes from a stub
 * provider installed in SetUp, so they need no picture files. The header test passes raw bytes
 * straight to the parser instead.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/SpriteSizes.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::Image;
using eng::Rect;

class ImageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Knows one sprite; any other path has no size, which is how the tests reach the fallback
        // behaviour.
        eng::SpriteSizes::SetProvider([](std::string_view path) -> std::optional<eng::Vec2> {
            if (path == "wide.png") {
                return eng::Vec2{200, 100};
            }
            return std::nullopt;
        });
    }
};

TEST_F(ImageTest, FillAmountAndOriginStayInRange) {
    Image* image = MakeImage(nullptr, "Bar", {}, {10, 10});
    // NaN fails every comparison, so an ordinary clamp could let it through; it has to read as 0.
    const float amounts[][2] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}};
    for (const auto& a : amounts) {
        image->SetFillAmount(a[0]);
        EXPECT_FLOAT_EQ(image->fillAmount(), a[1]);
    }
    image->SetFillMethod(eng::FillMethod::Radial360);
    image->SetFillOrigin(3);
    EXPECT_EQ(image->fillOrigin(), 3);
    image->SetFillMethod(eng::FillMethod::Horizontal); // two origins only
    EXPECT_EQ(image->fillOrigin(), 1);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Image* image = MakeImage(nullptr, "Icon", {}, {100, 100});
    image->SetSprite("wide.png");
    EXPECT_EQ(image->DrawRect(), Rect(-50, -50, 100, 100));
    image->SetPreserveAspect(true);
    // The sprite is twice as wide as high, so a width of 100 leaves a height of 50, centred from
    // -25 to 25.
    EXPECT_EQ(image->DrawRect(), Rect(-50, -25, 100, 50));
    image->SetSprite("unknown.png");
    // Without a known size there is no aspect to keep, so the full rectangle is used although the
    // option is still on.
    EXPECT_EQ(image->DrawRect(), Rect(-50, -50, 100, 100));
}

TEST_F(ImageTest, NativeSizeTakesTheSpritePixelsWhenKnown) {
    Image* image = MakeImage(nullptr, "Icon", {}, {10, 10});
    image->SetSprite("wide.png");
    ASSERT_TRUE(image->SetNativeSize());
    EXPECT_EQ(image->rectTransform()->rect().size(), (eng::Vec2{200, 100}));
    image->SetSprite("unknown.png");
    EXPECT_FALSE(image->SetNativeSize());
    // A failed call leaves the size set from the previous sprite.
    EXPECT_EQ(image->rectTransform()->rect().size(), (eng::Vec2{200, 100}));
}

TEST(SpriteSizes, HeadersOfPngAndJpegGiveTheSize) {
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\xd0\0\0\x06\x18", 24);
    EXPECT_EQ(eng::SpriteSizes::FromImageBytes(png), (eng::Vec2{720, 1560}));
    // SOI, an APP0 segment of 4 bytes, then SOF0 with height 300 and width 500.
    std::string jpeg("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc0\0\x11\x08\x01\x2c\x01\xf4\x03", 18);
    EXPECT_EQ(eng::SpriteSizes::FromImageBytes(jpeg), (eng::Vec2{500, 300}));
    EXPECT_EQ(eng::SpriteSizes::FromImageBytes("GIF89a"), std::nullopt);
    EXPECT_EQ(eng::SpriteSizes::FromImageBytes(png.substr(0, 20)), std::nullopt);
}

} // namespace
} // namespace engtest
