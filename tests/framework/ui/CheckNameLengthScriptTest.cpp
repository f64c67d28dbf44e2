/*
 * Tests the cutting of names to a limit measured in weights rather than characters, where the
 * split type decides what each character weighs. The first tests call the static cut directly,
 * including unknown types and the log of the UTF-8 variant. The last one attaches the component to
 * an input field and checks that typed text is cut in place.
 */
#include "framework/ui/CheckNameLengthScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using BrineFramework::CheckNameLengthScript;
using Split = CheckNameLengthScript::SplitType;

TEST(CheckNameLengthScript, NamesAreCutByTheirWeightedLength) {
    struct Case {
        const char* text;
        int limit;
        Split type;
        const char* expected;
    };
    // The cut falls before the first character that would pass the limit, and nothing after it is
    // taken. With ASCII a Chinese character weighs 2, so five fill a limit of 10. A pair weighing
    // 4 fits after six letters (6 + 4 = 10) but not after eight (8 + 4 = 12).
    const Case cases[] = {
        {"abcdefghijk", 10, Split::ASCII, "abcdefghij"},
        {"一二三四五六七八九十", 10, Split::ASCII, "一二三四五"},
        {"abc?abc", 4, Split::ASCII, "abc"},          // the question mark weighs 2
        {"abc?", 5, Split::ASCII, "abc?"},
        {"ééééééééééé", 10, Split::Unicode, "éééééééééé"}, // up to 0xFF weighs 1
        {"中中中中中中", 10, Split::Unicode, "中中中中中"},
        {"éééééé", 10, Split::GB, "ééééé"},            // two bytes in UTF-8
        {"éééééé", 10, Split::UTF8, "ééééé"},
        {"", 10, Split::ASCII, ""},
        {"abc", 10, Split::GB, "abc"},
        {"abcdefgh😀", 10, Split::ASCII, "abcdefgh"},   // never half of a pair
        {"abcdef😀", 10, Split::ASCII, "abcdef😀"},     // the pair weighs 4
        {"abcdefghi😀", 10, Split::Unicode, "abcdefghi"},
        {"abcdefghij😀", 10, Split::ASCII, "abcdefghij"}, // the pair lies past the first 11 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(CheckNameLengthScript::SplitName(c.text, c.limit, c.type), c.expected);
    }
}

TEST(CheckNameLengthScript, UnknownSplitTypeGivesTheEmptyText) {
    // Neither 0 nor 5 matches a split type, and the result is empty rather than the uncut text.
    EXPECT_EQ(CheckNameLengthScript::SplitName("abc", 10, static_cast<Split>(0)), "");
    EXPECT_EQ(CheckNameLengthScript::SplitName("abc", 10, static_cast<Split>(5)), "");
}

TEST(CheckNameLengthScript, Utf8CutLogsEachUnitItLooksAt) {
    eng::LogCapture log;
    // The a takes one byte and é two, so 1 + 2 = 3 passes the limit of 2. The é is still logged,
    // since its size has to be measured before it can be dropped.
    EXPECT_EQ(CheckNameLengthScript::SplitName("aé", 2, Split::UTF8), "a");
    EXPECT_EQ(log.Count("temp =============== aé"), 1);
    // Bytes are logged in binary without leading zeros: 'a' is 97, seven digits.
    EXPECT_TRUE(log.Contains("[aé]1100001  "));
    EXPECT_TRUE(log.Contains("[aé]11000011  10101001  "));
    EXPECT_EQ(log.Count("字节数=1"), 1);
    EXPECT_EQ(log.Count("字节数=2"), 1);
}

} // namespace

#include "engine/ui/InputField.h"
#include "engine/ui/UiFixture.h"

namespace {

class CheckNameLengthScriptInput : public engtest::UiFixture {};

TEST_F(CheckNameLengthScriptInput, TypedTextIsCutToTheLimit) {
    eng::Node* n = MakeImage(MakeCanvas(), "Name", {0, 0}, {300, 60})->node();
    auto* field = n->AddComponent<eng::InputField>();
    auto* check = n->AddComponent<CheckNameLengthScript>();
    check->input = field;
    // One frame passes before the first text is set, with the limit and split type left at their
    // defaults.
    Step();
    std::vector<std::string> seen;
    field->onValueChanged += [&](const std::string& text) { seen.push_back(text); };

    field->SetText("abcdefghijk");
    EXPECT_EQ(field->text(), "abcdefghij");
    // Seven characters of weight 2 make 14; five of them fill the default limit of 10.
    field->SetText("一二三四五六七");
    EXPECT_EQ(field->text(), "一二三四五");
    field->SetText("");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(seen.back(), "");
}

} // namespace
