/*
 * Implements splitting, joining, trimming, case and padding helpers on UTF-8 views. White-space
 * trimming decodes whole characters, while searching and case mapping work on bytes. The trim
 * functions return views into their input, so that text must outlive the result; Split, Join,
 * Replace, the case functions and the pads return new strings.
 */
#include "engine/core/Text.h"

#include "engine/core/Utf16.h"

namespace eng::text {

namespace {

/// char.IsWhiteSpace: the ASCII controls tab to carriage return, space, and the Unicode space separators.
bool IsWhiteSpace(char32_t c) {
    // Compares decoded code points, not bytes: a 0x85 or 0xA0 byte inside a longer character must
    // not count as white space.
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// Byte length of the white space at the start.
std::size_t LeadingWhite(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t next = pos;
        if (!IsWhiteSpace(DecodeUtf8(s, next))) {
            break;
        }
        // Moves on only after the decoded character proved to be white, so pos stays on a
        // character boundary.
        pos = next;
    }
    return pos;
}

/// Byte length of the white space at the end.
std::size_t TrailingWhite(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0) {
        std::size_t start = end - 1;
        // Step back over continuation bytes to the lead byte (at most three).
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
            --start;
        }
        std::size_t next = start;
        const char32_t c = DecodeUtf8(s, next);
        // Decoding must end exactly at end; otherwise the bytes stepped over are not one whole
        // character and trimming stops there.
        if (next != end || !IsWhiteSpace(c)) {
            break;
        }
        end = start;
    }
    return s.size() - end;
}

// Bytes outside A to Z pass through, which leaves multi-byte UTF-8 characters intact and ignores
// the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// The options are bit flags, so RemoveEmptyTrimmed (3) sets both. A part of one space is then
// trimmed to nothing and dropped; with RemoveEmptyEntries alone it is kept.
void AddPart(std::vector<std::string>& parts, std::string_view part, SplitOptions options) {
    const int flags = static_cast<int>(options);
    if (flags & static_cast<int>(SplitOptions::TrimEntries)) {
        part = Trim(part);
    }
    if ((flags & static_cast<int>(SplitOptions::RemoveEmptyEntries)) && part.empty()) {
        return;
    }
    parts.emplace_back(part);
}

template <class Part> std::string JoinParts(std::string_view separator, std::span<const Part> parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out.append(separator);
        }
        out.append(parts[i]);
    }
    return out;
}

} // namespace

std::vector<std::string> Split(std::string_view s, char separator, SplitOptions options) {
    // The view points at the local parameter, which is enough because the parts are copied into
    // strings before the return.
    return Split(s, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view s, std::string_view separator, SplitOptions options) {
    std::vector<std::string> parts;
    // An empty separator would match at start every time without advancing, and the loop would not
    // end.
    if (separator.empty()) {
        AddPart(parts, s, options);
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(separator, start);
        // The remainder is added even when empty: "a," gives "a" and "", as start then equals the
        // size, which substr accepts.
        if (at == std::string_view::npos) {
            AddPart(parts, s.substr(start), options);
            return parts;
        }
        AddPart(parts, s.substr(start, at - start), options);
        start = at + separator.size();
    }
}

std::string Join(std::string_view separator, std::span<const std::string> parts) {
    return JoinParts(separator, parts);
}
std::string Join(std::string_view separator, std::span<const std::string_view> parts) {
    return JoinParts(separator, parts);
}

std::string_view Trim(std::string_view s) {
    return TrimEnd(TrimStart(s));
}
std::string_view TrimStart(std::string_view s) {
    return s.substr(LeadingWhite(s));
}
std::string_view TrimEnd(std::string_view s) {
    return s.substr(0, s.size() - TrailingWhite(s));
}

std::string_view Trim(std::string_view s, std::string_view chars) {
    const std::size_t first = s.find_first_not_of(chars);
    if (first == std::string_view::npos) {
        return {};
    }
    // A kept character exists here, so the last search succeeds too. Trimming "x" from "xxabx"
    // finds 2 and 3, a length of 2.
    return s.substr(first, s.find_last_not_of(chars) - first + 1);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.ends_with(suffix);
}
bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII case mapping never changes the byte length, so different sizes cannot match.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return std::string(s);
    }
    std::string out;
    std::size_t start = 0;
    // The search resumes behind the match in the source, so inserted text is not scanned again:
    // replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t at = s.find(from); at != std::string_view::npos; at = s.find(from, start)) {
        out.append(s.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(s.substr(start));
    return out;
}

std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

std::string ToUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = UpperAscii(c);
    }
    return out;
}

std::string PadLeft(std::string_view s, int totalWidth, char pad) {
    // Counts UTF-16 units, not bytes: "é" takes two bytes but one unit, so a width of 4 adds three
    // pads. Zero or a negative number adds none.
    const int missing = totalWidth - Utf16Length(s);
    std::string out;
    if (missing > 0) {
        out.assign(static_cast<std::size_t>(missing), pad);
    }
    out.append(s);
    return out;
}

std::string PadRight(std::string_view s, int totalWidth, char pad) {
    const int missing = totalWidth - Utf16Length(s);
    std::string out(s);
    // The check must precede the cast, as a negative count would become a huge size_t.
    if (missing > 0) {
        out.append(static_cast<std::size_t>(missing), pad);
    }
    return out;
}

} // namespace eng::text
