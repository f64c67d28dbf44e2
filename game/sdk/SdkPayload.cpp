// Payload fields and number forms of the native messages.
#include "game/sdk/SdkPayload.h"

#include "engine/core/Text.h"

#include <charconv>

namespace Marrowlight::GameSDK::payload {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns a view into the caller's text, so nothing is copied; text made only of blanks comes back
// empty, which the parsers handle afterwards.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes at most one sign and then digits only, leaving the range check to from_chars: " +42 "
// gives 42, while "- 5", "+-5" and "1.0" give none.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text and a lone sign both end here.
    if (text.empty()) {
        return std::nullopt;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Parse with the sign so the most negative value fits.
    std::string digits = negative ? "-" : "";
    digits.append(text);
    T value{};
    // from_chars accepts no leading plus, so only a minus was put back. For 32 bits "2147483648"
    // is out of range and gives none.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::vector<std::string> Split(std::string_view payload) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = payload.find('|', start);
        // Also reached after a trailing bar, where start equals the size and substr gives an empty
        // field: "a|" yields "a" and "".
        if (bar == std::string_view::npos) {
            fields.emplace_back(payload.substr(start));
            return fields;
        }
        fields.emplace_back(payload.substr(start, bar - start));
        start = bar + 1;
    }
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (eng::text::EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (eng::text::EqualsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and pass as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Only the plain forms: no hexadecimal, infinity or group separators.
    for (char c : text) {
        // Filters single characters only; their order is judged by from_chars below.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit: "1.2.3" reads 1.2 and leaves
    // ".3", so the end must be compared too. "1e999" fails by range.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Status> ParseStatus(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> fields = Split(text);
    // Exactly one bar is required. " True | 7 " gives {true, 7}, since both field parsers trim,
    // while "true|0|x" is refused.
    if (fields.size() != 2) {
        return std::nullopt;
    }
    const std::optional<bool> success = ParseBool(fields[0]);
    const std::optional<std::int32_t> code = ParseInt(fields[1]);
    if (!success || !code) {
        return std::nullopt;
    }
    return Status{*success, *code};
}

} // namespace Marrowlight::GameSDK::payload
