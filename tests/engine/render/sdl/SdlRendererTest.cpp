/*
 * Draws images, clips and text through the SDL renderer into a 200 x 100 offscreen target and
 * reads the pixels back to judge them. Beside the colours it watches the renderer's counters,
 * which tell whether glyphs, text layouts, uploads and scaled copies are reused, kept or dropped.
 * Many checks depend on the number of frames drawn so far, because an image that is also uploaded
 * gets its scaled copy when a size is seen a second time, and clean-up happens as a frame begins.
 * Where a cached path must look like a plain one, both are drawn and compared.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/ui/RichText.h"

namespace engtest {
namespace {

using eng::Color32;

// What a clear to {0, 0, 0.5f, 1} leaves: 0.5 * 255 is 127.5 and rounds up to 128. Some checks
// below compare with no tolerance, so the exact value matters.
constexpr Color32 NAVY{0, 0, 128, 255};

// Gives each test a new target and so a renderer with empty caches; the counts expected below rely
// on that start.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_target = eng::OffscreenTarget::Create(200, 100, error);
        ASSERT_NE(m_target, nullptr) << error;
    }

    // Looks the renderer up through m_target at each call, so a test that swaps the target also
    // redirects Label and its own lambdas.
    eng::SdlRenderer& r() { return m_target->renderer(); }
    eng::PixelImage Read() {
        eng::PixelImage image;
        EXPECT_TRUE(r().ReadPixels(image));
        return image;
    }
    static eng::ImageDraw Rect(eng::RectF rect, eng::Color color, const eng::Sprite* sprite = nullptr) {
        eng::ImageDraw d;
        d.rect = rect;
        d.color = color;
        d.sprite = sprite;
        return d;
    }
    void Label(const std::string& markup, eng::RectF rect, eng::TextAnchor anchor = eng::TextAnchor::UpperLeft,
               eng::Color color = eng::Color::White(), eng::Color tint = eng::Color::White()) {
        // The runs are stored in a member so that they outlast the draw that is handed them. Each
        // label replaces the runs of the one before.
        m_runs = eng::RichText::Parse(markup);
        eng::TextDraw d;
        d.runs = m_runs;
        d.rect = rect;
        d.style.fontSize = 20;
        d.style.alignment = anchor;
        d.color = color;
        d.tint = tint;
        r().DrawText(d);
    }

    std::unique_ptr<eng::OffscreenTarget> m_target;
    std::vector<eng::TextRun> m_runs;
};

TEST_F(SdlRendererTest, TintAndAlphaBlendOverWhatIsThere) {
    const auto white = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {255, 255, 255, 255}, "white"));
    const auto halfRed = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {255, 0, 0, 128}, "half red"));
    r().BeginFrame({0, 0, 0.5f, 1});
    // White tinted red at half alpha and, further right, a texture that is itself half-transparent
    // red must blend alike: 128 red, and 64 of the 128 blue left from the clear. The draw with
    // alpha 0 must leave the clear as it was.
    r().DrawImage(Rect({0, 0, 50, 50}, {1, 0, 0, 0.5f}, white.get()));
    r().DrawImage(Rect({50, 0, 50, 50}, {0, 1, 0, 1}));
    r().DrawImage(Rect({100, 0, 50, 50}, {1, 1, 1, 1}, halfRed.get()));
    r().DrawImage(Rect({150, 0, 50, 50}, {0, 1, 0, 0.0f}));
    r().EndFrame();
    const eng::PixelImage image = Read();
    const struct {
        int x;
        Color32 color;
    } spots[] = {{25, {128, 0, 64, 255}}, {75, {0, 255, 0, 255}}, {125, {128, 0, 64, 255}}, {175, NAVY}};
    for (const auto& s : spots) {
        SCOPED_TRACE(s.x);
        EXPECT_TRUE(Near(image.At(s.x, 25), s.color)) << Describe(image.At(s.x, 25));
    }
    EXPECT_TRUE(Near(image.At(25, 75), NAVY));
}

TEST_F(SdlRendererTest, ClipRectsNestAndPopBack) {
    const eng::ImageDraw red = Rect({0, 0, 200, 100}, {1, 0, 0, 1});
    r().BeginFrame({0, 0, 0.5f, 1});
    r().PushClipRect({0, 0, 100, 100});
    // Nested clips intersect: 0..100 and 50..150 leave 50..100. Column 125 lies in this clip but
    // not in the outer one and must stay navy.
    r().PushClipRect({50, 0, 100, 50});
    r().DrawImage(Rect({0, 0, 200, 100}, {0, 1, 0, 1})); // x 50..100, y 0..50
    r().PopClipRect();
    // Drawn after one pop, so the outer clip alone applies. The red at (50, 80) lies below the
    // inner clip's bottom at 50, which shows that the inner one is gone.
    r().DrawImage(Rect({0, 60, 200, 40}, {1, 0, 0, 1})); // x 0..100, y 60..100
    r().PushClipRect({150, 0, 0, 100});                  // empty: nothing shows
    r().DrawImage(red);
    r().PopClipRect();
    r().PopClipRect();
    // Lies right of the outer clip's edge at 100, so it shows only if the last pop removed
    // clipping altogether.
    r().DrawImage(Rect({190, 90, 10, 10}, {1, 1, 1, 1}));
    r().EndFrame();
    const eng::PixelImage image = Read();
    const struct {
        int x, y;
        Color32 color;
    } spots[] = {{75, 25, {0, 255, 0, 255}},
                 {25, 25, NAVY},
                 {125, 25, NAVY},
                 {75, 55, NAVY},
                 {50, 80, {255, 0, 0, 255}},
                 {150, 80, NAVY},
                 {195, 95, {255, 255, 255, 255}}};
    for (const auto& s : spots) {
        SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
        EXPECT_TRUE(Near(image.At(s.x, s.y), s.color)) << Describe(image.At(s.x, s.y));
    }
}

TEST_F(SdlRendererTest, TextInkStaysInItsBoxWhereTheAlignmentPutsIt) {
    for (const auto anchor : {eng::TextAnchor::UpperLeft, eng::TextAnchor::LowerRight}) {
        SCOPED_TRACE(static_cast<int>(anchor));
        r().BeginFrame({0, 0, 0.5f, 1});
        Label("Hi 你好", {20, 10, 160, 80}, anchor);
        r().EndFrame();
        const eng::PixelImage image = Read();
        // The four strips around the box at 20..180 by 10..90 overlap in the corners, which does
        // no harm as their sum has to be zero.
        EXPECT_EQ(CountNot(image, 0, 0, 200, 10, NAVY) + CountNot(image, 0, 90, 200, 100, NAVY) +
                      CountNot(image, 0, 0, 20, 100, NAVY) + CountNot(image, 180, 0, 200, 100, NAVY),
                  0);
        // Picks the quarter of the box that the anchor points at. For UpperLeft that is 20..100 by
        // 10..50, which must hold ink, while the opposite quarter, 100..180 by 50..90, must hold
        // none.
        const bool left = anchor == eng::TextAnchor::UpperLeft;
        EXPECT_GT(CountNot(image, left ? 20 : 100, left ? 10 : 50, left ? 100 : 180, left ? 50 : 90, NAVY), 50);
        EXPECT_EQ(CountNot(image, left ? 100 : 20, left ? 50 : 10, left ? 180 : 100, left ? 90 : 50, NAVY), 0);
    }
}

TEST_F(SdlRendererTest, RunColoursReplaceTheLabelColourAndTheTintMultipliesBoth) {
    r().BeginFrame({0, 0, 0, 1});
    Label("<color=#FF0000>MMM</color>MMM", {0, 0, 200, 100}, eng::TextAnchor::UpperLeft, {0, 1, 0, 1});
    r().EndFrame();
    eng::PixelImage image = Read();
    int red = 0;
    int green = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Color32 c = image.At(x, y);
            // Loose limits leave out the blended pixels along glyph edges and count those that are
            // clearly red or clearly green. Red must come from the run's markup, green from the
            // label colour.
            red += c.r > 200 && c.g < 50 ? 1 : 0;
            green += c.g > 200 && c.r < 50 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(green, 50);

    r().BeginFrame({0, 0, 0, 1});
    Label("<color=#FF0000>MMM</color>MMM", {0, 0, 200, 100}, eng::TextAnchor::UpperLeft, {0, 1, 0, 1}, {1, 1, 1, 0.5f});
    r().EndFrame();
    image = Read();
    int brightest = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Takes the brighter of red and green, as either run may hold the brightest pixel.
            // Full ink at half alpha over black gives about 128.
            brightest = std::max({brightest, static_cast<int>(image.At(x, y).r), static_cast<int>(image.At(x, y).g)});
        }
    }
    EXPECT_NEAR(brightest, 128, 3) << "half the tint's alpha over black";
}

TEST_F(SdlRendererTest, SteadyFramesReuseGlyphsLayoutsAndUploads) {
    const auto white = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {255, 255, 255, 255}, "white"));
    const auto frame = [&] {
        r().BeginFrame({0, 0, 0, 1});
        r().DrawImage(Rect({0, 0, 4, 4}, {1, 1, 1, 1}, white.get()));
        Label("Score 1200 分数", {0, 0, 200, 100});
        r().EndFrame();
    };
    // The first frame fills the caches. The counts taken after it are the ones that the next three
    // frames must leave unchanged, with layouts measured by cache misses.
    frame();
    const std::size_t glyphs = r().glyphs().glyphCount();
    const std::uint64_t layouts = r().textLayouts().misses();
    EXPECT_GT(glyphs, 5u);
    EXPECT_EQ(r().uploadedTextureCount(), 1u);
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(r().glyphs().glyphCount(), glyphs);
    EXPECT_EQ(r().textLayouts().misses(), layouts);
    EXPECT_EQ(r().uploadedTextureCount(), 1u);
}

TEST_F(SdlRendererTest, AFullGlyphAtlasStartsOverAtTheNextFrame) {
    eng::GlyphAtlas& atlas = r().glyphs();
    const eng::FontKey big{eng::FontFamily::Cjk, false, false, 300};
    // A 300-pixel ideograph takes a page.
    int placed = 0;
    char32_t c = U'\u4E00';
    // Asks for a new character each round until the atlas has no room, which Find reports with a
    // negative page. The limit ends the loop if that answer never comes. The break skips the
    // increment, so c still names the glyph that was refused.
    for (; placed < eng::GlyphAtlas::MAX_PAGES * 16; ++c) {
        if (atlas.Find(big, c).page < 0) {
            break;
        }
        ++placed;
    }
    ASSERT_LT(placed, eng::GlyphAtlas::MAX_PAGES * 16) << "the pages never filled";
    EXPECT_EQ(atlas.pageCount(), eng::GlyphAtlas::MAX_PAGES);
    // A full atlas is emptied here and not inside Find: glyphs already placed keep their position
    // until the frame that uses them is over.
    r().BeginFrame({0, 0, 0, 1});
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_GE(atlas.Find(big, c).page, 0) << "room again for the glyph that did not fit";
    r().EndFrame();
}

TEST_F(SdlRendererTest, ASignedFrameDrawsNothingAndSignsWhatWouldChangeThePixels) {
    const auto white = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {255, 255, 255, 255}, "white"));
    const auto red = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {255, 0, 0, 255}, "red"));
    struct Scene {
        const eng::Sprite* sprite;
        eng::RectF rect;
        eng::Color color;
        std::string text;
        bool clip;
    };
    const Scene base{white.get(), {10, 10, 40, 40}, {1, 1, 1, 1}, "Score 10", false};
    // Runs one whole frame between BeginSignature and EndSignature. The frame is described by the
    // Scene alone, so two signatures can differ only by the field that was changed.
    const auto sign = [&](const Scene& scene) {
        r().BeginSignature();
        r().BeginFrame({0, 0, 0, 1});
        if (scene.clip) {
            r().PushClipRect({0, 0, 100, 100});
        }
        r().DrawImage(Rect(scene.rect, scene.color, scene.sprite));
        Label(scene.text, {0, 50, 200, 50});
        if (scene.clip) {
            r().PopClipRect();
        }
        r().EndFrame();
        return r().EndSignature();
    };
    // Paints the target navy first, with 128/255 giving exactly 128. The signed frames would clear
    // it to black and put a white sprite over (20, 20), so navy still there proves that no pixel
    // was touched.
    r().BeginFrame({0, 0, 128.0f / 255.0f, 1});
    r().EndFrame();
    const std::uint64_t first = sign(base);
    EXPECT_FALSE(r().signing());
    EXPECT_EQ(sign(base), first) << "the same frame signs the same";
    EXPECT_TRUE(Near(Read().At(20, 20), NAVY)) << "signing drew nothing";
    // Each entry differs from base in one respect, even by a single pixel or digit, and has to
    // change the signature. A change that signed the same would let a stale picture stay on
    // screen.
    const struct {
        const char* change;
        Scene scene;
    } changes[] = {
        {"moved", {white.get(), {11, 10, 40, 40}, {1, 1, 1, 1}, "Score 10", false}},
        {"another texture", {red.get(), {10, 10, 40, 40}, {1, 1, 1, 1}, "Score 10", false}},
        {"tinted", {white.get(), {10, 10, 40, 40}, {1, 1, 1, 0.5f}, "Score 10", false}},
        {"other text", {white.get(), {10, 10, 40, 40}, {1, 1, 1, 1}, "Score 11", false}},
        {"clipped", {white.get(), {10, 10, 40, 40}, {1, 1, 1, 1}, "Score 10", true}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        EXPECT_NE(sign(c.scene), first);
    }
}

TEST_F(SdlRendererTest, AnImageDrawnAtOneSizeInTwoFramesIsKeptAtThatSizeAndLooksTheSame) {
    // A gradient with soft alpha: a plain copy, then drawn at 3.5 times its size, plain and tinted, and
    // overhanging the frame.
    RenderAssets assets;
    const std::string path = assets.WritePng("grad.png", 16, 12, [](int x, int y) {
        // Alpha runs from 80 to 230, so each pixel blends with the background and a wrong order of
        // scaling, tinting and blending would show in the colours.
        return Color32{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 20), 90,
                       static_cast<std::uint8_t>(80 + x * 10)};
    });
    const auto sprite = eng::Sprite::Load(path);
    ASSERT_NE(sprite, nullptr);
    const auto frame = [&] {
        r().BeginFrame({0.2f, 0.3f, 0.4f, 1});
        r().DrawImage(Rect({170, 70, 16, 12}, {1, 1, 1, 1}, sprite.get())); // uploads it
        r().DrawImage(Rect({10, 5, 56, 42}, {1, 1, 1, 1}, sprite.get()));
        r().DrawImage(Rect({100, 5, 56, 42}, {1, 0.5f, 1, 0.8f}, sprite.get()));
        r().DrawImage(Rect({-40, 60, 120, 90}, {1, 1, 1, 1}, sprite.get())); // overhangs the frame
        r().EndFrame();
        return Read();
    };
    const eng::PixelImage scaledEachFrame = frame();
    EXPECT_EQ(r().scaledImageCount(), 0u) << "a size seen once is not kept";
    // The second frame sees the three scaled draws again and keeps a copy of each. The 16 x 12
    // draw is served by the upload as it is.
    const eng::PixelImage kept = frame();
    EXPECT_EQ(r().scaledImageCount(), 3u) << "one per size and tint; the plain copy needs none";
    // The last image spans -40..80 by 60..150, of which 80 x 40 is inside the frame. Two copies of
    // 56 x 42 and that part make 4704 + 3200 = 7904 pixels.
    EXPECT_EQ(r().scaledPixelCount(), 2u * 56u * 42u + 80u * 40u) << "only what lies inside the frame is kept";
    (void)frame();
    EXPECT_EQ(r().scaledImageCount(), 3u);
    EXPECT_EQ(r().uploadedTextureCount(), 1u);

    // A texture that only ever shows scaled is kept at its size at once and never uploaded.
    const auto solid = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {10, 200, 30, 255}, "solid"));
    // One frame is enough here, unlike for the gradient: with no upload to draw from, the scaled
    // copy is made on first sight. The upload count therefore stays at 1.
    r().BeginFrame({0, 0, 0, 1});
    r().DrawImage(Rect({0, 0, 40, 40}, {1, 1, 1, 1}, solid.get()));
    r().EndFrame();
    EXPECT_EQ(r().scaledImageCount(), 4u);
    EXPECT_EQ(r().uploadedTextureCount(), 1u);
    EXPECT_TRUE(Near(Read().At(20, 20), {10, 200, 30, 255}));

    // A tinted copy at the texture's own size is kept too (SDL would modulate it texel by texel).
    const auto tinted = [&] {
        r().BeginFrame({0, 0, 0, 1});
        r().DrawImage(Rect({0, 0, 16, 12}, {0.5f, 1, 0.25f, 1}, sprite.get()));
        r().EndFrame();
        return Read();
    };
    const eng::PixelImage modulated = tinted();
    const eng::PixelImage keptTinted = tinted();
    EXPECT_EQ(r().scaledImageCount(), 5u);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_TRUE(Near(keptTinted.At(x, y), modulated.At(x, y), 2)) << x << "," << y;
        }
    }
    // Compares the first two frames over the whole target: one scaled while drawing, the other
    // from kept copies. A gap of 2 allows for rounding at different steps.
    int worst = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Color32 a = scaledEachFrame.At(x, y);
            const Color32 b = kept.At(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 2) << "the kept copy looks as the scaled draw did";
}

TEST_F(SdlRendererTest, AFrameFromTheKeptCopyTakesBackOnlyWhatWasDrawnOverItSince) {
    const auto background = eng::Sprite::FromTexture(eng::Texture::Solid(4, 4, {40, 90, 160, 255}, "background"));
    // Draws the same content from a clear on a new target, as the reference for what the restored
    // frame should look like.
    const auto fresh = [&](const std::function<void()>& draw) {
        std::string error;
        auto other = eng::OffscreenTarget::Create(200, 100, error);
        EXPECT_NE(other, nullptr) << error;
        // Taken before the swap on purpose: swapping the pointers exchanges owners and moves no
        // object, so o keeps naming the new target's renderer.
        eng::SdlRenderer& o = other->renderer();
        o.BeginFrame({0, 0, 0, 1});
        o.DrawImage(Rect({0, 0, 200, 100}, {1, 1, 1, 1}, background.get()));
        // The draw callbacks go through r(), which follows m_target. Swapping it sends them to the
        // new target, and swapping back leaves the tested one in place for the next frame.
        std::swap(m_target, other);
        draw();
        std::swap(m_target, other);
        o.EndFrame();
        eng::PixelImage image;
        EXPECT_TRUE(o.ReadPixels(image));
        return image;
    };
    const auto bar = [&](float width) { r().DrawImage(Rect({10, 60, width, 20}, {1, 0.8f, 0.2f, 0.9f})); };
    const auto label = [&] { Label("Loading", {120, 10, 70, 30}); };

    r().BeginFrame({0, 0, 0, 1});
    r().DrawImage(Rect({0, 0, 200, 100}, {1, 1, 1, 1}, background.get()));
    // The copy holds the background alone; the bar drawn afterwards is the first thing that a
    // later frame has to take back.
    const std::uint64_t token = r().KeepTarget();
    ASSERT_NE(token, 0u);
    bar(20);
    r().EndFrame();
    const struct {
        const char* name;
        std::function<void()> draw;
        // The limit for each frame comes from what the frame before it drew, with 2 pixels of
        // margin on each side: a 20 x 20 bar gives 24 x 24, and the 60 x 20 bar gives 64 x 24. The
        // bar of 30 and the label together span 10..190 by 10..80, which gives 184 x 74.
        std::size_t mostRestored; ///< pixels
    } frames[] = {
        {"a longer bar", [&] { bar(60); }, 24 * 24},
        {"a bar and a label elsewhere", [&] { bar(30), label(); }, 64 * 24},
        {"nothing over the copy", [] {}, 184 * 74}, // one box around the bar and the label
        {"nothing again", [] {}, 0},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        ASSERT_TRUE(r().BeginFrameFromKept(token));
        // Read before the frame draws anything, so it counts what beginning the frame put back.
        EXPECT_LE(r().lastRestoredPixels(), frame.mostRestored) << "the area drawn over in the frame before";
        frame.draw();
        r().EndFrame();
        EXPECT_EQ(Read().rgba, fresh(frame.draw).rgba);
    }
    // After a frame that did not start from the copy, the changed area is the entire target, hence
    // 200 * 100 pixels restored.
    r().BeginFrame({0, 0, 0, 1}); // drawn from a clear: the copy goes back whole
    r().EndFrame();
    ASSERT_TRUE(r().BeginFrameFromKept(token));
    EXPECT_EQ(r().lastRestoredPixels(), 200u * 100u);
    r().EndFrame();
    EXPECT_EQ(Read().rgba, fresh([] {}).rgba);
}

TEST_F(SdlRendererTest, AGlyphAtlasAddsAPageWhenOneIsFullAndGivesAHugeGlyphOneOfItsOwn) {
    eng::GlyphAtlas& atlas = r().glyphs();
    const eng::FontKey mid{eng::FontFamily::Cjk, false, false, 90};
    struct Placed {
        char32_t c;
        eng::GlyphAtlas::Glyph glyph;
    };
    std::vector<Placed> placed;
    // Packs new characters until a third page is opened, so two page changes are covered. The
    // limit of 200 ends the loop if pages are never added.
    for (char32_t c = U'\u4E00'; atlas.pageCount() < 3 && placed.size() < 200; ++c) {
        const eng::GlyphAtlas::Glyph& g = atlas.Find(mid, c);
        ASSERT_GE(g.page, 0) << "every glyph finds room";
        // Stores the glyph by value. The position is compared with a later Find, so it must not
        // follow changes inside the atlas.
        placed.push_back({c, g});
    }
    ASSERT_EQ(atlas.pageCount(), 3) << "the pages never filled";
    for (const Placed& p : placed) {
        SCOPED_TRACE(static_cast<int>(p.c));
        const eng::GlyphAtlas::Glyph& again = atlas.Find(mid, p.c);
        EXPECT_EQ(again.page, p.glyph.page) << "a glyph stays where it was packed";
        EXPECT_TRUE(again.source.x + again.source.w <= atlas.PageSize(again.page) &&
                    again.source.y + again.source.h <= atlas.PageSize(again.page));
        // Compares each pair on the same page; the address test leaves out a glyph against itself.
        // Overlapping areas would show pieces of one character inside another.
        for (const Placed& q : placed) {
            const bool overlap = &p != &q && p.glyph.page == q.glyph.page &&
                                 SDL_HasIntersection(&p.glyph.source, &q.glyph.source) == SDL_TRUE;
            EXPECT_FALSE(overlap) << static_cast<int>(q.c);
        }
    }

    // At 700 pixels the glyph is wider than a normal page, so the page made for it has to take the
    // glyph's size instead.
    const eng::GlyphAtlas::Glyph huge = atlas.Find({eng::FontFamily::Cjk, false, false, 700}, U'\u56FD');
    ASSERT_GE(huge.page, 0);
    EXPECT_GT(huge.source.w, eng::GlyphAtlas::PAGE_SIZE);
    EXPECT_GE(atlas.PageSize(huge.page), huge.source.w);
    // A character that was not among those packed above, so it needs a new place. It must open a
    // page of the normal size after the huge one.
    const eng::GlyphAtlas::Glyph next = atlas.Find(mid, U'\u597D');
    EXPECT_GT(next.page, huge.page) << "nothing else goes on the huge glyph's page";
    EXPECT_EQ(atlas.PageSize(next.page), eng::GlyphAtlas::PAGE_SIZE);

    // Text packed after the huge glyph still shows its ink.
    r().BeginFrame({0, 0, 0.5f, 1});
    Label("\u597D\u56FD", {0, 0, 200, 100});
    r().EndFrame();
    EXPECT_GT(CountNot(Read(), 0, 0, 200, 100, NAVY), 50);
}

TEST_F(SdlRendererTest, AnImageWhosePixelsWereDroppedAfterItsUploadDrawsAsOneThatKeepsThem) {
    RenderAssets assets;
    const auto pixel = [](int x, int y) {
        return Color32{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 20), 90,
                       static_cast<std::uint8_t>(80 + x * 10)};
    };
    // Two sprites with equal pixels: this one can be decoded from its file again, the other is
    // built from memory and has to keep its pixels.
    const auto file = eng::Sprite::Load(assets.WritePng("grad.png", 16, 12, pixel));
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Color32 c = pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    const auto kept = eng::Sprite::FromTexture(eng::Texture::FromPixels(16, 12, rgba.data(), "kept"));
    std::string error;
    const auto other = eng::OffscreenTarget::Create(200, 100, error);
    ASSERT_NE(other, nullptr) << error;
    // Plain, scaled, tinted and overhanging: the kept copies are made from the upload once the pixels
    // are gone.
    const auto frame = [&](eng::SdlRenderer& renderer, const eng::Sprite* sprite) {
        // Takes the renderer as an argument, since each sprite is drawn on a target of its own and
        // their caches must not mix.
        renderer.BeginFrame({0.2f, 0.3f, 0.4f, 1});
        renderer.DrawImage(Rect({170, 70, 16, 12}, {1, 1, 1, 1}, sprite));
        renderer.DrawImage(Rect({10, 5, 56, 42}, {1, 1, 1, 1}, sprite));
        renderer.DrawImage(Rect({100, 5, 56, 42}, {1, 0.5f, 1, 0.8f}, sprite));
        renderer.DrawImage(Rect({-40, 60, 120, 90}, {1, 1, 1, 1}, sprite));
        renderer.EndFrame();
        eng::PixelImage image;
        EXPECT_TRUE(renderer.ReadPixels(image));
        return image;
    };
    // Draws one frame on each target, so both stay at the same frame count and make their kept
    // copies in the same frame. The images have to match exactly.
    const auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const eng::PixelImage a = frame(r(), file.get());
        const eng::PixelImage b = frame(other->renderer(), kept.get());
        EXPECT_EQ(a.rgba, b.rgba);
    };
    same("first frame");
    EXPECT_FALSE(file->texture()->pixelsResident()) << "one copy, in the upload";
    EXPECT_TRUE(kept->texture()->pixelsResident()) << "pixels made in code cannot be decoded again";
    same("scaled copies kept");
    // The copies were made in the second frame, after the pixels had been dropped in the first, so
    // the upload was their only source in memory.
    EXPECT_EQ(r().scaledImageCount(), 3u);
    EXPECT_FALSE(file->texture()->pixelsResident()) << "kept copies read the upload";
    same("steady");

    // Read again after the drop, the pixels answer as the file says.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 11}, std::pair{7, 3}}) {
        // Asking for a pixel brings the dropped pixels back from the file. They are released again
        // right after the loop, so that the last check does not find them resident because of this
        // question.
        EXPECT_EQ(file->texture()->PixelAt(x, y), pixel(x, y));
    }
    (void)file->texture()->ReleasePixels();

    // Idle long enough, the upload and the kept copies go; drawn again, the file is decoded anew.
    for (std::uint64_t i = 0; i < eng::SdlRenderer::TEXTURE_IDLE_FRAMES + 130; ++i) {
        // Both targets run the same number of empty frames, past the idle limit, so the unused
        // textures age out on each and the comparison below starts from empty caches again.
        r().BeginFrame({0, 0, 0, 1});
        r().EndFrame();
        other->renderer().BeginFrame({0, 0, 0, 1});
        other->renderer().EndFrame();
    }
    ASSERT_EQ(r().uploadedTextureCount(), 0u);
    ASSERT_EQ(r().scaledImageCount(), 0u);
    // The upload is gone and the pixels were released, so this frame can get its picture from the
    // file alone.
    same("uploaded again");
    same("kept again");
    EXPECT_FALSE(file->texture()->pixelsResident());
}

// Colours that differ at each pixel, so a shifted or flipped picture is noticed. At x 15 and y 11
// they reach 240, 220, 90 and 230, all within a byte.
Color32 Ramp(int x, int y) {
    return {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 20), 90,
            static_cast<std::uint8_t>(80 + x * 10)};
}

/// Plain, scaled, tinted and overhanging draws of one sprite, read back.
eng::PixelImage DrawFourWays(eng::SdlRenderer& renderer, const eng::Sprite* sprite) {
    const auto draw = [&](eng::RectF rect, eng::Color color) {
        eng::ImageDraw d;
        d.rect = rect;
        d.color = color;
        d.sprite = sprite;
        renderer.DrawImage(d);
    };
    renderer.BeginFrame({0.2f, 0.3f, 0.4f, 1});
    // The same size as the 16 x 12 picture, so this draw needs the upload; the three after it are
    // scaled and get kept copies from the second frame on.
    draw({170, 70, 16, 12}, {1, 1, 1, 1});
    draw({10, 5, 56, 42}, {1, 1, 1, 1});
    draw({100, 5, 56, 42}, {1, 0.5f, 1, 0.8f});
    draw({-40, 60, 120, 90}, {1, 1, 1, 1});
    renderer.EndFrame();
    eng::PixelImage image;
    EXPECT_TRUE(renderer.ReadPixels(image));
    return image;
}

TEST_F(SdlRendererTest, APictureDecodedOnItsFirstDrawLooksAsOneDecodedAtLoad) {
    RenderAssets assets;
    const std::string path = assets.WritePng("ramp.png", 16, 12, Ramp);
    const auto lazy = eng::Sprite::Load(path);
    ASSERT_FALSE(lazy->isPlaceholder());
    // Loading reads just the header, which is enough for the rect checked next. Pixel data is
    // decoded on the first draw.
    EXPECT_FALSE(lazy->texture()->pixelsResident()) << "not decoded to be loaded";
    EXPECT_EQ(lazy->rect(), (eng::RectF{0, 0, 16, 12})) << "sized from the file's header";
    const std::filesystem::path file = assets.folder() / "GameRes" / "ramp.png";
    // Decoded here and now by SDL_image, without the loader under test, to give a reference that
    // does not depend on late decoding.
    const auto eager =
        eng::Sprite::FromTexture(eng::Texture::FromSurface(IMG_Load(file.string().c_str()), "eager"));
    ASSERT_NE(eager, nullptr);
    std::string error;
    const auto other = eng::OffscreenTarget::Create(200, 100, error);
    ASSERT_NE(other, nullptr) << error;
    // Three frames, because each takes another path: the upload, the making of the kept copies,
    // and drawing from those copies.
    for (const char* when : {"first frame", "kept copies made", "steady"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(DrawFourWays(r(), lazy.get()).rgba, DrawFourWays(other->renderer(), eager.get()).rgba);
    }
}

TEST_F(SdlRendererTest, AFreedTextureLosesItsUploadAndKeptCopiesBeforeTheNextFrameDraws) {
    RenderAssets assets;
    auto gone = eng::Sprite::Load(assets.WritePng("gone.png", 16, 12, Ramp));
    const auto stays = eng::Sprite::Load(assets.WriteSolid("stays.png", 16, 12, {250, 120, 10, 255}));
    // Draws each sprite at its own size and at 40 x 30, so that each gets an upload and, in the
    // second frame, a kept copy. Without withGone the freed sprite's null pointer is skipped
    // before it is drawn.
    const auto frame = [&](bool withGone) {
        r().BeginFrame({0, 0, 0.5f, 1});
        for (const auto& [sprite, y] : {std::pair{stays.get(), 0.0f}, std::pair{gone.get(), 50.0f}}) {
            if (sprite == stays.get() || withGone) {
                r().DrawImage(Rect({0, y, 16, 12}, {1, 1, 1, 1}, sprite));
                r().DrawImage(Rect({40, y, 40, 30}, {1, 1, 1, 1}, sprite));
            }
        }
        r().EndFrame();
    };
    frame(true);
    frame(true);
    ASSERT_EQ(r().uploadedTextureCount(), 2u);
    ASSERT_EQ(r().scaledImageCount(), 2u);
    const eng::PixelImage before = Read();

    const std::weak_ptr<const eng::Texture> texture = gone->texture();
    // Drops the test's own reference first; the sprite cache is then released before the texture
    // cache, since a sprite holds on to its texture.
    gone.reset();
    (void)eng::Sprite::ReleaseUnused();
    (void)eng::TextureCache::ReleaseUnused();
    ASSERT_TRUE(texture.expired());
    // Freeing a texture does not reach into the renderer. Its entry is found dead when the next
    // frame begins, before anything is drawn.
    EXPECT_EQ(r().uploadedTextureCount(), 2u) << "until the next frame begins";
    r().BeginFrame({0, 0, 0.5f, 1});
    EXPECT_EQ(r().uploadedTextureCount(), 1u);
    EXPECT_EQ(r().scaledImageCount(), 1u);
    r().EndFrame();

    frame(false);
    const eng::PixelImage after = Read();
    EXPECT_EQ(r().uploadedTextureCount(), 1u) << "the one left was kept, not uploaded again";
    // The area 80 x 30 holds both draws of the sprite that stays. They must match exactly, which
    // shows that its upload and kept copy were left alone.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << ", " << y;
        }
    }
    // No tolerance: where the freed picture used to be drawn, the plain clear has to show.
    EXPECT_EQ(CountNot(after, 0, 50, 200, 100, NAVY, 0), 0);
}

TEST_F(SdlRendererTest, ACopySampledFromDecodedPixelsLeavesThemToTheFile) {
    RenderAssets assets;
    const auto scaledOnly = eng::Sprite::Load(assets.WritePng("ramp.png", 16, 12, Ramp));
    const auto draw = [&] {
        r().BeginFrame({0, 0, 0.5f, 1});
        // Drawn at 3.5 times its size and never at its own, so the picture needs no upload and its
        // copy is kept from the first frame.
        r().DrawImage(Rect({10, 5, 56, 42}, {1, 1, 1, 1}, scaledOnly.get()));
        r().EndFrame();
        return Read();
    };
    const eng::PixelImage first = draw();
    EXPECT_EQ(r().uploadedTextureCount(), 0u);
    EXPECT_EQ(r().scaledImageCount(), 1u);
    EXPECT_FALSE(scaledOnly->texture()->pixelsResident()) << "the kept copy and the file are enough";
    // Repeated draws come from the kept copy. Were the pixels decoded again for them, the last
    // check would find them resident.
    EXPECT_EQ(draw().rgba, first.rgba);
    EXPECT_EQ(draw().rgba, first.rgba);
    EXPECT_FALSE(scaledOnly->texture()->pixelsResident());
}

TEST_F(SdlRendererTest, APictureThatFailsToDecodeDrawsNothingAndIsLoggedOnce) {
    RenderAssets assets;
    const std::string path = assets.WritePng("cut.png", 16, 12, Ramp);
    const std::filesystem::path file = assets.folder() / "GameRes" / "cut.png";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The reader is closed before the same file is opened again for writing and cut short.
    in.close();
    // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Cutting
    // at 40 leaves the size readable and removes the picture data, so loading works and decoding
    // fails.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, 40);
    eng::Log::SetConsole(false);
    // Starts capturing before the load, so that messages from loading and from drawing are both
    // counted.
    eng::LogCapture log;
    const auto sprite = eng::Sprite::Load(path);
    ASSERT_FALSE(sprite->isPlaceholder()) << "its header is whole";
    // Ten draws in five frames, at the picture's own size and scaled, give the failure ten chances
    // to be reported. The renderer has to remember it and log one error.
    for (int i = 0; i < 5; ++i) {
        r().BeginFrame({0, 0, 0.5f, 1});
        r().DrawImage(Rect({0, 0, 16, 12}, {1, 1, 1, 1}, sprite.get()));
        r().DrawImage(Rect({40, 0, 40, 30}, {1, 1, 1, 1}, sprite.get()));
        r().EndFrame();
    }
    eng::Log::SetConsole(true);
    EXPECT_EQ(CountNot(Read(), 0, 0, 200, 100, NAVY, 0), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "cut.png"), 1);
    // A failed decode must end there: going on to upload the missing pixels would log a second,
    // misleading error.
    EXPECT_EQ(log.Count("cannot upload"), 0);
}

} // namespace
} // namespace engtest
