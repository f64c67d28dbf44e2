// Rich text markup: <color=#RRGGBB>, <size=N>, <b> and <i> tags split a text into styled runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace eng {

/// A stretch of text with one style. A size or colour of 0 / unset means the label's own.
struct TextRun {
    std::string text;
    Color color;
    bool hasColor = false;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextRun&) const = default;
};

/// Tags nest; an unclosed tag lasts to the end; a closing tag with no open tag of its kind, an
/// unknown tag, or a tag with a bad value stays in the text as written.
class RichText {
public:
    /// The runs of the text; with richText false the whole text is one plain run.
    [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text, bool richText = true);
    /// The text without its recognised tags.
    [[nodiscard]] static std::string StripTags(std::string_view text);
};

} // namespace eng
