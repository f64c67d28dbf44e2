/*
 * Checks that the layout cache does new work only when the runs, the style or the box differ, and
 * that its size stays bounded. Layouts are counted through misses(), with fixed glyph widths from
 * the fake metrics.
 */
#include "engine/render/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderFakes.h"

namespace engtest {
namespace {

TEST(TextLayoutCache, OnlyAChangeOfRunsStyleOrBoxLaysTheTextOutAgain) {
    FixedFontMetrics fonts;
    eng::TextLayoutCache cache(fonts);
    const auto runs = eng::RichText::Parse("hello <b>world</b>");
    eng::TextLayoutStyle style;
    style.fontSize = 10;
    (void)cache.Get(runs, style, {100, 50});
    (void)cache.Get(runs, style, {100, 50});
    // The second call repeats all three inputs, so only the first one counts.
    EXPECT_EQ(cache.misses(), 1u);

    eng::TextLayoutStyle right = style;
    right.alignment = eng::TextAnchor::UpperRight;
    const auto other = eng::RichText::Parse("hello <b>world!</b>");
    const auto recoloured = eng::RichText::Parse("hello <b><color=red>world</color></b>");
    (void)cache.Get(runs, right, {100, 50});
    (void)cache.Get(runs, style, {101, 50});
    (void)cache.Get(other, style, {100, 50});
    (void)cache.Get(recoloured, style, {100, 50});
    // One miss from before plus four: alignment, box width, text, and colour alone each make a new
    // entry.
    EXPECT_EQ(cache.misses(), 5u);
    // Eleven characters of 5 are 55 wide, so right alignment starts the line at 45. The lookup
    // itself is a hit.
    EXPECT_FLOAT_EQ(cache.Get(runs, right, {100, 50}).lines[0].x, 100.0f - 55.0f);
    EXPECT_EQ(cache.misses(), 5u);
}

TEST(TextLayoutCache, OnceFullItDropsWhatWasNotLookedUpLately) {
    FixedFontMetrics fonts;
    eng::TextLayoutCache cache(fonts, 8);
    eng::TextLayoutStyle style;
    const auto kept = eng::RichText::Parse("kept");
    // "kept" is looked up before every new label, so it is always recently used when entries are
    // dropped.
    for (int i = 0; i < 100; ++i) {
        (void)cache.Get(kept, style, {0, 0});
        (void)cache.Get(eng::RichText::Parse("label " + std::to_string(i)), style, {0, 0});
        // The cache is made with 8, and the bound checked is one above that.
        EXPECT_LE(cache.size(), 9u);
    }
    const std::uint64_t misses = cache.misses();
    (void)cache.Get(kept, style, {0, 0});
    EXPECT_EQ(cache.misses(), misses) << "a text in use stays";
}

} // namespace
} // namespace engtest
