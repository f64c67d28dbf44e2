// Internal to the text formatter: a number as decimal digits and a decimal exponent, and its writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::text::detail {

/// value = 0.d1 d2 d3 ... x 10^scale; no leading or trailing zero digits; no digits for zero.
struct Number {
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool floating = false; ///< a floating zero keeps its sign ("-0.00"), an integer zero never has one
};

[[nodiscard]] Number FromInteger(std::uint64_t magnitude, bool negative);
/// The shortest digits that read back as the same double (or float, when single is set).
[[nodiscard]] Number FromShortest(double value, bool single);
/// The exact value rounded to count digits after the point (significant: count significant digits), a tie
/// of the exact value going away from zero. value must be finite.
[[nodiscard]] Number FromRounded(double value, bool significant, int count);

/// Keeps the first pos digits, rounding half up on the digits that are dropped (.NET RoundNumber).
void RoundDigits(Number& n, int pos);

/// Writes n with a custom pattern such as "#,##0.00;(#,##0.00);zero". False, with nothing written, for an
/// exponent pattern ("0.0E+0"), which is not supported.
[[nodiscard]] bool FormatCustom(std::string& out, Number n, std::string_view format);

} // namespace eng::text::detail
