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

/// A ',' among the integer placeholders: grouping, or, right before the point, a division by 1000.
void ReadComma(Layout& l, int& commaPos, int& commaCount) {
    if (l.digitCount == 0 || l.decimalPos >= 0) {
        return;
    }
    if (commaPos >= 0) {
        if (commaPos == l.digitCount) {
            ++commaCount;
            return;
        }
        l.groups = true;
    }
    commaPos = l.digitCount;
    commaCount = 1;
}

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
            ReadComma(l, commaPos, commaCount);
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

/// Picks the section for the number and rounds it to what that section shows; a number that rounds to
/// zero moves to the zero section when there is one.
std::size_t ChooseSection(Number& n, std::string_view f, Layout& l) {
    std::size_t section = FindSection(f, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    while (true) {
        l = ReadLayout(f, section);
        if (n.digits.empty()) {
            n.scale = 0;
            return section;
        }
        n.scale += l.scaleAdjust;
        RoundDigits(n, n.scale + l.digitCount - l.decimalPos);
        const std::size_t zero = FindSection(f, 2);
        if (!n.digits.empty() || zero == section) {
            return section;
        }
        section = zero;
    }
}

/// The second walk over a section: digits from the most significant, literals as they come.
class SectionWriter {
public:
    SectionWriter(std::string& out, const Number& n, const Layout& l) : m_out(out), m_n(n), m_layout(l) {
        m_firstZero = l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
        m_lastZero = l.lastZero > l.decimalPos ? l.decimalPos - l.lastZero : 0;
        m_digPos = std::max(n.scale, l.decimalPos);
        m_adjust = n.scale - l.decimalPos;
        if (l.groups) {
            const int total = std::max(m_firstZero, m_digPos + std::min(m_adjust, 0));
            for (int at = 3; at < total; at += 3) {
                m_groupAt.push_back(at);
            }
        }
    }

    void Write(std::string_view f, std::size_t pos) {
        while (pos < f.size() && f[pos] != ';') {
            const char c = f[pos++];
            if (m_adjust > 0 && (c == '#' || c == '0' || c == '.')) {
                for (; m_adjust > 0; --m_adjust, --m_digPos) {
                    Digit(NextDigit()); // integer digits the pattern has no placeholder for
                }
            }
            switch (c) {
            case '#':
            case '0':
                Placeholder();
                break;
            case '.':
                Point();
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (pos < f.size() && f[pos] != c) {
                    m_out.push_back(f[pos++]);
                }
                pos += pos < f.size() ? 1 : 0;
                break;
            case '\\':
                if (pos < f.size()) {
                    m_out.push_back(f[pos++]);
                }
                break;
            default:
                m_out.push_back(c); // '%' included: the number was scaled already
                break;
            }
        }
    }

private:
    void Placeholder() {
        char d = 0;
        if (m_adjust < 0) {
            ++m_adjust;
            d = m_digPos <= m_firstZero ? '0' : '\0';
        } else {
            d = DigitsLeft() ? NextDigit() : (m_digPos > m_lastZero ? '0' : '\0');
        }
        if (d != 0) {
            Digit(d);
        }
        --m_digPos;
    }

    void Point() {
        if (m_digPos == 0 && !m_pointWritten &&
            (m_lastZero < 0 || (m_layout.decimalPos < m_layout.digitCount && DigitsLeft()))) {
            m_out.push_back('.');
            m_pointWritten = true;
        }
    }

    void Digit(char c) {
        m_out.push_back(c);
        if (m_layout.groups && m_digPos > 1 && !m_groupAt.empty() && m_digPos == m_groupAt.back() + 1) {
            m_out.push_back(',');
            m_groupAt.pop_back();
        }
    }
    char NextDigit() { return m_next < m_n.digits.size() ? m_n.digits[m_next++] : '0'; }
    [[nodiscard]] bool DigitsLeft() const { return m_next < m_n.digits.size(); }

    std::string& m_out;
    const Number& m_n;
    const Layout& m_layout;
    std::size_t m_next = 0;
    int m_firstZero = 0;
    int m_lastZero = 0;
    int m_digPos = 0;           ///< integer places still to write
    int m_adjust = 0;           ///< integer digits beyond (> 0) or short of (< 0) the placeholders
    std::vector<int> m_groupAt; ///< places after which a separator goes, smallest first
    bool m_pointWritten = false;
};

/// Whether the pattern has an exponent field: 'E' or 'e', an optional sign, then '0' (outside quotes).
bool HasExponent(std::string_view f) {
    for (std::size_t pos = 0; pos < f.size(); ++pos) {
        const char c = f[pos];
        if (c == '\'' || c == '"') {
            const std::size_t close = f.find(c, pos + 1);
            pos = close == std::string_view::npos ? f.size() : close;
        } else if (c == '\\') {
            ++pos;
        } else if (c == 'E' || c == 'e') {
            std::size_t next = pos + 1;
            if (next < f.size() && (f[next] == '+' || f[next] == '-')) {
                ++next;
            }
            if (next < f.size() && f[next] == '0') {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool FormatCustom(std::string& out, Number n, std::string_view f) {
    if (HasExponent(f)) {
        return false;
    }
    Layout layout;
    const std::size_t section = ChooseSection(n, f, layout);
    if (n.negative && section == 0 && !n.digits.empty()) {
        out.push_back('-');
    }
    SectionWriter(out, n, layout).Write(f, section);
    return true;
}

} // namespace eng::text::detail
