#include <string>
#include <vector>

#include "engine/core/TextNumber.h"

namespace eng::text::detail {

namespace {

/// Where section `which` (0 positive, 1 negative, 2 zero) starts; an absent or empty one falls back to the
/// first section.
std::size_t FindSection(std::string_view f, int which) {
    if (which == 0) {
        return 0;
    }
    std::size_t pos = 0;
    while (pos < f.size()) {
        const char c = f[pos++];
        if (c == '\'' || c == '"') {
            while (pos < f.size() && f[pos++] != c) {
            }
        } else if (c == '\\') {
            if (pos < f.size()) {
                ++pos;
            }
        } else if (c == ';') {
            if (--which == 0) {
                return pos < f.size() && f[pos] != ';' ? pos : 0;
            }
        }
    }
    return 0;
}

/// What one section asks for, found by a first walk over it.
struct Layout {
    int digitCount = 0;  ///< '0' and '#' placeholders
    int decimalPos = -1; ///< placeholders before the '.'
    int firstZero = 0x7FFFFFFF;
    int lastZero = 0;
    bool groups = false;
    int scaleAdjust = 0; ///< +2 per '%', -3 per ',' right before the point
};

Layout ReadLayout(std::string_view f, std::size_t pos) {
    Layout l;
    int commaPos = -1;
    int commaCount = 0;
    while (pos < f.size() && f[pos] != ';') {
        const char c = f[pos++];
        switch (c) {
        case '#':
            ++l.digitCount;
            break;
        case '0':
            l.firstZero = std::min(l.firstZero, l.digitCount);
            ++l.digitCount;
            l.lastZero = l.digitCount;
            break;
        case '.':
            if (l.decimalPos < 0) {
                l.decimalPos = l.digitCount;
            }
            break;
        case ',':
            if (l.digitCount > 0 && l.decimalPos < 0) {
                if (commaPos >= 0) {
                    if (commaPos == l.digitCount) {
                        ++commaCount;
                        break;
                    }
                    l.groups = true;
                }
                commaPos = l.digitCount;
                commaCount = 1;
            }
            break;
        case '%':
            l.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
            while (pos < f.size() && f[pos++] != c) {
            }
            break;
        case '\\':
            if (pos < f.size()) {
                ++pos;
            }
            break;
        default:
            break;
        }
    }
    if (l.decimalPos < 0) {
        l.decimalPos = l.digitCount;
    }
    if (commaPos >= 0) {
        if (commaPos == l.decimalPos) {
            l.scaleAdjust -= commaCount * 3; // "0," divides by a thousand
        } else {
            l.groups = true;
        }
    }
    return l;
}

/// The writer's walk over one section, digit by digit from the most significant.
struct Writer {
    Writer(std::string& o, const Number& num) : out(o), n(num) {}

    std::string& out;
    const Number& n;
    std::size_t next = 0;
    int digPos = 0;           ///< integer places still to write
    std::vector<int> groupAt; ///< integer places after which a separator goes, smallest first
    bool groups = false;

    void Digit(char c) {
        out.push_back(c);
        if (groups && digPos > 1 && !groupAt.empty() && digPos == groupAt.back() + 1) {
            out.push_back(',');
            groupAt.pop_back();
        }
    }
    char NextDigit() { return next < n.digits.size() ? n.digits[next++] : '0'; }
    [[nodiscard]] bool DigitsLeft() const { return next < n.digits.size(); }
};

} // namespace

void FormatCustom(std::string& out, Number n, std::string_view f) {
    std::size_t section = FindSection(f, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    Layout l;
    while (true) {
        l = ReadLayout(f, section);
        if (n.digits.empty()) {
            n.scale = 0;
            break;
        }
        n.scale += l.scaleAdjust;
        RoundDigits(n, n.scale + l.digitCount - l.decimalPos);
        if (n.digits.empty()) {
            const std::size_t zero = FindSection(f, 2);
            if (zero != section) {
                section = zero; // rounded to zero: the zero section writes it
                continue;
            }
        }
        break;
    }
    const int firstZero = l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
    const int lastZero = l.lastZero > l.decimalPos ? l.decimalPos - l.lastZero : 0;
    Writer w(out, n);
    w.digPos = std::max(n.scale, l.decimalPos);
    int adjust = n.scale - l.decimalPos; ///< integer digits beyond (> 0) or short of (< 0) the placeholders
    w.groups = l.groups;
    if (l.groups) {
        const int total = std::max(firstZero, w.digPos + std::min(adjust, 0));
        for (int at = 3; at < total; at += 3) {
            w.groupAt.push_back(at);
        }
    }
    if (n.negative && section == 0 && !n.digits.empty()) {
        out.push_back('-');
    }
    bool decimalWritten = false;
    std::size_t pos = section;
    while (pos < f.size() && f[pos] != ';') {
        const char c = f[pos++];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            for (; adjust > 0; --adjust, --w.digPos) {
                w.Digit(w.NextDigit()); // digits the pattern has no placeholder for
            }
        }
        switch (c) {
        case '#':
        case '0': {
            char d = 0;
            if (adjust < 0) {
                ++adjust;
                d = w.digPos <= firstZero ? '0' : 0;
            } else {
                d = w.DigitsLeft() ? w.NextDigit() : (w.digPos > lastZero ? '0' : 0);
            }
            if (d != 0) {
                w.Digit(d);
            }
            --w.digPos;
            break;
        }
        case '.':
            if (w.digPos == 0 && !decimalWritten && (lastZero < 0 || (l.decimalPos < l.digitCount && w.DigitsLeft()))) {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '%':
            out.push_back('%');
            break;
        case '\'':
        case '"':
            while (pos < f.size() && f[pos] != c) {
                out.push_back(f[pos++]);
            }
            if (pos < f.size()) {
                ++pos;
            }
            break;
        case '\\':
            if (pos < f.size()) {
                out.push_back(f[pos++]);
            }
            break;
        default:
            out.push_back(c);
            break;
        }
    }
}

} // namespace eng::text::detail
