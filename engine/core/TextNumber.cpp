/*
 * Converts integers and doubles to decimal digits plus a scale, and rounds such digits half away
 * from zero. The From functions print the value with std::to_chars, and the floating ones read
 * that text back through ParseChars. Normalise then strips outer zeros, so a value has one form
 * and zero has no digits. FromRounded checks with IsTie for exact halves, which to_chars would
 * round to even, and redoes those with RoundDigits.
 */
#include "engine/core/TextNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace eng::text::detail {

namespace {

void Normalise(Number& n) {
    std::size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') {
        ++lead;
    }
    // Each leading zero removed lowers the scale: "0.0012" arrives as "00012" with scale 1 and
    // becomes "12" with scale -2. Trailing zeros go without touching it.
    n.digits.erase(0, lead);
    n.scale -= static_cast<int>(lead);
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
    }
    if (n.digits.empty()) {
        n.scale = 0;
    }
}

/// Reads what std::to_chars wrote: "123.45", "0.0012" or "1.25e-07".
Number ParseChars(std::string_view s) {
    Number n;
    int pointAt = -1;
    std::size_t i = 0;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            pointAt = static_cast<int>(n.digits.size());
        } else {
            n.digits.push_back(s[i]);
        }
    }
    int exponent = 0;
    if (i < s.size()) {
        // std::from_chars does not accept a leading '+', so it is skipped.
        std::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    }
    n.scale = (pointAt < 0 ? static_cast<int>(n.digits.size()) : pointAt) + exponent;
    Normalise(n);
    return n;
}

/// Whether |value| x 10^p lies exactly halfway between two integers. With |value| = m x 2^e and m odd,
/// that needs e = -(p + 1), and for p < 0 also 5^-p dividing m.
bool IsTie(double value, int p) {
    // The value must be positive and finite; zero would keep the halving loop below running
    // forever.
    int exp2 = 0;
    const double fraction = std::frexp(value, &exp2);
    // A double has 53 significant bits, so this product is a whole number and nothing is lost.
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int e = exp2 - 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    if (e != -(p + 1)) {
        return false;
    }
    for (int q = p; q < 0; ++q) {
        if (m % 5 != 0) {
            return false;
        }
        m /= 5;
    }
    return true;
}

constexpr std::size_t kCharsBuffer = 1200; // a double with 99 decimals, or its 1074 exact ones

} // namespace

Number FromInteger(std::uint64_t magnitude, bool negative) {
    Number n;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.digits.assign(buf, r.ptr);
    n.scale = static_cast<int>(n.digits.size());
    // Zero never carries a sign here, unlike in the floating functions, where signbit keeps that
    // of -0.0.
    n.negative = negative && magnitude != 0;
    Normalise(n);
    return n;
}

Number FromShortest(double value, bool single) {
    char buf[64];
    const double a = std::fabs(value);
    // Narrowing to float first gives the digits that suffice for a float, so 0.1f yields "1"
    // rather than a long tail.
    auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(a), std::chars_format::scientific)
                    : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    Number n = ParseChars(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    n.negative = std::signbit(value);
    n.floating = true;
    return n;
}

Number FromRounded(double value, bool significant, int count) {
    const double a = std::fabs(value);
    Number n;
    if (a != 0.0) {
        char buf[kCharsBuffer];
        // to_chars rounds correctly; only an exact tie can differ from rounding away from zero.
        auto r = significant ? std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, count - 1)
                             : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, count);
        n = ParseChars(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
        int p = count;
        if (significant) {
            const char* e = buf;
            while (*e != 'e') {
                ++e;
            }
            int exponent = 0;
            std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exponent);
            // Turns significant digits into decimal places, negative when rounding left of the
            // point: 25 to one digit has exponent 1, so p is -1.
            p = count - 1 - exponent;
        }
        if (IsTie(a, p)) {
            // A tie ends exactly one place after p, so this prints the value in full. 2.5 with no
            // decimals gives "25", scale 1, and rounding at position 1 makes it 3.
            r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, p >= 0 ? p + 1 : 0);
            n = ParseChars(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
            RoundDigits(n, n.scale + p);
        }
    }
    n.negative = std::signbit(value);
    n.floating = true;
    return n;
}

// Keeps the first pos digits; callers pass scale plus decimals to round at a decimal place. A
// negative pos means the number lies below a tenth of the last kept unit, so it becomes zero.
void RoundDigits(Number& n, int pos) {
    if (pos >= static_cast<int>(n.digits.size())) {
        return;
    }
    if (pos < 0) {
        n.digits.clear();
    } else if (n.digits[static_cast<std::size_t>(pos)] >= '5') {
        int i = pos;
        // Nines before the cut turn to zeros and are dropped: "1996" cut at 3 becomes "2" with the
        // scale unchanged. If all are nines, "996" cut at 2 becomes "1" with the scale one higher.
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') {
            --i;
        }
        if (i > 0) {
            n.digits.resize(static_cast<std::size_t>(i));
            ++n.digits.back();
        } else {
            n.digits = "1";
            ++n.scale;
        }
    } else {
        n.digits.resize(static_cast<std::size_t>(pos));
    }
    Normalise(n);
    if (n.digits.empty() && !n.floating) {
        n.negative = false;
    }
}

} // namespace eng::text::detail
