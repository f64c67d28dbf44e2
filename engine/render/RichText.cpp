/*
 * Splits marked-up UTF-8 into code points, each paired with an index into a list of styles. Parse
 * walks the text and offers each '<' to TryTag, which either consumes a whole tag or returns 0,
 * leaving the bracket to be read as an ordinary character. Tags change the current style through
 * Push and Pop, which append to the style list and never edit it, so indices already handed to
 * characters stay valid until the next Parse. The list of open tags is what lets a closing tag
 * work out the style to return to.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Utf16.h"

namespace eng {
namespace {

// Limits the distance from '<' to '>', so the longest tag accepted has 65 bytes with both
// brackets.
constexpr std::size_t MAX_TAG_LENGTH = 64;

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Values are 0xRRGGBBAA: orange, 0xffa500ff, is red 255, green 165, blue 0, alpha 255. Names are
// matched without regard to case.
constexpr std::array<NamedColor, 23> NAMED_COLORS{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff}, {"blue", 0x0000ffff},     {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},  {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff}, {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff}, {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff}, {"yellow", 0xffff00ff},
}};

Color FromRgba(std::uint32_t v) {
    return Color::FromBytes(static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xff),
                            static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // The cast to unsigned char matters because tolower is undefined for the negative values a
    // plain char can hold.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is removed; a lone quote or mixed quotes stay, and the value then fails
    // to parse as a colour or size.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

/// "N" in pixels or "N%" of base; nothing for anything else or a size that is not positive.
bool ParseSize(std::string_view v, float base, float& out) {
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) {
        v.remove_suffix(1);
    }
    float n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text must be consumed, so "12px" is refused. Writing the test as !(n > 0) also
    // refuses NaN, and the upper bound refuses infinity. The bound applies to the number as
    // written, before a percentage is taken.
    if (ec != std::errc() || end != v.data() + v.size() || !(n > 0.0f) || n > 10000.0f) {
        return false;
    }
    // With a base of 40, "150%" gives 60 and "150" gives 150.
    out = percent ? base * n / 100.0f : n;
    return true;
}

} // namespace

bool RichText::ParseColor(std::string_view text, Color& out) {
    text = Unquote(text);
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
            return false;
        }
        // Every digit is checked before out is written, so a bad colour leaves the caller's value
        // as it was.
        std::array<int, 8> digits{};
        for (std::size_t i = 0; i < hex.size(); ++i) {
            if ((digits[i] = HexDigit(hex[i])) < 0) {
                return false;
            }
        }
        const bool shortForm = hex.size() <= 4;
        const auto channel = [&](std::size_t i) {
            // A short digit stands for itself doubled: in "#f80" the 8 becomes 8 * 17 = 136, the
            // same as 88 in "#ff8800", 8 * 16 + 8.
            return shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        };
        const bool hasAlpha = hex.size() == 4 || hex.size() == 8;
        out = Color::FromBytes(channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 255);
        return true;
    }
    for (const NamedColor& named : NAMED_COLORS) {
        if (EqualsNoCase(text, named.name)) {
            out = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

void RichText::Parse(std::string_view utf8, const SpanStyle& base, bool rich) {
    m_chars.clear();
    m_styleOf.clear();
    m_styles.clear();
    m_open.clear();
    // Style 0 is the base; Pop starts from it when it rebuilds a style.
    m_styles.push_back(base);
    m_current = 0;
    m_baseSize = base.size;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (rich && utf8[pos] == '<') {
            if (const int length = TryTag(utf8, pos); length > 0) {
                pos += static_cast<std::size_t>(length);
                continue;
            }
        }
        m_chars.push_back(DecodeUtf8(utf8, pos));
        m_styleOf.push_back(static_cast<std::uint16_t>(m_current));
    }
}

int RichText::TryTag(std::string_view text, std::size_t pos) {
    // Each tag accepted, opening or closing, adds one style. Refusing tags once 65535 styles exist
    // keeps every index within the 16 bits that Parse stores per character.
    const std::size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos || close - pos > MAX_TAG_LENGTH ||
        m_styles.size() >= std::numeric_limits<std::uint16_t>::max()) {
        return 0;
    }
    const std::string_view body = text.substr(pos + 1, close - pos - 1);
    const int length = static_cast<int>(close - pos + 1);
    if (!body.empty() && body.front() == '/') {
        const std::string_view name = body.substr(1);
        TagKind kind{};
        if (EqualsNoCase(name, "b")) {
            kind = TagKind::Bold;
        } else if (EqualsNoCase(name, "i")) {
            kind = TagKind::Italic;
        } else if (EqualsNoCase(name, "color")) {
            kind = TagKind::Color;
        } else if (EqualsNoCase(name, "size")) {
            kind = TagKind::Size;
        } else {
            return 0;
        }
        return Pop(kind) ? length : 0;
    }
    // Starting from a copy of the current style lets nested tags add up, and a value that fails to
    // parse is dropped with the copy.
    SpanStyle style = m_styles[m_current];
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    // Bold and italic take no value, so "<b=1>" stays as text.
    if (eq == std::string_view::npos && EqualsNoCase(name, "b")) {
        style.bold = true;
        Push(TagKind::Bold, style);
    } else if (eq == std::string_view::npos && EqualsNoCase(name, "i")) {
        style.italic = true;
        Push(TagKind::Italic, style);
    } else if (EqualsNoCase(name, "color") && ParseColor(value, style.color)) {
        Push(TagKind::Color, style);
    } else if (EqualsNoCase(name, "size") && ParseSize(Unquote(value), m_baseSize, style.size)) {
        Push(TagKind::Size, style);
    } else {
        return 0;
    }
    return length;
}

void RichText::Push(TagKind kind, const SpanStyle& style) {
    // The index is taken before the push below, so it names the style about to be added.
    m_open.push_back({kind, static_cast<int>(m_styles.size())});
    m_styles.push_back(style);
    m_current = static_cast<int>(m_styles.size()) - 1;
}

bool RichText::Pop(TagKind kind) {
    const auto it = std::find_if(m_open.rbegin(), m_open.rend(), [kind](const OpenTag& t) { return t.kind == kind; });
    if (it == m_open.rend()) {
        return false;
    }
    // A reverse iterator's base() points one element past it, so the iterator is advanced once to
    // erase the tag that was found.
    m_open.erase(std::next(it).base());
    // Rebuild the style from the base and the tags still open, so tags closed out of order keep
    // the others in force.
    SpanStyle style = m_styles.front();
    // Each tag contributes only its own field, because the style it points to also holds whatever
    // was open at the time. In "<b><size=30>x</b>y" the y gets the base style with size 30 and no
    // bold. Going from oldest to newest lets the innermost colour or size win.
    for (const OpenTag& tag : m_open) {
        const SpanStyle& set = m_styles[tag.styleIndex];
        switch (tag.kind) {
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Italic:
            style.italic = true;
            break;
        case TagKind::Color:
            style.color = set.color;
            break;
        case TagKind::Size:
            style.size = set.size;
            break;
        }
    }
    m_styles.push_back(style);
    m_current = static_cast<int>(m_styles.size()) - 1;
    return true;
}

} // namespace eng
