/*
 * Splits marked-up text into styled runs in one pass from left to right. Parse hands what stands
 * between '<' and the next '>' to ReadTag, which decides whether it is a known tag with a usable
 * value. An accepted tag first makes the Builder store the text before it under the old style,
 * then changes the style for what follows. A refused tag stays ordinary text, because the start of
 * the pending text does not move. StripTags runs the same parse and joins the texts, so both agree
 * on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Text.h"
#include "engine/data/HtmlColor.h"

namespace eng {
namespace {

enum class TagKind { Color, Size, Bold, Italic };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0.0f;
};

// Takes off one pair of equal quotes. A lone quote or a mismatched pair is returned unchanged,
// which is why the size must be at least 2.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

/// The tag in body (the text between '<' and '>'), or false when it is none we know.
bool ReadTag(std::string_view body, Tag& tag) {
    // The slash is removed before the name is read, so opening and closing tags share the
    // comparisons below. These are exact: "B" or "b " is not a known name.
    tag.closing = !body.empty() && body.front() == '/';
    if (tag.closing) {
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    if (tag.closing && eq != std::string_view::npos) {
        return false;
    }
    if (name == "b" || name == "i") {
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        // Bold and italic take no value, so "b=1" is refused.
        return eq == std::string_view::npos;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) {
            return true;
        }
        auto c = ParseHtmlColor(value);
        tag.color = c.value_or(Color{});
        return c.has_value();
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) {
            return true;
        }
        auto v = text::ParseFloat(value);
        tag.size = v.value_or(0.0f);
        // Zero is refused because a run's size of 0 already means that no size was set.
        return v.has_value() && *v > 0.0f;
    }
    return false;
}

// The style in force while parsing. Colours and sizes are stacks, so closing an inner tag brings
// back the outer value; bold and italic need just a depth. Each kind is tracked by itself, so tags
// of different kinds may close in any order.
struct Builder {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;

    TextRun Style() const {
        TextRun r;
        r.hasColor = !colors.empty();
        r.color = r.hasColor ? colors.back() : Color{};
        r.size = sizes.empty() ? 0.0f : sizes.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        return r;
    }
    void Append(std::string_view s) {
        if (s.empty()) {
            return;
        }
        TextRun style = Style();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Text with an unchanged style joins the last run. In "a<b></b>c" the empty bold part
            // is skipped and "c" is added to "a", giving one run "ac".
            if (last.hasColor == style.hasColor && last.color == style.color && last.size == style.size &&
                last.bold == style.bold && last.italic == style.italic) {
                last.text += s;
                return;
            }
        }
        style.text = std::string(s);
        runs.push_back(std::move(style));
    }
    // Tests a closing tag without changing anything. Parse needs the answer before it appends the
    // pending text, since Apply would already have altered the style.
    [[nodiscard]] bool CanApply(const Tag& t) const {
        if (!t.closing) {
            return true;
        }
        switch (t.kind) {
        case TagKind::Color:
            return !colors.empty();
        case TagKind::Size:
            return !sizes.empty();
        case TagKind::Bold:
            return bold > 0;
        case TagKind::Italic:
            return italic > 0;
        }
        return false;
    }
    /// False when a closing tag has nothing to close.
    bool Apply(const Tag& t) {
        switch (t.kind) {
        case TagKind::Color:
            return Push(colors, t.closing, t.color);
        case TagKind::Size:
            return Push(sizes, t.closing, t.size);
        case TagKind::Bold:
            return Count(bold, t.closing);
        case TagKind::Italic:
            return Count(italic, t.closing);
        }
        return false;
    }
    template <typename T>
    static bool Push(std::vector<T>& stack, bool closing, const T& value) {
        if (!closing) {
            stack.push_back(value);
            return true;
        }
        if (stack.empty()) {
            return false;
        }
        stack.pop_back();
        return true;
    }
    static bool Count(int& depth, bool closing) {
        if (!closing) {
            ++depth;
            return true;
        }
        if (depth == 0) {
            return false;
        }
        --depth;
        return true;
    }
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, bool richText) {
    Builder b;
    if (!richText) {
        b.Append(text);
        return b.runs;
    }
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        Tag tag{};
        // With no '>' left, no later '<' can form a tag either, so the rest is plain text.
        if (close == std::string_view::npos) {
            break;
        }
        if (!ReadTag(text.substr(i + 1, close - i - 1), tag)) {
            // Steps one character, not past the '>', so a real tag inside the refused span is
            // still found: in "<<b>" the body "<b" fails, then "b" succeeds.
            ++i;
            continue;
        }
        // An unmatched closing tag stays in the text.
        if (!b.CanApply(tag)) {
            ++i;
            continue;
        }
        // Must come before Apply, as this text belongs to the style before the tag.
        b.Append(text.substr(start, i - start));
        b.Apply(tag);
        i = close + 1;
        start = i;
    }
    // Covers the text after the last accepted tag, including refused tags. When the text ends with
    // a tag this is empty and Append ignores it.
    b.Append(text.substr(start));
    return b.runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text, true)) {
        out += run.text;
    }
    return out;
}

} // namespace eng
