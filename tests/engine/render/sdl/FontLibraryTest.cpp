/*
 * Checks the font library against real font files: which family serves a character, what the
 * metrics are at a size, and where a glyph's bitmap lies relative to the pen. Most tests use the
 * shared Main() library. The last two build their own from paths that do not exist, to see the
 * fallback to the CJK font and, when that is missing too, to estimated metrics.
 */
#include "engine/render/sdl/FontLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engtest {
namespace {

using eng::FontFamily;
using eng::FontKey;

TEST(FontLibrary, LatinCharactersUseTheLatinFontAndOthersFallBackToTheCjkFont) {
    eng::FontLibrary& fonts = eng::FontLibrary::Main();
    // Accented Latin and Cyrillic stay with the Latin font, while CJK punctuation goes with the
    // ideographs. The emoji at the end is expected as Latin, not Cjk.
    const struct {
        char32_t c;
        FontFamily family;
    } cases[] = {{U'A', FontFamily::Latin},         {U'\u00E9', FontFamily::Latin}, {U'\u0416', FontFamily::Latin},
                 {U'\u4E2D', FontFamily::Cjk},      {U'\u3002', FontFamily::Cjk},   {U'\uFF0C', FontFamily::Cjk},
                 {U'\U0001F600', FontFamily::Latin}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(fonts.FamilyFor(c.c), c.family);
    }
}

TEST(FontLibrary, MetricsComeFromTheFaceAtItsSize) {
    eng::FontLibrary& fonts = eng::FontLibrary::Main();
    const FontKey small{FontFamily::Latin, false, false, 20};
    const FontKey large{FontFamily::Latin, false, false, 40};
    const FontKey bold{FontFamily::Latin, true, false, 40};
    // Twice the size should give about twice the height; 1.8 leaves room for rounding at each
    // size.
    EXPECT_GT(fonts.Line(large).lineHeight, fonts.Line(small).lineHeight * 1.8f);
    EXPECT_GT(fonts.Line(large).ascent, fonts.Line(large).descent);
    EXPECT_GT(fonts.Advance(large, U'W'), fonts.Advance(large, U'i'));
    EXPECT_GT(fonts.Advance(bold, U'W'), fonts.Advance(large, U'W'));
    // A tab counts as four spaces.
    EXPECT_FLOAT_EQ(fonts.Advance(large, U'\t'), 4 * fonts.Advance(large, U' '));
    const FontKey cjk{FontFamily::Cjk, false, false, 40};
    // An ideograph normally fills a square as wide as the font size, hence about 40.
    EXPECT_NEAR(fonts.Advance(cjk, U'\u4E2D'), 40.0f, 2.0f);
}

TEST(FontLibrary, GlyphBitmapsAreCutToTheirInkAndPlacedFromThePen) {
    eng::FontLibrary& fonts = eng::FontLibrary::Main();
    const FontKey key{FontFamily::Latin, false, false, 40};
    // The caller owns the surface of the bitmap and has to free it.
    const auto j = fonts.Rasterize(key, U'j');
    ASSERT_NE(j.surface, nullptr);
    EXPECT_LE(j.offsetX, 0) << "j reaches left of its pen";
    // Offsets run from the pen on the baseline with y growing downwards. A negative offsetY is
    // therefore above the baseline, and offsetY plus the height is the bottom edge.
    EXPECT_LT(j.offsetY, -20) << "its dot is far above the baseline";
    EXPECT_GT(j.offsetY + j.surface->h, 0) << "its tail hangs below it";
    SDL_FreeSurface(j.surface);
    const auto dot = fonts.Rasterize(key, U'.');
    ASSERT_NE(dot.surface, nullptr);
    EXPECT_GT(dot.offsetX, 0);
    EXPECT_NEAR(dot.offsetY + dot.surface->h, 0, 1) << "sits on the baseline";
    SDL_FreeSurface(dot.surface);
    // With no surface returned there is nothing to free.
    EXPECT_EQ(fonts.Rasterize(key, U' ').surface, nullptr) << "no ink";
}

TEST(FontLibrary, MissingFontFilesAreLoggedOnceAndMetricsEstimated) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    eng::FontLibrary fonts({"/nonexistent/a.ttf", "/nonexistent/b.ttf", "", "", "/nonexistent/c.ttc"});
    const FontKey key{FontFamily::Latin, false, false, 20};
    EXPECT_EQ(fonts.Open(key), nullptr);
    // The estimates scale with the size: half of 20 for an advance, and 1.2 x 20 = 24 for a line.
    EXPECT_FLOAT_EQ(fonts.Advance(key, U'a'), 10.0f);
    EXPECT_FLOAT_EQ(fonts.Line(key).lineHeight, 24.0f);
    EXPECT_EQ(fonts.Rasterize(key, U'a').surface, nullptr);
    (void)fonts.Open({FontFamily::Latin, false, false, 30});
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "/nonexistent/a.ttf"), 1);
    // A Latin key also tries the CJK file once its own is missing, so that path is reported too.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "/nonexistent/c.ttc"), 1);
    // Always reached, because EXPECT checks do not leave the function as ASSERT checks do.
    eng::Log::SetConsole(true);
}

TEST(FontLibrary, WithoutTheLatinFontLatinTextFallsBackToTheCjkFont) {
    eng::Log::SetConsole(false);
    eng::FontFiles files = eng::FontFiles::Default();
    // All four Latin faces are replaced, so no other Latin style can step in; the CJK file keeps
    // its default.
    files.latin = files.latinBold = files.latinItalic = files.latinBoldItalic = "/nonexistent/latin.ttf";
    eng::FontLibrary fonts(files);
    const FontKey key{FontFamily::Latin, true, false, 20};
    EXPECT_NE(fonts.Open(key), nullptr);
    const auto a = fonts.Rasterize(key, U'a');
    EXPECT_NE(a.surface, nullptr);
    // SDL_FreeSurface ignores null, so a failed check above does not crash here.
    SDL_FreeSurface(a.surface);
    eng::Log::SetConsole(true);
}

} // namespace
} // namespace engtest
