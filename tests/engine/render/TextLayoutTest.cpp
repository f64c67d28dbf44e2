/*
 * Checks how styled runs become lines and positioned glyphs: where lines break, how big the block
 * is, and where alignment puts it in the box. Lay() parses markup, builds into the shared m_out
 * and returns it; Lines() then turns that result back into text per line. The fake metrics have
 * fixed widths, so expected values can be worked out by hand. Measuring without building has to
 * give the same size.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderFakes.h"
#include "engine/ui/RichText.h"

namespace engtest {
namespace {

using eng::TextAnchor;
using eng::TextLayoutResult;
using eng::TextLayoutStyle;
using eng::Vec2;

/// Size 10: Latin glyphs 5 wide, CJK 10 wide, lines 12.5 high.
class TextLayoutTest : public ::testing::Test {
protected:
    // Must stay declared before m_layout, which is constructed from it; members are initialised in
    // the order they are declared.
    FixedFontMetrics m_fonts;
    eng::TextLayout m_layout{m_fonts};
    // Reused by each build, so a layout with no lines has to clear what the previous one left
    // here.
    TextLayoutResult m_out;

    // The size is fixed at 10 to match the widths and heights given above the class.
    static TextLayoutStyle Style(TextAnchor alignment = TextAnchor::UpperLeft) {
        TextLayoutStyle s;
        s.fontSize = 10;
        s.alignment = alignment;
        return s;
    }

    // The reference returned is m_out itself, so the next call overwrites what an earlier one
    // gave. The default box position and style are upper left, without truncation.
    const TextLayoutResult& Lay(const std::string& markup, Vec2 box, const TextLayoutStyle& style = Style()) {
        m_runs = eng::RichText::Parse(markup);
        m_layout.Build(m_runs, style, box, m_out);
        return m_out;
    }

    /// The characters of each line.
    std::vector<std::u32string> Lines() const {
        std::vector<std::u32string> out;
        for (const auto& line : m_out.lines) {
            std::u32string text;
            // Glyphs lie in one flat array for the whole text, and each line is a range of it.
            for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                text += m_out.glyphs[g].codePoint;
            }
            out.push_back(text);
        }
        return out;
    }

    std::vector<eng::TextRun> m_runs;
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::u32string> lines;
    };
    // Widths count 5 per Latin glyph or space and 10 per CJK one. In the comma case 中文 would fill
    // 20 exactly, but the comma would then begin the next line, so 文 moves down with it. A width
    // of 0 turns wrapping off, and a final line feed still opens an empty line.
    const Case cases[] = {
        {"aaa bbb ccc", 30, {U"aaa", U"bbb", U"ccc"}},
        {"aaa bbb ccc", 36, {U"aaabbb", U"ccc"}},      // "aaa bbb" is 35 wide; spaces have no glyph
        {"abcdefghij", 20, {U"abcd", U"efgh", U"ij"}}, // no space: broken where it overflows
        {"中文很好看", 25, {U"中文", U"很好", U"看"}},
        {"中文，很好", 20, {U"中", U"文，", U"很好"}}, // a comma never starts a line
        {"ab\ncd\n", 0, {U"ab", U"cd", U""}},          // line feeds always break
        {"aaa    bbb", 15, {U"aaa", U"bbb"}},          // spaces at a break are dropped
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        Lay(c.text, {c.width, 0});
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(TextLayoutTest, SizeIsTheWidestLineWithoutTrailingSpacesAndTheHeightOfAllLines) {
    // The first line counts as 2 x 5 = 10, not 25, because its three trailing spaces are left out.
    // The second, 4 x 5 = 20, sets the width, and two lines of 12.5 give the height.
    Lay("ab   \nabcd", {0, 0});
    EXPECT_FLOAT_EQ(m_out.size.x, 20.0f);
    EXPECT_FLOAT_EQ(m_out.size.y, 25.0f);
    EXPECT_FLOAT_EQ(m_out.lines[0].width, 10.0f);
}

TEST_F(TextLayoutTest, RunsSetSizeBoldAndColourAndTheLineTakesItsTallestGlyph) {
    Lay("a<size=20>b</size><b>c</b><color=#ff0000>d</color>", {0, 0});
    ASSERT_EQ(m_out.glyphs.size(), 4u);
    EXPECT_EQ(m_out.glyphs[1].font.pixelSize, 20);
    EXPECT_TRUE(m_out.glyphs[2].font.bold);
    EXPECT_FALSE(m_out.glyphs[1].font.bold);
    EXPECT_FALSE(m_out.glyphs[0].hasColor);
    EXPECT_TRUE(m_out.glyphs[3].hasColor);
    EXPECT_EQ(m_out.glyphs[3].color, eng::Color(1, 0, 0, 1));
    // The one glyph of size 20 doubles the usual 12.5 for the whole line, and its baseline moves
    // from 10 to 20 for the smaller glyphs too.
    EXPECT_FLOAT_EQ(m_out.lines[0].height, 25.0f);
    EXPECT_FLOAT_EQ(m_out.lines[0].baseline, 20.0f);
    EXPECT_FLOAT_EQ(m_out.glyphs[2].pen.x, 15.0f); // 5 + 10
}

TEST_F(TextLayoutTest, CjkCharactersTakeTheCjkFamily) {
    Lay("a中", {0, 0});
    EXPECT_EQ(m_out.glyphs[0].font.family, eng::FontFamily::Latin);
    EXPECT_EQ(m_out.glyphs[1].font.family, eng::FontFamily::Cjk);
    EXPECT_FLOAT_EQ(m_out.size.x, 15.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineAndTheBlockInTheBox) {
    struct Case {
        TextAnchor anchor;
        float firstX;  ///< "ab" (10 wide) in a 100 x 100 box
        float secondX; ///< "abcd" (20 wide)
        float top;     ///< of the first line; the block is 25 high
    };
    // Each line is placed by its own width: right gives 100 - 10 = 90 and 100 - 20 = 80, centre
    // gives half of that. The block moves as one: the bottom is 100 - 25 = 75, and the middle,
    // 37.5, is expected as the whole pixel 38.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 0},       {TextAnchor::UpperCenter, 45, 40, 0},
        {TextAnchor::UpperRight, 90, 80, 0},    {TextAnchor::MiddleLeft, 0, 0, 38},
        {TextAnchor::MiddleCenter, 45, 40, 38}, {TextAnchor::LowerRight, 90, 80, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Lay("ab\nabcd", {100, 100}, Style(c.anchor));
        EXPECT_FLOAT_EQ(m_out.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(m_out.lines[1].x, c.secondX);
        EXPECT_FLOAT_EQ(m_out.lines[0].top, c.top);
        EXPECT_FLOAT_EQ(m_out.glyphs[0].pen.x, c.firstX);
        // The pen sits on the baseline, 10 below the top of a line at this size.
        EXPECT_FLOAT_EQ(m_out.glyphs[0].pen.y, c.top + 10);
    }
}

TEST_F(TextLayoutTest, TruncateDropsTheLinesBelowTheBox) {
    TextLayoutStyle style = Style();
    style.truncate = true;
    // The lines end at 12.5, 25 and 37.5, so the third does not fit in 30. It is dropped whole,
    // and the size counts only the lines kept.
    Lay("a\nb\nc", {100, 30}, style);
    EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"a", U"b"}));
    EXPECT_FLOAT_EQ(m_out.size.y, 25.0f);
    // Not even the first line fits in 10, so nothing is left, glyphs included.
    Lay("a\nb\nc", {100, 10}, style);
    EXPECT_TRUE(m_out.lines.empty());
    EXPECT_TRUE(m_out.glyphs.empty());
    style.truncate = false;
    // Without truncation the same box is simply overflowed.
    Lay("a\nb\nc", {100, 10}, style);
    EXPECT_EQ(m_out.lines.size(), 3u);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheLineAdvance) {
    TextLayoutStyle style = Style();
    style.lineSpacing = 2.0f;
    Lay("a\nb", {0, 0}, style);
    // The advance is 12.5 x 2 = 25. The last line is scaled as well, which makes the total 50
    // rather than 37.5.
    EXPECT_FLOAT_EQ(m_out.lines[1].top, 25.0f);
    EXPECT_FLOAT_EQ(m_out.size.y, 50.0f);
}

TEST_F(TextLayoutTest, MeasureAgreesWithTheLayout) {
    // Chosen to cover breaks at spaces, breaks between CJK characters with a comma, an empty line,
    // and a change of size.
    const std::string texts[] = {"aaa bbb ccc ddd", "中文很好看，也很长", "a\n\nb", "<size=30>big</size> small"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto runs = eng::RichText::Parse(text);
        const Vec2 measured = m_layout.Measure(runs, Style(), 40);
        // Measure takes only a width, so the box is given no height here. The sizes are compared
        // exactly, so both must add up in the same way.
        m_layout.Build(runs, Style(), {40, 0}, m_out);
        EXPECT_EQ(measured, m_out.size);
    }
}

TEST_F(TextLayoutTest, IllFormedUtf8DrawsReplacementCharacters) {
    // The literal is split because a hex escape takes every hex digit that follows, and 'b' is
    // one. The byte 0xFF never occurs in valid UTF-8; it becomes one glyph and the 'b' after it
    // survives.
    Lay("a\xff"
        "b",
        {0, 0});
    ASSERT_EQ(m_out.glyphs.size(), 3u);
    EXPECT_EQ(m_out.glyphs[1].codePoint, U'\uFFFD');
}

} // namespace
} // namespace engtest
