/*
 * Runs a text edit on top of node selection. A click selects the node, OnSelect starts the edit
 * and remembers the text, OnUpdateSelected applies the keys, and OnDeselect ends it. Edits and
 * setters change the text through Assign, which filters it, refreshes the label and can raise
 * onValueChanged. m_focused marks a running edit and keeps EndEdit from being called twice for
 * one.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf16.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

} // namespace

// The edit state is not copied, so a copy of a focused field starts unfocused.
InputField::InputField(const InputField& other)
    : Selectable(other), m_text(other.m_text), m_characterLimit(other.m_characterLimit),
      m_contentType(other.m_contentType), m_lineType(other.m_lineType), m_readOnly(other.m_readOnly),
      m_textComponent(other.m_textComponent), m_placeholder(other.m_placeholder) {}

Text* InputField::textComponent() const { return m_textComponent.Get(); }
Graphic* InputField::placeholder() const { return m_placeholder.Get(); }

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    m_placeholder = graphic;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    // Assigning the text to itself runs the filter again: with a limit of 3, "hello" becomes "hel"
    // and listeners hear of it.
    Assign(m_text, true);
}

void InputField::SetContentType(ContentType type) {
    m_contentType = type;
    // With a single line, Return submits a number instead of trying to add a line feed.
    if (type == ContentType::Pin || type == ContentType::IntegerNumber || type == ContentType::DecimalNumber) {
        m_lineType = LineType::SingleLine;
    }
    Assign(m_text, true);
}

void InputField::OnFieldsLoaded() {
    if (m_characterLimit < 0) {
        m_characterLimit = 0;
    }
    // Writes the field directly, so loading raises no event; OnEnable refreshes the label.
    m_text = Filter(m_text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    if (m_focused) {
        EndEdit();
    }
    Selectable::OnDisable();
}

bool InputField::IsAllowed(char32_t c, const std::string& before) const {
    // Control characters are refused before the content type is asked. A line feed that passes
    // here must still be allowed by the type, and the digit types refuse it.
    if (c < 0x20 && !(c == U'\n' && m_lineType == LineType::MultiLineNewline)) {
        return false;
    }
    switch (m_contentType) {
    case ContentType::IntegerNumber:
        return IsDigit(c) || (c == U'-' && before.empty());
    case ContentType::DecimalNumber:
        // Only the first point is kept, so "1.2.3" filters to "1.23".
        return IsDigit(c) || (c == U'-' && before.empty()) || (c == U'.' && before.find('.') == std::string::npos);
    case ContentType::Pin:
        return IsDigit(c);
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::EmailAddress:
        return c > U' ' && c < 0x7F;
    case ContentType::Name:
        return !IsDigit(c);
    case ContentType::Standard:
    case ContentType::Password:
        return true;
    }
    return true;
}

std::string InputField::Filter(std::string_view text) const {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = DecodeUtf8(text, pos);
        if (!IsAllowed(c, out)) {
            continue;
        }
        std::string next = out;
        AppendUtf8(next, c);
        // Stops at the first character that does not fit, so no later, shorter one slips in. A
        // character that takes two UTF-16 units is dropped whole when one unit is left.
        if (m_characterLimit > 0 && Utf16Length(next) > m_characterLimit) {
            break;
        }
        out = std::move(next);
    }
    return out;
}

void InputField::Assign(std::string_view text, bool notify) {
    // Filter builds a new string before m_text changes, so callers may pass m_text itself.
    std::string filtered = Filter(text);
    if (filtered == m_text) {
        // The label is refreshed even for equal text, because a new content type may change how it
        // is shown.
        UpdateLabel();
        return;
    }
    m_text = std::move(filtered);
    UpdateLabel();
    if (notify) {
        onValueChanged.Invoke(m_text);
    }
}

// Appends at the end of the text. Each character is checked against all the text before it, so a
// minus typed after "5" is dropped. If nothing is accepted, Assign sees equal text and raises no
// event.
void InputField::Insert(std::string_view typed) {
    std::string next = m_text;
    std::size_t pos = 0;
    while (pos < typed.size()) {
        const char32_t c = DecodeUtf8(typed, pos);
        if (!IsAllowed(c, next)) {
            continue;
        }
        std::string candidate = next;
        AppendUtf8(candidate, c);
        if (m_characterLimit > 0 && Utf16Length(candidate) > m_characterLimit) {
            break;
        }
        next = std::move(candidate);
    }
    Assign(std::move(next), true);
}

void InputField::Backspace() {
    if (m_text.empty()) {
        return;
    }
    // Back to the start of the last UTF-8 sequence.
    std::size_t end = m_text.size() - 1;
    // UTF-8 continuation bytes have the form 10xxxxxx. For the bytes C3 A9 the loop steps from A9
    // back to C3, and both are removed.
    while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80) {
        --end;
    }
    Assign(m_text.substr(0, end), true);
}

void InputField::ActivateInputField() {
    if (IsInteractable()) {
        EventSystem::Main().SetSelected(node());
    }
}

void InputField::DeactivateInputField() {
    if (EventSystem::Main().currentSelected() == node()) {
        EventSystem::Main().SetSelected(nullptr); // ends the edit through OnDeselect
    } else if (m_focused) {
        EndEdit();
    }
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnSelect() {
    // Selecting again during an edit must not overwrite the text that Escape restores.
    if (!IsInteractable() || m_focused) {
        return;
    }
    m_focused = true;
    m_textBeforeEdit = m_text;
}

void InputField::OnDeselect() {
    if (m_focused) {
        EndEdit();
    }
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener that calls DeactivateInputField does not end the
    // edit again.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnUpdateSelected() {
    if (!m_focused) {
        return;
    }
    // Tested before the read-only check, so Escape can also leave a read-only field.
    if (Input::GetKeyDown(Key::Escape)) {
        Assign(m_textBeforeEdit, true);
        DeactivateInputField();
        return;
    }
    if (m_readOnly) {
        return;
    }
    // Typed text goes in before Return is handled, so characters from the same frame are part of
    // what is submitted.
    if (!Input::inputString().empty()) {
        Insert(Input::inputString());
    }
    if (Input::GetKeyDown(Key::Backspace)) {
        Backspace();
    }
    if (Input::GetKeyDown(Key::Return)) {
        if (m_lineType == LineType::MultiLineNewline) {
            Insert("\n");
            return;
        }
        onSubmit.Invoke(m_text);
        DeactivateInputField();
    }
}

void InputField::UpdateLabel() {
    if (Text* label = m_textComponent.Get()) {
        const bool hidden = m_contentType == ContentType::Password || m_contentType == ContentType::Pin;
        label->SetSupportRichText(false);
        // One asterisk per UTF-16 unit, the same unit characterLimit counts.
        label->SetText(hidden ? std::string(static_cast<std::size_t>(Utf16Length(m_text)), '*') : m_text);
    }
    if (Graphic* p = m_placeholder.Get()) {
        p->SetEnabled(m_text.empty());
    }
}

} // namespace eng
