/*
 * Reads date-times from text, either in a few built-in layouts (TryParse) or by a caller's pattern
 * (TryParseExact). Both move one position through the text, fill a Fields value and demand that
 * the whole text is used up. Digits are only collected on the way; whether the date exists is
 * decided at the end, when Build calls TryFromYmdHms. A failure gives nullopt and logs nothing.
 */
#include <string>

#include "engine/core/DateTime.h"

namespace eng {

namespace {

/// Reads between minDigits and maxDigits decimal digits at pos.
bool ReadDigits(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, int& value) {
    // Takes as many digits as it can, up to maxDigits. On failure pos may have moved already, so
    // callers must give up rather than try another reading. No caller asks for more than 7 digits,
    // so the int cannot overflow.
    value = 0;
    int n = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos++] - '0');
        ++n;
    }
    return n >= minDigits;
}

// Moves pos only on a match, which lets callers try one character after another or treat it as
// optional.
bool Expect(std::string_view s, std::size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The defaults form a valid date, so a pattern of "HH:mm" alone gives that time on 0001-01-01.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0; ///< ticks below a second
    bool utc = false;
};

std::optional<DateTime> Build(const Fields& f, DateTimeKind kind) {
    // A "Z" found in the text overrides the kind the caller asked for.
    auto dt =
        DateTime::TryFromYmdHms(f.year, f.month, f.day, f.hour, f.minute, f.second, f.utc ? DateTimeKind::Utc : kind);
    if (!dt) {
        return std::nullopt;
    }
    return dt->AddTicks(f.fraction);
}

/// ".f" to ".fffffff" as ticks.
bool ReadFraction(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, std::int64_t& ticks) {
    const std::size_t start = pos;
    int value = 0;
    if (!ReadDigits(s, pos, minDigits, maxDigits, value)) {
        return false;
    }
    ticks = value;
    // Scales the digits up to seven places: ".25" reads 25 from two digits, and five steps make it
    // 2500000 ticks.
    for (std::size_t n = pos - start; n < 7; ++n) {
        ticks *= 10;
    }
    return true;
}

/// Reads one field of the exact pattern; false when the text does not match it.
bool ReadField(std::string_view s, std::size_t& pos, char c, int count, Fields& f) {
    // One letter accepts one or two digits and takes two if they are there: "Md" reads "111" as
    // month 11, day 1. A doubled letter needs exactly two digits.
    switch (c) {
    case 'y':
        return count == 4 && ReadDigits(s, pos, 4, 4, f.year);
    case 'M':
        return count <= 2 && ReadDigits(s, pos, count, 2, f.month);
    case 'd':
        return count <= 2 && ReadDigits(s, pos, count, 2, f.day);
    case 'H':
        return count <= 2 && ReadDigits(s, pos, count, 2, f.hour);
    case 'm':
        return count <= 2 && ReadDigits(s, pos, count, 2, f.minute);
    case 's':
        return count <= 2 && ReadDigits(s, pos, count, 2, f.second);
    case 'f':
        return count <= 7 && ReadFraction(s, pos, count, count, f.fraction);
    case 'K':
        // Succeeds without a "Z" too, since the mark is optional.
        f.utc = Expect(s, pos, 'Z');
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    Fields f;
    std::size_t pos = 0;
    if (!ReadDigits(text, pos, 4, 4, f.year) || pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) {
        return std::nullopt;
    }
    // The same separator must come again after the month, so "2024-01/05" is refused.
    const char separator = text[pos++];
    if (!ReadDigits(text, pos, 1, 2, f.month) || !Expect(text, pos, separator) || !ReadDigits(text, pos, 1, 2, f.day)) {
        return std::nullopt;
    }
    // A date alone may end here. "Z" is accepted only after a time, so "2024-01-05Z" fails.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') && !Expect(text, pos, 'T')) {
            return std::nullopt;
        }
        if (!ReadDigits(text, pos, 1, 2, f.hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 1, 2, f.minute)) {
            return std::nullopt;
        }
        // Seconds are optional, and a fraction is read only after them.
        if (Expect(text, pos, ':')) {
            if (!ReadDigits(text, pos, 1, 2, f.second)) {
                return std::nullopt;
            }
            if (Expect(text, pos, '.') && !ReadFraction(text, pos, 1, 7, f.fraction)) {
                return std::nullopt;
            }
        }
        f.utc = Expect(text, pos, 'Z');
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    return Build(f, DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    Fields f;
    std::size_t pos = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, at + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            const std::string_view literal = format.substr(at + 1, close - at - 1);
            // pos moves only over matched text, so it cannot pass the end and substr cannot throw.
            // If too little text is left, the piece is shorter and the comparison fails.
            if (text.substr(pos, literal.size()) != literal) {
                return std::nullopt;
            }
            pos += literal.size();
            at = close + 1;
        } else if (c == '\\') {
            if (at + 1 >= format.size() || !Expect(text, pos, format[at + 1])) {
                return std::nullopt;
            }
            at += 2;
        } else if (std::string_view("yMdHmsfK").find(c) != std::string_view::npos) {
            std::size_t end = at;
            while (end < format.size() && format[end] == c) {
                ++end;
            }
            if (!ReadField(text, pos, c, static_cast<int>(end - at), f)) {
                return std::nullopt;
            }
            at = end;
        } else {
            // Letters outside the field set, such as 'h' or 'z', are plain literals here and must
            // appear in the text.
            if (!Expect(text, pos, c)) {
                return std::nullopt;
            }
            ++at;
        }
    }
    // White space is not trimmed as in TryParse, so a trailing space that the pattern lacks is an
    // error.
    if (pos != text.size()) {
        return std::nullopt;
    }
    return Build(f, kind);
}

} // namespace eng
