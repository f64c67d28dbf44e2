// Text inputs: a selectable that takes typed text while focused, with a limit and a content type.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Graphic;
class Text;

enum class ContentType : int {
    Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5, Password = 6, Pin = 7,
};
constexpr int EnumCount(ContentType) { return 8; }
enum class LineType : int { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
constexpr int EnumCount(LineType) { return 3; }

/// A click focuses it (it becomes the selected node); a press elsewhere ends the edit. While
/// focused it takes Input::inputString() each frame, Backspace removes the last character, Return
/// ends the edit (adds a line feed with MultiLineNewline), Escape restores the text from before
/// the edit and ends it. characterLimit counts UTF-16 units (0: none) and never splits a
/// character. Characters the content type does not allow are dropped. The label shows the text
/// (asterisks for Password and Pin); the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler,
                   public IUpdateSelectedHandler {
public:
    InputField() = default;
    /// Copies the settings; listeners stay with the original.
    InputField(const InputField& other);

    Event<const std::string&> onValueChanged;
    /// Raised when an edit ends (Return, a press elsewhere, Escape, DeactivateInputField).
    Event<const std::string&> onEndEdit;
    /// Raised before onEndEdit when Return ends a single-line or submit edit.
    Event<const std::string&> onSubmit;

    [[nodiscard]] const std::string& text() const { return m_text; }
    /// Filtered and cut to the limit; raises onValueChanged when the text changes.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }
    [[nodiscard]] int characterLimit() const { return m_characterLimit; }
    /// Cuts the text when it is longer; negative counts as none.
    void SetCharacterLimit(int limit);
    [[nodiscard]] ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType type);
    [[nodiscard]] LineType lineType() const { return m_lineType; }
    void SetLineType(LineType type) { m_lineType = type; }
    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    [[nodiscard]] Text* textComponent() const;
    void SetTextComponent(Text* text);
    [[nodiscard]] Graphic* placeholder() const;
    void SetPlaceholder(Graphic* graphic);
    [[nodiscard]] bool isFocused() const { return m_focused; }

    /// Focuses the field (selects its node).
    void ActivateInputField();
    /// Ends the edit (raises onEndEdit) and drops the selection.
    void DeactivateInputField();
    /// Whether the content type allows c after the text so far.
    [[nodiscard]] bool IsAllowed(char32_t c, const std::string& before) const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("text", m_text);
        v("characterLimit", m_characterLimit);
        v("contentType", m_contentType);
        v("lineType", m_lineType);
        v("readOnly", m_readOnly);
        v("textComponent", m_textComponent);
        v("placeholder", m_placeholder);
    }
    void OnFieldsLoaded();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Assign(std::string_view text, bool notify);
    [[nodiscard]] std::string Filter(std::string_view text) const;
    void Insert(std::string_view typed);
    void Backspace();
    void EndEdit();
    void UpdateLabel();

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    bool m_readOnly = false;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    bool m_focused = false;
    std::string m_textBeforeEdit;
};

} // namespace eng
