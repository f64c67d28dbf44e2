#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Text.h"

namespace eng::text {

namespace {

/// .NET's white space for number parsing: space and tab to carriage return.
bool IsNumberWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberWhite(std::string_view s) {
    while (!s.empty() && IsNumberWhite(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsNumberWhite(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

template <class T> std::optional<T> ParseInteger(std::string_view s) {
    s = TrimNumberWhite(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    // Accumulate as a negative number so that the minimum value fits.
    T value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const T digit = c - '0';
        if (value < (std::numeric_limits<T>::min() + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<T>::min()) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

/// Whether the text is "Infinity" or "NaN" with an optional sign; sets value.
bool ParseSymbol(std::string_view s, double& value) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (EqualsIgnoreCase(s, "Infinity")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(s, "NaN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

/// Reads "e[sign]digits" at i into clean and exponent; false when no digit follows (then the 'e' is not part
/// of the number, and the text is no number).
bool ReadExponent(std::string_view s, std::size_t& i, std::string& clean, long long& exponent) {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        negative = s[j] == '-';
        ++j;
    }
    if (j >= s.size() || s[j] < '0' || s[j] > '9') {
        return false;
    }
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
        exponent = std::min<long long>(exponent * 10 + (s[j] - '0'), 1000000000LL);
    }
    clean.push_back('e');
    clean.append(negative ? "-" : "");
    clean.append(std::to_string(exponent));
    exponent = negative ? -exponent : exponent;
    i = j;
    return true;
}

/// Checks the invariant float grammar and rewrites the text without group separators for from_chars.
/// Sets negative and whether the value is far beyond the range (by its decimal magnitude).
bool CleanFloat(std::string_view s, std::string& clean, bool& negative, long long& magnitude) {
    std::size_t i = 0;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    long long intDigits = 0;
    long long leadingZeros = 0; ///< zeros after the point before the first nonzero digit
    bool nonzero = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            clean.push_back(c);
            if (!point && (nonzero || c != '0')) {
                ++intDigits;
            }
            if (point && !nonzero && c == '0') {
                ++leadingZeros;
            }
            nonzero = nonzero || c != '0';
        } else if (c == ',' && digits && !point) {
            // a group separator: allowed anywhere after the first digit, before the point
        } else if (c == '.' && !point) {
            point = true;
            clean.push_back('.');
        } else {
            break;
        }
    }
    if (!digits) {
        return false;
    }
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E') && !ReadExponent(s, i, clean, exponent)) {
        return false;
    }
    magnitude = (intDigits > 0 ? intDigits : -leadingZeros) + exponent;
    return i == s.size();
}

template <class T> std::optional<T> ParseFloating(std::string_view s) {
    s = TrimNumberWhite(s);
    double symbol = 0;
    if (ParseSymbol(s, symbol)) {
        return static_cast<T>(symbol);
    }
    std::string clean;
    bool negative = false;
    long long magnitude = 0;
    if (!CleanFloat(s, clean, negative, magnitude)) {
        return std::nullopt;
    }
    T value = 0;
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the range: infinity when large, zero when tiny, as .NET Core reads it.
        value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::optional<int> ParseInt(std::string_view s) {
    return ParseInteger<int>(s);
}
std::optional<std::int64_t> ParseInt64(std::string_view s) {
    return ParseInteger<std::int64_t>(s);
}
std::optional<double> ParseDouble(std::string_view s) {
    return ParseFloating<double>(s);
}
std::optional<float> ParseFloat(std::string_view s) {
    return ParseFloating<float>(s);
}

std::optional<bool> ParseBool(std::string_view s) {
    s = Trim(s);
    while (!s.empty() && s.back() == '\0') {
        s.remove_suffix(1);
        s = TrimEnd(s);
    }
    if (EqualsIgnoreCase(s, "True")) {
        return true;
    }
    if (EqualsIgnoreCase(s, "False")) {
        return false;
    }
    return std::nullopt;
}

} // namespace eng::text
