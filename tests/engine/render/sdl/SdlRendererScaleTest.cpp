// SdlRenderer drawing reference pixels onto a target of another size, and the clear it defers.
#include "engine/render/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/ui/RichText.h"

namespace engtest {
namespace {

using eng::Color32;

// The reference size callers draw in. The targets below have other pixel sizes, and the renderer
// maps between the two.
constexpr int WIDTH = 200;
constexpr int HEIGHT = 100;

// Uses EXPECT because ASSERT needs a function that returns void. A failed creation therefore still
// returns null, and each caller asserts the pointer before using it.
std::unique_ptr<eng::OffscreenTarget> Target(int pixelWidth, int pixelHeight) {
    std::string error;
    auto target = eng::OffscreenTarget::Create(WIDTH, HEIGHT, pixelWidth, pixelHeight, eng::FontLibrary::Main(), error);
    EXPECT_NE(target, nullptr) << error;
    return target;
}

eng::PixelImage Read(eng::SdlRenderer& r) {
    eng::PixelImage image;
    EXPECT_TRUE(r.ReadPixels(image));
    return image;
}

// Without a sprite the draw is a flat fill of the colour; with one, the colour tints the sprite.
eng::ImageDraw Rect(eng::RectF rect, eng::Color color, const eng::Sprite* sprite = nullptr) {
    eng::ImageDraw d;
    d.rect = rect;
    d.color = color;
    d.sprite = sprite;
    return d;
}

/// Each 2 x 2 block of image averaged into one pixel.
eng::PixelImage HalfSize(const eng::PixelImage& image) {
    eng::PixelImage out;
    // Integer halves: an odd last row or column would be dropped. The images passed here are 200 x
    // 100, so nothing is lost.
    out.Resize(image.width / 2, image.height / 2);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const Color32 c = image.At(x * 2 + dx, y * 2 + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            }
            // Pixels are packed four bytes each without padding between rows: in an image 100
            // wide, x 3 and y 2 start at (2 * 100 + 3) * 4 = 812.
            auto* p = out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 2 gives 1 and not 0,
                // and four times 255 gives (1020 + 2) / 4 = 255, so the result stays within a
                // byte.
                p[c] = static_cast<std::uint8_t>((sum[c] + 2) / 4);
            }
        }
    }
    return out;
}

// The largest gap in red, green or blue, from 0 to 255. Alpha is left out, so a frame that stores
// none can be compared with one that does.
int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Holds the pictures and text runs that the scaling tests share. Each test makes its own targets,
// so counts of kept copies and glyphs start from a fresh renderer.
class SdlRendererScaleTest : public ::testing::Test {
protected:
    /// Sprites plain, stretched, tinted and overhanging the frame, a clip, a rotated sprite and text.
    void DrawScene(eng::SdlRenderer& r) {
        r.BeginFrame({0, 0, 0.5f, 1});
        r.DrawImage(Rect({-20, 0, 120, 100}, {1, 1, 1, 1}, m_gradient.get())); // overhangs the left edge
        r.DrawImage(Rect({120, 10, 16, 12}, {1, 1, 1, 1}, m_gradient.get()));  // its own size
        r.DrawImage(Rect({140, 10, 40, 30}, {1, 0.5f, 1, 0.8f}, m_gradient.get()));
        // The yellow fill below spans 90..190 by 40..100 and passes this clip of 100..160 by
        // 50..90 on its four sides, so the yellow outline seen is the clip's own. At half size
        // that is 50..80 by 25..45.
        r.PushClipRect({100, 50, 60, 40});
        r.DrawImage(Rect({90, 40, 100, 60}, {1, 1, 0, 1}));
        r.PopClipRect();
        // The rect is centred on the origin, so the matrix turns it by 45 degrees about its own
        // middle and then moves that middle to 180, 75. The half diagonal is about 14, which keeps
        // the diamond inside the frame and to the right of the clip.
        eng::ImageDraw turned = Rect({-10, -10, 20, 20}, {1, 1, 1, 1}, m_red.get());
        turned.transform = eng::Affine2D{0.7071f, 0.7071f, -0.7071f, 0.7071f, 180, 75};
        r.DrawImage(turned);
        m_runs = eng::RichText::Parse("Hello 你好");
        eng::TextDraw text;
        text.runs = m_runs;
        text.rect = {10, 50, 100, 40};
        text.style.fontSize = 24;
        text.color = eng::Color::White();
        text.tint = eng::Color::White();
        r.DrawText(text);
        r.EndFrame();
    }

    // Must stay declared before m_gradient: members are initialised in declaration order, and the
    // gradient's file is written through this object.
    RenderAssets m_assets;
    std::shared_ptr<const eng::Sprite> m_gradient =
        eng::Sprite::Load(m_assets.WritePng("grad.png", 16, 12, [](int x, int y) {
            // The largest values, at x 15 and y 11, are 240 red, 220 green and 240 alpha: they fit
            // a byte, and since alpha stays below 255 the picture blends everywhere.
            return Color32{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 20), 90,
                           static_cast<std::uint8_t>(120 + x * 8)};
        }));
    std::shared_ptr<const eng::Sprite> m_red =
        eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {255, 0, 0, 255}, "red"));
    std::vector<eng::TextRun> m_runs;
};

TEST_F(SdlRendererScaleTest, AFrameDrawnAtHalfSizeLooksAsTheFullSizeOneHalved) {
    ASSERT_NE(m_gradient, nullptr);
    auto full = Target(WIDTH, HEIGHT);
    auto half = Target(WIDTH / 2, HEIGHT / 2);
    ASSERT_TRUE(full && half);
    // The two sizes are kept apart: width() answers 200 for layout while targetWidth() answers 100
    // for the pixels really there, which gives a scale of 0.5.
    EXPECT_EQ(half->renderer().width(), WIDTH) << "callers still draw on reference pixels";
    EXPECT_EQ(half->renderer().targetWidth(), WIDTH / 2);
    EXPECT_FLOAT_EQ(half->renderer().outputScale().y, 0.5f);
    // Twice: the second frame draws the copies kept at their drawn size.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        DrawScene(full->renderer());
        DrawScene(half->renderer());
        const eng::PixelImage expected = HalfSize(Read(full->renderer()));
        const eng::PixelImage drawn = Read(half->renderer());
        ASSERT_EQ(drawn.width, WIDTH / 2);
        ASSERT_EQ(drawn.height, HEIGHT / 2);
        // Two measures over the 5000 pixels: the average difference must stay below 6, which
        // allows slight softening everywhere, and fewer than 100 pixels may differ by more than
        // 64, which allows for moved edges but not for a missing shape.
        int far = 0;
        long total = 0;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                const int d = Difference(drawn.At(x, y), expected.At(x, y));
                total += d;
                far += d > 64 ? 1 : 0;
            }
        }
        // Edges of shapes and glyph strokes fall on other pixels; the picture is the same.
        EXPECT_LT(total / (drawn.width * drawn.height), 6);
        EXPECT_LT(far, drawn.width * drawn.height / 50);
        // The clip's edges land on the halved pixels: yellow inside, never outside.
        EXPECT_TRUE(Near(drawn.At(52, 27), {255, 255, 0, 255})) << Describe(drawn.At(52, 27));
        EXPECT_TRUE(Near(drawn.At(78, 44), {255, 255, 0, 255})) << Describe(drawn.At(78, 44));
        // Pixel (52, 24) is reference row 48, above the clip's top at 50 but inside the yellow
        // rect, which starts at 40. Pixel (81, 44) is reference column 162, right of the clip's
        // edge at 160. Yellow at either would have leaked past the clip.
        EXPECT_FALSE(Near(drawn.At(52, 24), {255, 255, 0, 255}, 40)) << Describe(drawn.At(52, 24));
        EXPECT_FALSE(Near(drawn.At(81, 44), {255, 255, 0, 255}, 40)) << Describe(drawn.At(81, 44));
    }
    EXPECT_LE(half->renderer().scaledPixelCount(), static_cast<std::size_t>(WIDTH / 2 * HEIGHT / 2) * 3)
        << "copies are kept at the size they show";
}

TEST_F(SdlRendererScaleTest, CopiesAndGlyphsAreMadeAtTheSizeTheyShow) {
    auto half = Target(WIDTH / 2, HEIGHT / 2);
    ASSERT_TRUE(half);
    eng::SdlRenderer& r = half->renderer();
    const auto green = eng::Sprite::FromTexture(eng::Texture::Solid(8, 8, {10, 200, 30, 255}, "green"));
    // The second frame draws the same size again and must reuse the copy of the first. One copy of
    // 100 x 50 = 5000 pixels is expected, not the 20000 of the reference size.
    for (int frame = 0; frame < 2; ++frame) {
        r.BeginFrame({0, 0, 0, 1});
        r.DrawImage(Rect({0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1}, green.get()));
        r.EndFrame();
    }
    EXPECT_EQ(r.scaledImageCount(), 1u);
    EXPECT_EQ(r.scaledPixelCount(), static_cast<std::size_t>(WIDTH / 2 * HEIGHT / 2));
    EXPECT_TRUE(Near(Read(r).At(99, 49), {10, 200, 30, 255}));

    m_runs = eng::RichText::Parse("Ag");
    eng::TextDraw text;
    text.runs = m_runs;
    text.rect = {0, 0, WIDTH, HEIGHT};
    // Size 40 on a target at half scale is rasterized at 20 pixels, which is the size in the font
    // keys looked up below.
    text.style.fontSize = 40;
    text.color = eng::Color::White();
    text.tint = eng::Color::White();
    r.BeginFrame({0, 0, 0, 1});
    r.DrawText(text);
    r.EndFrame();
    // Find adds a glyph it does not have, so looking up both letters at size 20 and seeing the
    // count unchanged proves that DrawText made them at that size.
    const std::size_t glyphs = r.glyphs().glyphCount();
    EXPECT_EQ(glyphs, 2u);
    // Found, not rasterized again: they were made at half the size.
    (void)r.glyphs().Find({eng::FontFamily::Latin, false, false, 20}, U'A');
    (void)r.glyphs().Find({eng::FontFamily::Latin, false, false, 20}, U'g');
    EXPECT_EQ(r.glyphs().glyphCount(), glyphs);
    const eng::PixelImage image = Read(r);
    // Some pixel inside a white stroke has to come out nearly full white; a stretched glyph would
    // spread thin strokes into grey.
    int brightest = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            brightest = std::max(brightest, static_cast<int>(image.At(x, y).r));
        }
    }
    EXPECT_GE(brightest, 250) << "copied texel for texel, not smeared by a stretch";

    // Another output size draws other glyph sizes: the old ones go rather than fill the atlas.
    r.SetTarget(nullptr, WIDTH / 2, HEIGHT / 2);
    EXPECT_EQ(r.glyphs().glyphCount(), glyphs) << "the same size keeps them";
    // From 100 x 50 down to 50 x 25 the scale changes from 0.5 to 0.25, so glyphs made at 20
    // pixels and the copies made for the old size no longer fit what is drawn.
    r.SetTarget(nullptr, WIDTH / 4, HEIGHT / 4);
    EXPECT_EQ(r.glyphs().glyphCount(), 0u);
    EXPECT_LE(r.glyphs().pageCount(), 1);
    EXPECT_EQ(r.scaledImageCount(), 0u) << "copies kept for the old size go too";
}

TEST_F(SdlRendererScaleTest, AKeptTargetComesBackWholeAtItsSize) {
    auto half = Target(WIDTH / 2, HEIGHT / 2);
    ASSERT_TRUE(half);
    eng::SdlRenderer& r = half->renderer();
    DrawScene(r);
    const eng::PixelImage drawn = Read(r);
    r.BeginFrame({0, 0, 0, 1});
    r.DrawImage(Rect({0, 0, 100, 50}, {1, 1, 1, 1}, m_gradient.get()));
    // The copy is taken in the middle of the frame, after the image was drawn. Nothing is drawn
    // between here and EndFrame, so the pixels read afterwards are the ones kept.
    const std::uint64_t token = r.KeepTarget();
    ASSERT_NE(token, 0u);
    r.EndFrame();
    const eng::PixelImage kept = Read(r);
    // Covers the target with another picture, so the frame below can match only if the copy is
    // really put back.
    DrawScene(r);
    ASSERT_TRUE(r.BeginFrameFromKept(token));
    r.EndFrame();
    const eng::PixelImage back = Read(r);
    EXPECT_EQ(back.rgba, kept.rgba);
    // Backs up the check above: if the two pictures were alike, a restore that did nothing would
    // pass as well.
    EXPECT_NE(back.rgba, drawn.rgba);
}

TEST_F(SdlRendererScaleTest, TheClearShowsWhereverNothingOpaqueCoversIt) {
    const auto opaque = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {0, 255, 0, 255}, "opaque"));
    const auto halfRed = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {255, 0, 0, 128}, "half red"));
    constexpr Color32 BLUE{0, 0, 255, 255};
    // Each case draws on top of a blue clear and names the colours expected at three points. Blue
    // is expected just where the draw leaves the clear uncovered, so a clear skipped too eagerly
    // shows the previous frame there.
    const struct {
        const char* name;
        std::function<void(eng::SdlRenderer&)> draw;
        Color32 centre;
        Color32 corner;    ///< top left
        Color32 farCorner; ///< bottom right
    } cases[] = {
        {"nothing drawn", [](eng::SdlRenderer&) {}, BLUE, BLUE, BLUE},
        {"opaque over all",
         [&](eng::SdlRenderer& r) {
             r.DrawImage(Rect({0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1}, opaque.get()));
         },
         {0, 255, 0, 255},
         {0, 255, 0, 255},
         {0, 255, 0, 255}},
        {"half see-through over all",
         [&](eng::SdlRenderer& r) {
             // Alpha 128 mixes 128/255 of red with the remaining 127/255 of the blue clear, giving
             // 128, 0, 127. The clear must have happened although the sprite covers the whole
             // target.
             r.DrawImage(Rect({0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1}, halfRed.get()));
         },
         {128, 0, 127, 255},
         {128, 0, 127, 255},
         {128, 0, 127, 255}},
        {"opaque fill, then see-through",
         [&](eng::SdlRenderer& r) {
             // Over white the same sprite leaves 127 of green and blue and keeps red at 255. Any
             // blue cast would mean the fill did not lie between the clear and the sprite.
             r.FillTarget({1, 1, 1, 1});
             r.DrawImage(Rect({0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1}, halfRed.get()));
         },
         {255, 127, 127, 255},
         {255, 127, 127, 255},
         {255, 127, 127, 255}},
        {"opaque inside a clip",
         [&](eng::SdlRenderer& r) {
             // The rect covers the target but the clip lets through only 50..150 by 25..75, so
             // covering has to be judged after clipping: both corners still need the clear.
             r.PushClipRect({50, 25, 100, 50});
             r.DrawImage(Rect({0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1}, opaque.get()));
             r.PopClipRect();
         },
         {0, 255, 0, 255},
         BLUE,
         BLUE},
        {"opaque over part",
         [&](eng::SdlRenderer& r) {
             // Starts 4 reference pixels in, which is 2 on the half-size target, so the left
             // corner stays uncovered at both scales. The right side overhangs the frame.
             r.DrawImage(Rect({4, 0, WIDTH, HEIGHT}, {1, 1, 1, 1}, opaque.get()));
         },
         {0, 255, 0, 255},
         BLUE,
         {0, 255, 0, 255}},
        {"opaque a fraction of a pixel in",
         [&](eng::SdlRenderer& r) {
             // The first pixel still belongs to the sprite: a start at 0.6, or 0.3 at half size,
             // is expected to cover pixel 0 and leave no strip of the clear.
             r.DrawImage(Rect({0.6f, 0.6f, WIDTH, HEIGHT}, {1, 1, 1, 1}, opaque.get()));
         },
         {0, 255, 0, 255},
         {0, 255, 0, 255},
         {0, 255, 0, 255}},
        {"opaque fill a fraction of a pixel short",
         [&](eng::SdlRenderer& r) {
             // The right edge lies at 199.5, or 99.75 at half size. The last column is not fully
             // covered and is expected to show the clear, so this fill must not count as covering
             // the target.
             r.DrawImage(Rect({0, 0, WIDTH - 0.5f, HEIGHT}, {1, 0, 0, 1}));
         },
         {255, 0, 0, 255},
         {255, 0, 0, 255},
         BLUE},
    };
    // The cases run at full and at half size, because whether a draw covers the target depends on
    // where its edges fall after scaling.
    for (const auto& scale : {1, 2}) {
        auto target = Target(WIDTH / scale, HEIGHT / scale);
        ASSERT_TRUE(target);
        eng::SdlRenderer& r = target->renderer();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at 1/" + std::to_string(scale));
            // A frame of another colour before, so a missed clear shows.
            r.BeginFrame({1, 1, 0, 1});
            r.EndFrame();
            r.BeginFrame({0, 0, 1, 1});
            c.draw(r);
            r.EndFrame();
            const eng::PixelImage image = Read(r);
            EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), c.centre))
                << Describe(image.At(image.width / 2, image.height / 2));
            EXPECT_TRUE(Near(image.At(0, 0), c.corner)) << Describe(image.At(0, 0));
            const Color32 far = image.At(image.width - 1, image.height - 1);
            EXPECT_TRUE(Near(far, c.farCorner)) << Describe(far);
        }
    }
}

} // namespace
} // namespace engtest

namespace engtest {
namespace {

TEST_F(SdlRendererScaleTest, AFrameWithoutAlphaShowsCopiesAsAFrameWithAlphaDoes) {
    // A window's frame may have no alpha; opaque copies kept for it are kept without alpha too.
    const auto opaque = eng::Sprite::Load(m_assets.WritePng("opaque.png", 16, 12, [](int x, int y) {
        return Color32{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 20), 90, 255};
    }));
    ASSERT_NE(opaque, nullptr);
    // The surface holds the pixels of the software renderer, and the texture belongs to that
    // renderer. They are therefore released in the reverse order at the end: texture, renderer,
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH / 2, HEIGHT / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* frame =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, WIDTH / 2, HEIGHT / 2);
    ASSERT_NE(frame, nullptr) << SDL_GetError();
    {
        // Lives in a block of its own so that its destructor, and whatever it keeps on the SDL
        // renderer, is done before that renderer is destroyed below.
        eng::SdlRenderer noAlpha(sdl, nullptr, WIDTH, HEIGHT, eng::FontLibrary::Main());
        noAlpha.SetTarget(frame, WIDTH / 2, HEIGHT / 2);
        auto withAlpha = Target(WIDTH / 2, HEIGHT / 2);
        ASSERT_TRUE(withAlpha);
        const auto draw = [&](eng::SdlRenderer& r) {
            r.BeginFrame({0.1f, 0.2f, 0.3f, 1});
            // The first two draws have the same size, 45 x 30 pixels on the target, and differ in
            // alpha alone; the third is the see-through gradient at 40 x 25. Each needs its own
            // kept copy, which makes the three counted at the end.
            r.DrawImage(Rect({10, 10, 90, 60}, {1, 1, 1, 1}, opaque.get()));
            r.DrawImage(Rect({100, 10, 90, 60}, {1, 1, 1, 0.5f}, opaque.get()));
            r.DrawImage(Rect({60, 40, 80, 50}, {1, 1, 1, 1}, m_gradient.get()));
            r.EndFrame();
        };
        // The second frame compares what is drawn once copies have been kept, where a copy stored
        // without alpha could start to differ.
        for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
            SCOPED_TRACE(frameIndex);
            draw(noAlpha);
            draw(withAlpha->renderer());
            const eng::PixelImage a = Read(noAlpha);
            const eng::PixelImage b = Read(withAlpha->renderer());
            ASSERT_EQ(a.width, b.width);
            int worst = 0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    worst = std::max(worst, Difference(a.At(x, y), b.At(x, y)));
                }
            }
            EXPECT_LE(worst, 1);
        }
        EXPECT_EQ(noAlpha.scaledImageCount(), 3u);
    }
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace engtest

namespace engtest {
namespace {

TEST_F(SdlRendererScaleTest, OnAScaledTargetALabelAHairOffATranslationIsCopiedAsOneOnIt) {
    auto half = Target(WIDTH / 2, HEIGHT / 2);
    ASSERT_TRUE(half);
    eng::SdlRenderer& r = half->renderer();
    m_runs = eng::RichText::Parse("<i>To know what you know</i>");
    // Draws the same label under the given matrix on a black frame, so two results differ only by
    // what the transform did.
    const auto draw = [&](const eng::Affine2D& transform) {
        eng::TextDraw text;
        text.runs = m_runs;
        text.rect = {0, 0, WIDTH, HEIGHT};
        text.transform = transform;
        text.style.fontSize = 30;
        text.color = eng::Color::White();
        text.tint = eng::Color::White();
        r.BeginFrame({0, 0, 0, 1});
        r.DrawText(text);
        r.EndFrame();
        return Read(r);
    };
    const eng::PixelImage straight = draw(eng::Affine2D::Translate(10, 20));
    // A float error of a layout, as a parent's matrix leaves it.
    const eng::PixelImage nearly = draw({1.0f, 0.0f, 0.0f, 0.999997f, 10, 20});
    // Makes sure there is ink to compare; two black images would be equal as well. The matrix
    // above is off by 0.000003, which moves the far end of a 100-pixel box by 0.0003 pixels, far
    // less than can be seen.
    EXPECT_GT(CountNot(straight, 0, 0, straight.width, straight.height, {0, 0, 0, 255}), 50);
    EXPECT_TRUE(nearly.rgba == straight.rgba);
    // Here the axes lean by a tenth, which is no rounding error: treating this matrix as a
    // translation too would give the straight picture.
    const eng::PixelImage turned = draw({0.9f, 0.1f, -0.1f, 0.9f, 10, 20});
    EXPECT_FALSE(turned.rgba == straight.rgba) << "a real turn still goes through the transform";
}

} // namespace
} // namespace engtest
