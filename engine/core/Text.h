// Text as C# writes and reads it in the invariant culture: composite formatting, number formats, parsing,
// and the string helpers the game uses. Text is UTF-8; widths and pads count UTF-16 units.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Result.h"

namespace eng::text {

/// The value of one hexadecimal digit (either case), or -1.
[[nodiscard]] constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// One value to format: a number, a truth value, a character or a text. Text is viewed, not copied, so an
/// Arg lives only as long as the value it was made from (one formatting call). Types with a
/// `std::string ToString() const` member are formatted through it.
class Arg {
public:
    enum class Kind : int { Null = 0, Bool, Int32, Int64, UInt32, UInt64, Float, Double, Text, Char };

    Arg() = default;
    Arg(bool v) : m_kind(Kind::Bool), m_int(v ? 1 : 0) {}                     // NOLINT(google-explicit-constructor)
    Arg(char v) : m_kind(Kind::Char), m_int(static_cast<unsigned char>(v)) {} // NOLINT
    template <std::integral T>
    requires(!std::is_same_v<T, bool> && !std::is_same_v<T, char>) Arg(T v) { // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            m_kind = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            m_int = static_cast<std::int64_t>(v);
        } else {
            m_kind = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
            m_uint = static_cast<std::uint64_t>(v);
        }
    }
    Arg(float v) : m_kind(Kind::Float), m_double(v) {}           // NOLINT
    Arg(double v) : m_kind(Kind::Double), m_double(v) {}         // NOLINT
    Arg(std::string_view v) : m_kind(Kind::Text), m_text(v) {}   // NOLINT
    Arg(const std::string& v) : m_kind(Kind::Text), m_text(v) {} // NOLINT
    /// A null pointer formats as the empty text, as a null argument does in C#.
    Arg(const char* v)
        : m_kind(v ? Kind::Text : Kind::Null), m_text(v ? std::string_view(v) : std::string_view()) {} // NOLINT
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    Arg(const T& v) : m_kind(Kind::Text), m_owned(std::make_shared<std::string>(v.ToString())) { // NOLINT
        m_text = *m_owned;
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] std::int64_t AsInt() const { return m_int; }
    [[nodiscard]] std::uint64_t AsUInt() const { return m_uint; }
    [[nodiscard]] double AsDouble() const { return m_double; }
    [[nodiscard]] std::string_view AsText() const { return m_text; }

private:
    Kind m_kind = Kind::Null;
    union {
        std::int64_t m_int = 0;
        std::uint64_t m_uint;
        double m_double;
    };
    std::string_view m_text;
    std::shared_ptr<std::string> m_owned;
};

/// Composite formatting as C# string.Format with the invariant culture: "{index[,alignment][:format]}"
/// items, "{{" and "}}" for braces. Numbers take the standard specifiers C, D, E, F, G, N, P, R, X (with a
/// precision of 0 to 99) and custom patterns such as "0.00", "#,##0", "00" or "0.#%" (exponent patterns such
/// as "0.0E+0" fail). Bools are "True" and
/// "False"; floats and doubles without a format are written in their shortest round-trip form. A bad item
/// (unclosed brace, index without an argument, bad specifier) fails with a reason.
[[nodiscard]] Result<std::string> TryFormatArgs(std::string_view format, std::span<const Arg> args);
/// As TryFormatArgs; on a failure logs an error naming the reason and returns the format text unchanged.
[[nodiscard]] std::string FormatArgs(std::string_view format, std::span<const Arg> args);

template <class... A> [[nodiscard]] Result<std::string> TryFormat(std::string_view format, const A&... args) {
    const std::array<Arg, sizeof...(A)> list{Arg(args)...};
    return TryFormatArgs(format, list);
}
template <class... A> [[nodiscard]] std::string Format(std::string_view format, const A&... args) {
    const std::array<Arg, sizeof...(A)> list{Arg(args)...};
    return FormatArgs(format, list);
}

/// The value as C# value.ToString(format) writes it in the invariant culture (an empty format is the
/// general form). A bad format fails with a reason.
[[nodiscard]] Result<std::string> TryToString(const Arg& value, std::string_view format);
/// As TryToString; on a bad format logs an error and returns the general form.
[[nodiscard]] std::string ToString(const Arg& value, std::string_view format = {});

/// int.TryParse with the invariant culture: optional white space around, an optional leading '+' or '-',
/// then decimal digits only. Anything else, or a value out of range, gives nullopt.
[[nodiscard]] std::optional<int> ParseInt(std::string_view s);
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view s);
/// double.TryParse with the invariant culture: white space around, a leading sign, digits with ','
/// group separators after the first digit, a '.' decimal point, an exponent ("e-5"), or "Infinity",
/// "-Infinity", "NaN" in any case. Values beyond the range give infinity, as .NET Core does.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view s);
/// As ParseDouble, rounded once, straight to single precision.
[[nodiscard]] std::optional<float> ParseFloat(std::string_view s);
/// bool.TryParse: "True" or "False" in any case, white space around allowed.
[[nodiscard]] std::optional<bool> ParseBool(std::string_view s);

enum class SplitOptions : int { None = 0, RemoveEmptyEntries = 1, TrimEntries = 2, RemoveEmptyTrimmed = 3 };

/// The parts between separators, as C# string.Split: an empty text gives one empty part (none when empty
/// parts are removed); trimming happens before empty parts are removed.
[[nodiscard]] std::vector<std::string> Split(std::string_view s, char separator,
                                             SplitOptions options = SplitOptions::None);
/// As Split by a character; an empty separator gives the whole text as one part.
[[nodiscard]] std::vector<std::string> Split(std::string_view s, std::string_view separator,
                                             SplitOptions options = SplitOptions::None);
[[nodiscard]] std::string Join(std::string_view separator, std::span<const std::string> parts);
[[nodiscard]] std::string Join(std::string_view separator, std::span<const std::string_view> parts);
/// Joins any values, each written as ToString writes it.
template <class Range> [[nodiscard]] std::string JoinValues(std::string_view separator, const Range& values) {
    std::string out;
    bool first = true;
    for (const auto& v : values) {
        if (!first) {
            out.append(separator);
        }
        first = false;
        out.append(ToString(Arg(v)));
    }
    return out;
}

/// Remove white space as C# char.IsWhiteSpace knows it (ASCII and the Unicode spaces) from the ends.
[[nodiscard]] std::string_view Trim(std::string_view s);
[[nodiscard]] std::string_view TrimStart(std::string_view s);
[[nodiscard]] std::string_view TrimEnd(std::string_view s);
/// Remove any of the given ASCII characters from the ends.
[[nodiscard]] std::string_view Trim(std::string_view s, std::string_view chars);

/// Ordinal comparisons (byte by byte).
[[nodiscard]] bool StartsWith(std::string_view s, std::string_view prefix);
[[nodiscard]] bool EndsWith(std::string_view s, std::string_view suffix);
[[nodiscard]] bool Contains(std::string_view s, std::string_view part);
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b); ///< ASCII letters only
/// Every occurrence of from, left to right without overlaps; an empty from changes nothing.
[[nodiscard]] std::string Replace(std::string_view s, std::string_view from, std::string_view to);
/// ASCII letters only; other bytes are kept.
[[nodiscard]] std::string ToLower(std::string_view s);
[[nodiscard]] std::string ToUpper(std::string_view s);
/// Pads to totalWidth UTF-16 units; text already as wide is returned as it is.
[[nodiscard]] std::string PadLeft(std::string_view s, int totalWidth, char pad = ' ');
[[nodiscard]] std::string PadRight(std::string_view s, int totalWidth, char pad = ' ');

} // namespace eng::text
