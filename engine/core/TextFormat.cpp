/*
 * Turns typed arguments into text, either one value by a format string or a whole pattern with
 * "{index,alignment:format}" items. TryFormatArgs copies literals, has ReadItem split up an item,
 * converts the chosen argument through TryToString and pads it with AppendAligned. Numbers go on
 * to FormatNumber, which settles NaN and infinity first and then lets ParseSpec decide between a
 * standard letter and a custom pattern. Except for hex, both routes reduce the value to a Number,
 * read as 0.digits x 10^scale, and write from that. The Try functions return errors; ToString and
 * FormatArgs log them and return a fallback.
 */
#include "engine/core/Text.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextNumber.h"
#include "engine/core/Utf16.h"

namespace eng::text {

using detail::Number;

namespace {

constexpr int kMaxPrecision = 99;
constexpr int kDoubleRoundTrip = 17; // digits that always round-trip a double; 9 for a float
constexpr int kSingleRoundTrip = 9;
constexpr int kDoubleCustom = 15; // significant digits custom patterns start from; 7 for a float
constexpr int kSingleCustom = 7;
// Larger than the scale of a 64-bit integer (at most 20), so AppendGeneral never picks an exponent
// for one.
constexpr int kNeverScientific = 1000;

// The letter stays 0 until the whole format has matched, so an early return from ParseSpec means a
// custom pattern.
struct Spec {
    char letter = 0;    ///< 0 for a custom pattern
    int precision = -1; ///< -1 when not given
};

/// A letter followed by up to two digits is a standard specifier; anything else is a custom pattern.
Spec ParseSpec(std::string_view format) {
    Spec spec;
    if (format.empty()) {
        spec.letter = 'G';
        return spec;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
        return spec;
    }
    int precision = 0;
    std::size_t i = 1;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        precision = precision * 10 + (format[i] - '0');
        // Stops before the int can overflow and leaves the text to the custom route. Values from
        // 100 to 999 still count as standard here, and FormatNumber rejects them with an error of
        // their own.
        if (precision > 999) {
            return spec;
        }
    }
    if (i == format.size()) {
        spec.letter = c;
        // "D" alone gives -1 and "D0" gives 0; the writers put their default only in place of the
        // negative value.
        spec.precision = format.size() == 1 ? -1 : precision;
    }
    return spec;
}

// Continues from the caller's cursor. Number drops trailing zeros, so running out of digits means
// the remaining places are zeros, not that data is lacking.
void AppendDigitsOrZeros(std::string& out, const Number& n, std::size_t& next, int count) {
    for (int k = 0; k < count; ++k) {
        out.push_back(next < n.digits.size() ? n.digits[next++] : '0');
    }
}

/// Integer part (grouped by three when grouped is set), then precision decimals.
void AppendFixed(std::string& out, const Number& n, int precision, bool grouped) {
    // One cursor runs through both the integer part and the decimals. Digits beyond the requested
    // decimals are dropped without rounding, so callers round first.
    std::size_t next = 0;
    if (n.scale > 0) {
        for (int k = 0; k < n.scale; ++k) {
            out.push_back(next < n.digits.size() ? n.digits[next++] : '0');
            // Digits still to come before the point; a comma follows whenever that is a multiple
            // of three. With scale 7 it falls after 6 and 3 are left, as in 1,234,567.
            const int left = n.scale - k - 1;
            if (grouped && left > 0 && left % 3 == 0) {
                out.push_back(',');
            }
        }
    } else {
        out.push_back('0');
    }
    if (precision > 0) {
        out.push_back('.');
        // A negative scale stands for zeros between the point and the first digit, and they use up
        // precision too. 0.005 has digits "5" and scale -2: with three decimals, two zeros are
        // written, one place remains and takes the 5.
        int pos = n.scale;
        for (; pos < 0 && precision > 0; ++pos, --precision) {
            out.push_back('0');
        }
        AppendDigitsOrZeros(out, n, next, precision);
    }
}

// Always writes a sign and pads to minDigits, so 4 becomes "E+004" with three digits and "E+04"
// with two; longer exponents are written in full.
void AppendExponent(std::string& out, char letter, int exponent, int minDigits) {
    out.push_back(letter);
    out.push_back(exponent < 0 ? '-' : '+');
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))), '0');
    out.append(digits);
}

// Here digits counts all significant places, including the one before the point. The exponent is
// scale - 1 because scale puts the point before the first digit: 1234 has scale 4 and exponent 3.
// Zero has no digits and gets exponent 0.
void AppendScientific(std::string& out, const Number& n, int digits, char letter) {
    std::size_t next = 0;
    out.push_back(n.digits.empty() ? '0' : n.digits[next++]);
    if (digits != 1) {
        out.push_back('.');
    }
    AppendDigitsOrZeros(out, n, next, digits - 1);
    AppendExponent(out, letter, n.digits.empty() ? 0 : n.scale - 1, 3);
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char letter) {
    int pos = n.scale;
    // Scale -3 is the smallest still written plainly: 0.0001 stays as it is, while 0.00001 has
    // scale -4 and becomes 1E-05.
    const bool scientific = pos > maxDigits || pos < -3;
    if (scientific) {
        pos = 1;
    }
    std::size_t next = 0;
    if (pos > 0) {
        for (; pos > 0; --pos) {
            out.push_back(next < n.digits.size() ? n.digits[next++] : '0');
        }
    } else {
        out.push_back('0');
    }
    // The point appears only if digits remain or leading zeros are due, so whole numbers and zero
    // end without one.
    if (next < n.digits.size() || pos < 0) {
        out.push_back('.');
        for (; pos < 0; ++pos) {
            out.push_back('0');
        }
        out.append(n.digits, next);
    }
    if (scientific) {
        AppendExponent(out, letter, n.scale - 1, 2);
    }
}

bool IsIntegerKind(Arg::Kind k) {
    return k == Arg::Kind::Int32 || k == Arg::Kind::Int64 || k == Arg::Kind::UInt32 || k == Arg::Kind::UInt64;
}

// Callers pass integer kinds only, since the default branch reads whatever is not unsigned through
// AsInt.
Number ToNumber(const Arg& v) {
    switch (v.kind()) {
    case Arg::Kind::UInt32:
    case Arg::Kind::UInt64:
        return detail::FromInteger(v.AsUInt(), false);
    default: {
        const std::int64_t i = v.AsInt();
        // Negating after the cast to unsigned avoids signed overflow for the lowest 64-bit value,
        // whose magnitude does not fit in int64_t.
        const std::uint64_t magnitude = i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
        return detail::FromInteger(magnitude, i < 0);
    }
    }
}

// Works on the bit pattern rather than on sign and magnitude, so negative values get no minus: -1
// as Int32 gives eight F digits, as Int64 sixteen.
void AppendHex(std::string& out, const Arg& v, int precision, bool upper) {
    std::uint64_t bits = v.kind() == Arg::Kind::UInt32 || v.kind() == Arg::Kind::UInt64
                             ? v.AsUInt()
                             : static_cast<std::uint64_t>(v.AsInt());
    if (v.kind() == Arg::Kind::Int32) {
        bits &= 0xFFFFFFFFull; // two's complement of the 32-bit value
    }
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // The body runs at least once, so zero still yields a "0".
    do {
        digits.insert(digits.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    out.append(static_cast<std::size_t>(std::max(0, precision - static_cast<int>(digits.size()))), '0');
    out.append(digits);
}

/// Fills n for a floating value and the given standard letter; false for letters floats refuse.
bool RoundFloating(Number& n, double value, bool single, char upper, int precision) {
    switch (upper) {
    case 'C':
    case 'F':
    case 'N':
        n = detail::FromRounded(value, false, precision < 0 ? 2 : precision);
        return true;
    case 'P':
        // Percent moves the point two places later, in AppendDecimals, so two more decimals must
        // survive the rounding here.
        n = detail::FromRounded(value, false, (precision < 0 ? 2 : precision) + 2);
        return true;
    case 'E':
        // Precision counts the decimals after the leading digit, hence one more significant digit.
        n = detail::FromRounded(value, true, (precision < 0 ? 6 : precision) + 1);
        return true;
    case 'G':
    case 'R':
        // R ignores a precision, and G0 acts like a plain G; both take the shortest digits that
        // read back as the same value.
        n = upper == 'G' && precision > 0 ? detail::FromRounded(value, true, precision)
                                          : detail::FromShortest(value, single);
        return true;
    default:
        return false;
    }
}

/// F, N, P and C: a fixed number of decimals (two by default).
void AppendDecimals(std::string& out, Number& n, char upper, int precision) {
    precision = precision < 0 ? 2 : precision;
    // 0.5 has scale 0, and raising it to 2 gives "50.00 %". Zero is left out because AppendFixed
    // would write two integer zeros for scale 2.
    if (upper == 'P' && !n.digits.empty()) {
        n.scale += 2;
    }
    detail::RoundDigits(n, n.scale + precision);
    if (upper == 'C') {
        // A negative amount is shown in parentheses instead of with a minus; the closing one is
        // added after the digits.
        out.append(n.negative ? "(\xC2\xA4" : "\xC2\xA4"); // the invariant currency sign
    } else if (n.negative) {
        out.push_back('-');
    }
    AppendFixed(out, n, precision, upper != 'F');
    if (upper == 'P') {
        out.append(" %");
    } else if (upper == 'C' && n.negative) {
        out.push_back(')');
    }
}

/// G and R: significant digits, with an exponent once the number has too many places.
void AppendGeneralForm(std::string& out, Number& n, char upper, int precision, Arg::Kind kind, char expLetter) {
    int maxDigits = precision;
    if (upper == 'G' && precision > 0) {
        // Needed for integers, which arrive with all their digits. 12345 with precision 2 becomes
        // "12" with scale 5, and as 5 exceeds 2 it is written 1.2E+04.
        detail::RoundDigits(n, precision);
    } else if (IsIntegerKind(kind)) {
        maxDigits = kNeverScientific;
    } else {
        // The shortest form switches to an exponent only past the round-trip digit count.
        maxDigits =
            std::max(static_cast<int>(n.digits.size()), kind == Arg::Kind::Float ? kSingleRoundTrip : kDoubleRoundTrip);
    }
    if (n.negative) {
        out.push_back('-');
    }
    AppendGeneral(out, n, maxDigits, expLetter);
}

/// Writes a number with a standard specifier; false when the letter is not one for this kind of value.
bool AppendStandard(std::string& out, const Arg& v, char letter, int precision) {
    const bool integer = IsIntegerKind(v.kind());
    // ParseSpec lets only ASCII letters through, so subtracting 32 is a valid upcase. The original
    // case still chooses the hex alphabet and the exponent letter.
    const char upper = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
    if (upper == 'X' || upper == 'D') {
        if (!integer) {
            return false;
        }
        if (upper == 'X') {
            AppendHex(out, v, precision, letter == 'X');
            return true;
        }
    }
    Number n;
    if (integer) {
        n = ToNumber(v);
    } else if (!RoundFloating(n, v.AsDouble(), v.kind() == Arg::Kind::Float, upper, precision)) {
        return false;
    }
    switch (upper) {
    case 'D':
        out.append(n.negative ? "-" : "");
        // AppendFixed writes one "0" for zero although its scale is 0, so at least one place is
        // counted. With precision 3, 0 gives "000" and -5 gives "-005"; the sign is not counted.
        out.append(static_cast<std::size_t>(std::max(0, precision - std::max(n.scale, 1))), '0');
        AppendFixed(out, n, 0, false);
        return true;
    case 'F':
    case 'N':
    case 'P':
    case 'C':
        AppendDecimals(out, n, upper, precision);
        return true;
    case 'E':
        precision = precision < 0 ? 6 : precision;
        detail::RoundDigits(n, precision + 1);
        out.append(n.negative ? "-" : "");
        AppendScientific(out, n, precision + 1, letter >= 'a' ? 'e' : 'E');
        return true;
    case 'G':
    case 'R':
        AppendGeneralForm(out, n, upper, precision, v.kind(), letter >= 'a' ? 'e' : 'E');
        return true;
    default:
        return false;
    }
}

Result<std::string> FormatNumber(const Arg& v, std::string_view format) {
    std::string out;
    if (v.kind() == Arg::Kind::Float || v.kind() == Arg::Kind::Double) {
        const double d = v.AsDouble();
        // Must come before any digit work, since ParseChars would take the letters of "inf" or
        // "nan" for digits. The format is not looked at, so even an invalid one succeeds for these
        // values.
        if (std::isnan(d)) {
            return Result<std::string>::Ok("NaN");
        }
        if (std::isinf(d)) {
            return Result<std::string>::Ok(d < 0 ? "-Infinity" : "Infinity");
        }
    }
    const Spec spec = ParseSpec(format);
    if (spec.letter == 0) {
        Number n =
            IsIntegerKind(v.kind())
                ? ToNumber(v)
                : detail::FromRounded(v.AsDouble(), true, v.kind() == Arg::Kind::Float ? kSingleCustom : kDoubleCustom);
        if (!detail::FormatCustom(out, std::move(n), format)) {
            return Result<std::string>::Fail("exponent patterns are not supported: \"" + std::string(format) + "\"");
        }
        return Result<std::string>::Ok(std::move(out));
    }
    // Bounds the zero padding as well as the count passed to FromRounded.
    if (spec.precision > kMaxPrecision) {
        return Result<std::string>::Fail("precision above 99 in format \"" + std::string(format) + "\"");
    }
    if (!AppendStandard(out, v, spec.letter, spec.precision)) {
        return Result<std::string>::Fail("bad format specifier \"" + std::string(format) + "\"");
    }
    return Result<std::string>::Ok(std::move(out));
}

/// Parses the digits at pos (at least one); fails past the limit.
bool ReadNumber(std::string_view f, std::size_t& pos, int& value) {
    // Signs are refused too, so a parsed index or width is never negative. On failure pos may
    // already have moved.
    if (pos >= f.size() || f[pos] < '0' || f[pos] > '9') {
        return false;
    }
    value = 0;
    while (pos < f.size() && f[pos] >= '0' && f[pos] <= '9') {
        value = value * 10 + (f[pos++] - '0');
        if (value >= 1000000) {
            return false;
        }
    }
    return true;
}

void SkipSpaces(std::string_view f, std::size_t& pos) {
    while (pos < f.size() && f[pos] == ' ') {
        ++pos;
    }
}

struct Item {
    int index = 0;
    int width = 0;
    bool left = false;
    std::string_view format;
};

/// Reads "{index[,alignment][:format]}" starting after the '{'; pos ends after the '}'.
Status ReadItem(std::string_view f, std::size_t& pos, Item& item) {
    Status bad = Status::Fail("bad format item at offset " + std::to_string(pos - 1)); // not const: returned by move
    if (!ReadNumber(f, pos, item.index)) {
        return bad;
    }
    SkipSpaces(f, pos);
    if (pos < f.size() && f[pos] == ',') {
        ++pos;
        SkipSpaces(f, pos);
        if (pos < f.size() && f[pos] == '-') {
            item.left = true;
            ++pos;
        }
        if (!ReadNumber(f, pos, item.width)) {
            return bad;
        }
        SkipSpaces(f, pos);
    }
    if (pos < f.size() && f[pos] == ':') {
        const std::size_t start = ++pos;
        // The format runs to the first '}', even one inside quotes, and a '{' in it is an error.
        // item.format is a view into f and lives only as long as that text.
        while (pos < f.size() && f[pos] != '}') {
            if (f[pos] == '{') {
                return bad;
            }
            ++pos;
        }
        item.format = f.substr(start, pos - start);
    }
    if (pos >= f.size() || f[pos] != '}') {
        return bad;
    }
    ++pos;
    return Status::Ok();
}

void AppendAligned(std::string& out, std::string_view text, const Item& item) {
    // Width is a minimum: longer text is written whole, without padding. Measuring with
    // Utf16Length instead of bytes keeps multi-byte characters from using up too much of it.
    const int pad = item.width - Utf16Length(text);
    if (pad > 0 && !item.left) {
        out.append(static_cast<std::size_t>(pad), ' ');
    }
    out.append(text);
    if (pad > 0 && item.left) {
        out.append(static_cast<std::size_t>(pad), ' ');
    }
}

} // namespace

// Only numbers look at the format; for the other kinds it is ignored, valid or not.
Result<std::string> TryToString(const Arg& value, std::string_view format) {
    switch (value.kind()) {
    case Arg::Kind::Null:
        return Result<std::string>::Ok({});
    case Arg::Kind::Bool:
        return Result<std::string>::Ok(value.AsInt() != 0 ? "True" : "False");
    case Arg::Kind::Char:
        return Result<std::string>::Ok(std::string(1, static_cast<char>(value.AsInt())));
    case Arg::Kind::Text:
        return Result<std::string>::Ok(std::string(value.AsText()));
    default:
        return FormatNumber(value, format);
    }
}

std::string ToString(const Arg& value, std::string_view format) {
    auto r = TryToString(value, format);
    if (r.ok()) {
        return std::move(r).value();
    }
    Log::Error("text::ToString: " + r.error());
    // The retry succeeds because an empty format is read as G, which integers and floats both
    // accept.
    return TryToString(value, {}).value();
}

Result<std::string> TryFormatArgs(std::string_view f, std::span<const Arg> args) {
    std::string out;
    out.reserve(f.size() + 16 * args.size());
    std::size_t pos = 0;
    while (pos < f.size()) {
        const char c = f[pos++];
        if (c == '}') {
            // A '}' that closes an item is consumed by ReadItem, so one met here must be doubled.
            // In "{{{0}}}" the first pair gives "{", the item takes one '}', and the last pair
            // gives "}".
            if (pos < f.size() && f[pos] == '}') {
                out.push_back('}');
                ++pos;
                continue;
            }
            return Result<std::string>::Fail("unmatched '}' at offset " + std::to_string(pos - 1));
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (pos < f.size() && f[pos] == '{') {
            out.push_back('{');
            ++pos;
            continue;
        }
        Item item;
        if (Status s = ReadItem(f, pos, item); !s.ok()) {
            return Result<std::string>::Fail(s.error());
        }
        // An index past the arguments is an error, whereas arguments that no item uses go
        // unnoticed.
        if (item.index >= static_cast<int>(args.size())) {
            return Result<std::string>::Fail("index " + std::to_string(item.index) + " with " +
                                             std::to_string(args.size()) + " arguments");
        }
        auto text = TryToString(args[static_cast<std::size_t>(item.index)], item.format);
        if (!text.ok()) {
            return text;
        }
        AppendAligned(out, text.value(), item);
    }
    return Result<std::string>::Ok(std::move(out));
}

std::string FormatArgs(std::string_view format, std::span<const Arg> args) {
    auto r = TryFormatArgs(format, args);
    if (r.ok()) {
        return std::move(r).value();
    }
    Log::Error("text::Format: " + r.error() + " in \"" + std::string(format) + "\"");
    // Returns the pattern unformatted, so the caller still has some text to show.
    return std::string(format);
}

} // namespace eng::text
