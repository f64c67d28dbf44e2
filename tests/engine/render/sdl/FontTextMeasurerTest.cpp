/*
 * Checks that labels are measured with the same layout and fonts that are used for drawing. The
 * fixture installs rendering around each test; labels are then asked for their preferred or fitted
 * size, and the answer is compared with a TextLayout built directly on the main font library.
 * Repeated measuring must be answered from the measurer's cache.
 */
#include "engine/render/sdl/FontTextMeasurer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

// Rendering is installed after the UI fixture is set up and removed before it is torn down, so the
// two nest.
class FontTextMeasurerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::InstallRendering();
    }
    void TearDown() override {
        eng::UninstallRendering();
        UiFixture::TearDown();
    }

    // Each call makes a canvas of its own, so labels from one loop do not share a parent.
    static eng::Text* Label(const std::string& text, eng::Vec2 size, int fontSize) {
        eng::Node* canvas = MakeCanvas();
        auto* label = MakeRect(canvas, "Label", {}, size)->AddComponent<eng::Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        return label;
    }
};

TEST_F(FontTextMeasurerTest, LabelSizesComeFromTheLayoutTheRendererDraws) {
    const std::string texts[] = {"Hello world", "你好，世界", "<b>Bold</b> and <size=40>big</size>", "two\nlines"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        eng::Text* label = Label(text, {120, 50}, 24);
        eng::TextLayoutStyle style;
        style.fontSize = 24;
        eng::TextLayout layout(eng::FontLibrary::Main());
        eng::TextLayoutResult unwrapped;
        // A zero width means no wrapping: the preferred width is that of the text on unbroken
        // lines, whatever the label's own width.
        layout.Build(label->runs(), style, {0, 0}, unwrapped);
        eng::TextLayoutResult wrapped;
        // The preferred height does depend on the label's width, so this one wraps at 120. The
        // height stays 0, as the 50 of the label must not matter.
        layout.Build(label->runs(), style, {120, 0}, wrapped);
        EXPECT_FLOAT_EQ(label->preferredWidth(), unwrapped.size.x);
        EXPECT_FLOAT_EQ(label->preferredHeight(), wrapped.size.y);
    }
}

TEST_F(FontTextMeasurerTest, BestFitPicksTheLargestSizeWhoseLinesAllShow) {
    eng::Text* label = Label("A label that must fit its box 需要放进框里", {200, 80}, 60);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(8);
    label->SetResizeTextMaxSize(60);
    const int fitted = label->FittedFontSize();
    // The result has to lie strictly between the limits. At either limit the range, not the box,
    // would have decided the size, and the checks below would prove nothing.
    ASSERT_GT(fitted, 8);
    ASSERT_LT(fitted, 60);
    eng::TextLayoutStyle style;
    style.truncate = true;
    eng::TextLayout layout(eng::FontLibrary::Main());
    eng::TextLayoutResult atFit;
    style.fontSize = static_cast<float>(fitted);
    layout.Build(label->runs(), style, {200, 80}, atFit);
    eng::TextLayoutResult untruncated;
    style.truncate = false;
    layout.Build(label->runs(), style, {200, 80}, untruncated);
    // Truncation drops whole lines with their glyphs, so equal counts with and without it mean
    // every line fits.
    EXPECT_EQ(atFit.glyphs.size(), untruncated.glyphs.size()) << "no line is cut at the fitted size";
    eng::TextLayoutResult larger;
    style.fontSize = static_cast<float>(fitted + 1);
    layout.Build(label->runs(), style, {200, 80}, larger);
    // One size up already overflows the height of 80, which makes the fitted size the largest that
    // fits.
    EXPECT_GT(larger.size.y, 80.0f);
}

TEST_F(FontTextMeasurerTest, MeasuringTheSameRunsAgainLaysNothingOut) {
    // A measurer of its own, so other labels cannot change its count of misses.
    eng::FontTextMeasurer measurer(eng::FontLibrary::Main());
    const auto runs = eng::RichText::Parse("steady label");
    eng::TextStyle style;
    style.fontSize = 20;
    const eng::Vec2 first = measurer.Measure(runs, style, 100);
    // Read after the first call and compared as it stands, so the check does not depend on how
    // many layouts one measurement takes.
    const std::uint64_t misses = measurer.misses();
    EXPECT_EQ(measurer.Measure(runs, style, 100), first);
    EXPECT_EQ(measurer.misses(), misses);
    EXPECT_GT(first.x, 0.0f);
}

} // namespace
} // namespace engtest
