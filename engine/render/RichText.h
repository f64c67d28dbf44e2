// Rich text: <b>, <i>, <color=...> and <size=...> tags turned into characters with their styles.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace eng {

struct SpanStyle {
    float size = 0.0f; ///< pixels
    bool bold = false;
    bool italic = false;
    Color color;
    bool operator==(const SpanStyle&) const = default;
};

/// The characters of a text with a style each. Buffers keep their capacity between parses.
class RichText {
public:
    /// Decodes utf8 (ill-formed bytes become U+FFFD). With rich on, well-formed tags set the style:
    /// <b> </b>, <i> </i>, <color=#RGB|#RRGGBB|#RRGGBBAA|name> </color>, <size=N|N%> </size>. A closing
    /// tag ends the latest open tag of its kind. Anything else that looks like a tag, and a closing
    /// tag with nothing open, stays as text.
    void Parse(std::string_view utf8, const SpanStyle& base, bool rich);

    [[nodiscard]] int size() const { return static_cast<int>(m_chars.size()); }
    [[nodiscard]] char32_t CharAt(int i) const { return m_chars[i]; }
    [[nodiscard]] const SpanStyle& StyleAt(int i) const { return m_styles[m_styleOf[i]]; }

    /// A colour name or "#..." hex form as the tag takes it.
    [[nodiscard]] static bool ParseColor(std::string_view text, Color& out);

private:
    enum class TagKind : std::uint8_t { Bold, Italic, Color, Size };
    struct OpenTag {
        TagKind kind;
        int styleIndex; ///< the style the tag set
    };

    /// Length of the tag at text[pos] when it is a tag this parser takes, else 0.
    int TryTag(std::string_view text, std::size_t pos);
    void Push(TagKind kind, const SpanStyle& style);
    bool Pop(TagKind kind);

    std::vector<char32_t> m_chars;
    std::vector<std::uint16_t> m_styleOf;
    std::vector<SpanStyle> m_styles;
    std::vector<OpenTag> m_open;
    int m_current = 0;
    float m_baseSize = 0.0f;
};

} // namespace eng
