/*
 * Checks that the rich text parser splits marked-up text into runs with colour, size, bold and
 * italic. Describe turns the runs into one string, so a table row can hold a whole expected
 * result.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engtest {
namespace {

using eng::RichText;
using eng::TextRun;

// Style marks follow the text in a fixed order: colour, size, bold, italic. Only the red channel
// is written, scaled to 255 and rounded, so #80FFFFFF shows as c128.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        out += "[" + r.text;
        if (r.hasColor) {
            out += " c" + std::to_string(static_cast<int>(r.color.r * 255 + 0.5f));
        }
        if (r.size > 0) {
            out += " s" + std::to_string(static_cast<int>(r.size));
        }
        out += r.bold ? " b" : "";
        out += r.italic ? " i" : "";
        out += "]";
    }
    return out;
}

TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
    struct Case {
        const char* text;
        const char* runs;
    };
    // Nested tags add to the outer style, and an unclosed tag lasts to the end. A tag with an
    // unknown name or a bad value stays as text together with its closing tag. In "[bold  b]" the
    // first space belongs to the text and the second to the mark.
    const Case cases[] = {
        {"plain", "[plain]"},
        {"Get <color=#FF0000>100</color> coins", "[Get ][100 c255][ coins]"},
        {"<size=40>big</size> small", "[big s40][ small]"},
        {"<b>bold <i>both</i></b>", "[bold  b][both b i]"},
        {"<color=red><size=20>a</size>b</color>", "[a c255 s20][b c255]"},
        {"<color=\"#80FFFFFF\">q</color>", "[q c128]"},
        {"unclosed <b>to the end", "[unclosed ][to the end b]"},
        {"stray </b> stays", "[stray </b> stays]"},
        {"<blink>kept</blink>", "[<blink>kept</blink>]"},
        {"<color=nothing>bad value</color>", "[<color=nothing>bad value</color>]"},
        {"<size=-3>no</size>", "[<size=-3>no</size>]"},
        {"a < b > c", "[a < b > c]"},
        {"open <", "[open <]"},
        {"中文<color=#00FF00>绿色</color>", "[中文][绿色 c0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(RichText::Parse(c.text)), c.runs);
    }
}

TEST(RichText, WithoutRichTextTagsAreText) {
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", false)), "[<b>x</b>]");
    EXPECT_EQ(RichText::StripTags("<b>Lv.</b><color=#FFFF00>12</color>"), "Lv.12");
}

} // namespace
} // namespace engtest
