/*
 * Checks how a label turns its string into sizes: the built-in width estimate, the preferred width
 * and height, and the best-fit font size. Two tests hand parsed runs straight to the measurer,
 * while the others build a Text on a bare rectangle and ask it for the result. Those labels
 * measure through the one measurer held by TextMeasurer::Set, which is shared state. A test that
 * installs its own therefore sets null again before its local object goes away, which also brings
 * the estimate back.
 */
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::MonospaceTextMeasurer;
using eng::Text;

class TextTest : public UiFixture {
protected:
    Text* Label(eng::Vec2 size, const std::string& text, int fontSize = 20) {
        auto* t = MakeRect(nullptr, "Label", {}, size)->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(text);
        return t;
    }
};

TEST_F(TextTest, MonospaceEstimateCountsWideCharactersAsFullWidth) {
    struct Case {
        const char* text;
        // Zero means no limit, so 中文字 stays on one line of 3 x 20 = 60.
        float wrap;
        // The widest line, not the wrap width: with a limit of 75 the result is 70, the seven
        // characters of "one two". With a limit of 45 the ten-letter word splits into 4, 4 and 2
        // letters, giving 40 by 3 x 24 = 72.
        float width;
        float height;
    };
    // Size 20: narrow 10, wide 20, one line 24.
    const Case cases[] = {
        {"abcd", 0, 40, 24},
        {"中文字", 0, 60, 24},
        {"ab\ncd e", 0, 40, 48},
        {"one two three", 75, 70, 48},        // "one two" fits 70, "three" goes down
        {"一二三四五", 50, 40, 72},            // two wide characters a line
        {"abcdefghij", 45, 40, 72},           // a word longer than the line is broken
        {"", 0, 0, 0},
    };
    MonospaceTextMeasurer m;
    eng::TextStyle style;
    style.fontSize = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = eng::RichText::Parse(c.text);
        const eng::Vec2 size = m.Measure(runs, style, c.wrap);
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
    }
}

TEST_F(TextTest, SizedRunsMakeTheirLineTaller) {
    MonospaceTextMeasurer m;
    eng::TextStyle style;
    style.fontSize = 20;
    const auto runs = eng::RichText::Parse("a<size=40>B</size>\nc");
    const eng::Vec2 size = m.Measure(runs, style, 0);
    // The first line is a at 10 plus B at half of 40, so 30, wider than c at 10. Its height
    // follows the tallest run, 40 x 1.2 = 48, and the second line is back to 24.
    EXPECT_FLOAT_EQ(size.x, 30);
    EXPECT_FLOAT_EQ(size.y, 48 + 24);
}

TEST_F(TextTest, PreferredSizesIgnoreTagsAndWrapAtTheRectangle) {
    Text* t = Label({100, 50}, "<color=#FF0000>hello world again</color>");
    EXPECT_EQ(t->plainText(), "hello world again");
    // 17 characters at 10 each. The preferred width takes no notice of the 100 wide rectangle, but
    // the height below does: "hello world" would need 110, so each word gets its own line.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 170);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 72); // three lines at width 100
    // Overflow lifts the wrap limit, so the same text is one line of 24 again.
    t->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = Label({100, 30}, "abcdef");
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(10);
    t->SetResizeTextMaxSize(60);
    // Height decides here: at 25 the six letters take only 6 x 12.5 = 75 of the 100 available.
    EXPECT_EQ(t->FittedFontSize(), 25); // one line of 25 x 1.2 = 30; 26 is too tall
    t->SetText("abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz");
    // At size 10 the 53 characters need 265 in width, so at least three lines of 12, or 36 against
    // a height of 30. The minimum is returned although the text still overflows.
    EXPECT_EQ(t->FittedFontSize(), 10); // nothing fits: the minimum
    t->SetResizeTextForBestFit(false);
    EXPECT_EQ(t->FittedFontSize(), 20);
}

/// A measurer that makes every text one fixed size, as a renderer with real fonts would measure.
class FixedMeasurer : public eng::TextMeasurer {
public:
    // Ignores the runs, the style and the wrap width, so a result of 7 x 9 can only have come from
    // here, and a larger font size never makes a text too big.
    eng::Vec2 Measure(std::span<const eng::TextRun>, const eng::TextStyle&, float) const override { return {7, 9}; }
};

TEST_F(TextTest, BestFitIsSearchedAgainWhenWhatItDependsOnChanges) {
    // The fitted size is kept between calls: after each change it must equal a fresh label's.
    struct Case {
        const char* what;
        // Applied to both labels of a row, so no expected size has to be worked out by hand.
        std::function<void(Text&)> change;
    };
    const std::vector<Case> cases = {
        {"text", [](Text& t) { t.SetText("abcdefghijkl"); }},
        {"rich text off", [](Text& t) { t.SetSupportRichText(false); }},
        {"rectangle", [](Text& t) { t.rectTransform()->SetSizeDelta({100, 60}); }},
        {"parent rectangle", [](Text& t) { t.node()->parent()->GetComponent<eng::RectTransform>()->SetSizeDelta({80, 40}); }},
        {"minimum", [](Text& t) { t.SetResizeTextMinSize(28); }},
        {"maximum", [](Text& t) { t.SetResizeTextMaxSize(12); }},
        {"font size of sized runs", [](Text& t) { t.SetFontSize(40); }},
        {"style", [](Text& t) { t.SetFontStyle(eng::FontStyle::Bold); }},
        {"line spacing", [](Text& t) { t.SetLineSpacing(2.0f); }},
        {"overflow", [](Text& t) { t.SetVerticalOverflow(eng::VerticalWrapMode::Overflow); }},
        {"wrapping", [](Text& t) { t.SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow); }},
    };
    // Builds a new parent and label on each call, so that the two labels compared share no kept
    // result.
    const auto make = [this] {
        eng::Node* parent = MakeRect(nullptr, "Parent", {}, {200, 100});
        auto* rt = MakeRect(parent, "Label", {}, {0, 0})->GetComponent<eng::RectTransform>();
        // The label is created with size zero and takes its area from the 200 x 100 parent. This
        // is what lets the "parent rectangle" row change the fit without touching the label
        // itself.
        rt->Stretch();
        auto* t = rt->node()->AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText("abc <size=30>def</size> ghi");
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(8);
        t->SetResizeTextMaxSize(60);
        return t;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text* kept = make();
        // This call makes the label search and keep a size before the change. Without it both
        // labels would be searching for the first time, and an outdated kept size would go
        // unnoticed.
        const int before = kept->FittedFontSize();
        c.change(*kept);
        Text* fresh = make();
        c.change(*fresh);
        EXPECT_EQ(kept->FittedFontSize(), fresh->FittedFontSize()) << "was " << before;
    }
    FixedMeasurer fixed;
    Text* kept = make();
    (void)kept->FittedFontSize();
    eng::TextMeasurer::Set(&fixed);
    // 7 x 9 fits into 200 x 100 at any font size, so the search ends at the maximum of 60.
    EXPECT_EQ(kept->FittedFontSize(), 60) << "a new measurer measures again";
    eng::TextMeasurer::Set(nullptr);
}

TEST_F(TextTest, RendererMeasurerReplacesTheEstimate) {
    FixedMeasurer fixed;
    eng::TextMeasurer::Set(&fixed);
    Text* t = Label({100, 50}, "anything");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 7);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 9);
    eng::TextMeasurer::Set(nullptr);
    // The label was not touched since the last measurement, so the change of measurer alone must
    // bring back the estimate: 8 letters x 10 = 80.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 80);
}

} // namespace
} // namespace engtest
