/*
 * Drives an input field through injected pointer, key and text events and checks its text, its
 * label, its placeholder and its events. A tap focuses the field, typed text then passes through
 * the content filter and the character limit, and Return, Escape or a tap elsewhere ends the edit.
 * Handlers attached in SetUp record value changes and finished edits in order, so tests can
 * compare whole histories.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::InputField;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        eng::Node* n = MakeImage(canvas, "Name", {}, {300, 60})->node();
        field = n->AddComponent<InputField>();
        label = MakeRect(n, "Text", {}, {280, 50})->AddComponent<eng::Text>();
        hint = MakeRect(n, "Placeholder", {}, {280, 50})->AddComponent<eng::Text>();
        hint->SetText("Enter a name");
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        field->onValueChanged += [this](const std::string& t) { changed.push_back(t); };
        field->onEndEdit += [this](const std::string& t) { ended.push_back(t); };
    }
    void Type(const std::string& text) {
        eng::Input::InjectText(text);
        Step();
    }
    // Key down and key up get a frame each, so the key is released again before the next event is
    // injected.
    void Press(eng::Key key) {
        eng::Input::InjectKeyDown(key);
        Step();
        eng::Input::InjectKeyUp(key);
        Step();
    }
    eng::Node* canvas = nullptr;
    InputField* field = nullptr;
    eng::Text* label = nullptr;
    eng::Text* hint = nullptr;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsReturnEnds) {
    EXPECT_TRUE(hint->enabled());
    Tap(Center());
    ASSERT_TRUE(field->isFocused());
    Type("Li");
    Type("明");
    EXPECT_EQ(field->text(), "Li明");
    EXPECT_EQ(label->text(), "Li明");
    EXPECT_FALSE(hint->enabled());
    // The last character takes three bytes in UTF-8, yet one Backspace has to remove it whole.
    Press(eng::Key::Backspace);
    EXPECT_EQ(field->text(), "Li");
    Press(eng::Key::Return);
    EXPECT_FALSE(field->isFocused());
    // One entry per edit: two for the typing and one for Backspace. Return adds none here; it
    // reports through onEndEdit.
    const std::vector<std::string> expectedChanges = {"Li", "Li明", "Li"};
    EXPECT_EQ(changed, expectedChanges);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Li");
    Type("x"); // no longer focused
    EXPECT_EQ(field->text(), "Li");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndEscapeRestores) {
    field->SetText("old");
    Tap(Center());
    Type("er");
    // The field is 60 high, so a point 400 from its centre is well outside it.
    Tap(Center({0, 400}));
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "older");

    Tap(Center());
    Type("!!");
    Press(eng::Key::Escape);
    // Escape goes back to the text this edit began with, which is the result of the first edit and
    // not the initial "old".
    EXPECT_EQ(field->text(), "older");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, LimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    field->SetCharacterLimit(3);
    // Two letters and the emoji make four units. Cutting at three would halve the emoji, so it is
    // dropped whole; in "a😀b" the first three units end on a character boundary and are kept.
    field->SetText("ab😀"); // the emoji takes two units
    EXPECT_EQ(field->text(), "ab");
    field->SetText("a😀b");
    EXPECT_EQ(field->text(), "a😀");
    Tap(Center());
    // The text already fills all three units, so typing changes nothing.
    Type("zz");
    EXPECT_EQ(field->text(), "a😀");
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    struct Case {
        eng::ContentType type;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // A minus is kept only at the front and a decimal number keeps only its first point. Masking
    // counts characters, not bytes: "pässwd" shows six stars although its ä takes two bytes.
    const Case cases[] = {
        {eng::ContentType::Standard, "a1 -.中", "a1 -.中", "a1 -.中"},
        {eng::ContentType::IntegerNumber, "-12-3.4a", "-1234", "-1234"},
        {eng::ContentType::DecimalNumber, "-1.2.3", "-1.23", "-1.23"},
        {eng::ContentType::Alphanumeric, "ab_12 中", "ab12", "ab12"},
        {eng::ContentType::Pin, "12ab34", "1234", "****"},
        {eng::ContentType::Password, "pässwd", "pässwd", "******"},
        {eng::ContentType::EmailAddress, "a b@c.d", "ab@c.d", "ab@c.d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the previous case's text before the type changes, without raising an event.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(label->text(), c.shown);
    }
}

TEST_F(InputFieldTest, ReadOnlyAndNonInteractableFieldsTakeNoText) {
    field->SetReadOnly(true);
    Tap(Center());
    Type("x");
    EXPECT_EQ(field->text(), "");
    field->SetReadOnly(false);
    // Drops any focus left from the first tap, so the last check depends on the second tap alone.
    field->DeactivateInputField();
    field->SetInteractable(false);
    Tap(Center());
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, MultiLineNewlineKeepsEditingOnReturn) {
    field->SetLineType(eng::LineType::MultiLineNewline);
    Tap(Center());
    Type("a");
    Press(eng::Key::Return);
    Type("b");
    // Return goes into the text here, whereas with the default line type it ends the edit.
    EXPECT_EQ(field->text(), "a\nb");
    EXPECT_TRUE(field->isFocused());
}

} // namespace
} // namespace engtest
