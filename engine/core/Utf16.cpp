/*
 * Decodes UTF-8 strictly and builds counting, cutting and conversion in UTF-16 units on top of it.
 * Decode is the shared core: it classifies the first byte, checks the following ones and reports
 * whether the sequence was well-formed. Every call moves the position forward by at least one
 * byte, which is what ends the loops here. Since an ill-formed sequence yields one U+FFFD in each
 * function, lengths, substrings and converted text agree on unit positions.
 */
#include "engine/core/Utf16.h"

#include <climits>
#include <cstdint>

namespace eng {

namespace {

// What a first byte says about its sequence. The second byte has its own range because that is
// where overlong forms, surrogates and too large values are ruled out; later bytes take the full
// continuation range.
struct Lead {
    int length;             ///< bytes in the sequence, 0 for a byte that cannot start one
    unsigned char secondLo; ///< allowed range of the second byte
    unsigned char secondHi;
};

// 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and
// up would pass U+10FFFF, so these all fall through to length 0.
Lead ClassifyLead(unsigned char b) {
    if (b < 0x80) {
        return {1, 0, 0};
    }
    if (b >= 0xC2 && b <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    // A second byte below 0xA0 would encode a value under U+0800, which fits in two bytes.
    if (b == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    // Must be tested before the 0xE1 to 0xEF range, which contains it.
    if (b == 0xED) {
        return {3, 0x80, 0x9F}; // no encoded surrogates
    }
    if (b >= 0xE1 && b <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    // A second byte below 0x90 would encode a value under U+10000, which fits in three bytes.
    if (b == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (b == 0xF4) {
        return {4, 0x80, 0x8F}; // nothing above U+10FFFF
    }
    return {0, 0, 0};
}

bool IsContinuation(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

/// Decodes at pos; sets wellFormed and returns the code point (U+FFFD when ill-formed).
char32_t Decode(std::string_view s, std::size_t& pos, bool& wellFormed) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    const Lead lead = ClassifyLead(b0);
    // Cleared first, so that each early return reports an ill-formed sequence.
    wellFormed = false;
    if (lead.length == 0) {
        ++pos;
        return kReplacementCharacter;
    }
    if (lead.length == 1) {
        ++pos;
        wellFormed = true;
        return b0;
    }
    // The shift keeps only the payload bits of the first byte: 5, 4 or 3 for lengths 2, 3 and 4.
    // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
    char32_t cp = b0 & (0x7F >> lead.length);
    std::size_t i = pos + 1;
    for (int k = 1; k < lead.length; ++k, ++i) {
        if (i >= s.size()) {
            // The text ends inside the sequence, so the bytes read so far count as one replacement
            // character.
            pos = i;
            return kReplacementCharacter;
        }
        const auto b = static_cast<unsigned char>(s[i]);
        const bool ok = k == 1 ? (b >= lead.secondLo && b <= lead.secondHi) : IsContinuation(b);
        if (!ok) {
            pos = i; // the offending byte starts the next read
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = i;
    wellFormed = true;
    return cp;
}

int Units(char32_t cp) {
    return cp > 0xFFFF ? 2 : 1;
}

} // namespace

char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos) {
    bool wellFormed = false;
    return Decode(utf8, pos, wellFormed);
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the substitute is written through the three-byte
    // branch.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        cp = kReplacementCharacter;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Stops at the first ill-formed sequence; empty text is valid because the flag starts true.
bool IsValidUtf8(std::string_view utf8) {
    std::size_t pos = 0;
    bool wellFormed = true;
    while (pos < utf8.size() && wellFormed) {
        (void)Decode(utf8, pos, wellFormed);
    }
    return wellFormed;
}

// Counts in 64 bits and caps at INT_MAX, so a huge text cannot wrap to a negative length.
int Utf16Length(std::string_view utf8) {
    std::int64_t units = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) { // fast path for ASCII
            ++pos;
            ++units;
            continue;
        }
        units += Units(DecodeUtf8(utf8, pos));
    }
    return units > INT_MAX ? INT_MAX : static_cast<int>(units);
}

std::string Utf16Substring(std::string_view utf8, int start, int length) {
    std::string out;
    if (length <= 0) {
        return out;
    }
    // 64-bit, so start + INT_MAX, as the overload without a length can ask for, does not overflow.
    const std::int64_t from = start < 0 ? 0 : start;
    const std::int64_t to = from + length;
    std::int64_t unit = 0;
    std::size_t pos = 0;
    while (pos < utf8.size() && unit < to) {
        const std::size_t begin = pos;
        bool wellFormed = false;
        const char32_t cp = Decode(utf8, pos, wellFormed);
        const int width = Units(cp);
        // Both halves of a pair must fit. With units a = 0, U+1F600 = 1 and 2, b = 3, the range
        // start 2, length 2 skips the pair and gives "b".
        if (unit >= from && unit + width <= to) {
            if (wellFormed) {
                out.append(utf8.substr(begin, pos - begin));
            } else {
                AppendUtf8(out, kReplacementCharacter);
            }
        }
        // Advances for skipped characters too, since positions count from the start of the text.
        unit += width;
    }
    return out;
}

std::string Utf16Substring(std::string_view utf8, int start) {
    return Utf16Substring(utf8, start, INT_MAX);
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, pos);
        if (cp > 0xFFFF) {
            // The 20 bits left are split into two halves of 10: U+1F600 gives 0xF600, hence 0xD83D
            // and 0xDE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string out;
    // Only a lower bound, as one unit can take up to three bytes; the string grows when needed.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // Steps over the low surrogate just used, which would otherwise be read again as
            // unpaired.
            ++i;
        } else {
            AppendUtf8(out, u); // a lone surrogate appends U+FFFD
        }
    }
    return out;
}

} // namespace eng
