// Reading native message payloads: "|"-separated fields and the invariant number and truth-value forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowlight::GameSDK::payload {

/// Cuts at every "|", keeping empty fields; an empty payload is one empty field.
[[nodiscard]] std::vector<std::string> Split(std::string_view payload);
/// Decimal digits, an optional sign, blanks around; within the range.
[[nodiscard]] std::optional<std::int32_t> ParseInt(std::string_view text);
[[nodiscard]] std::optional<std::int64_t> ParseLong(std::string_view text);
/// true or false in any letter case, blanks around.
[[nodiscard]] std::optional<bool> ParseBool(std::string_view text);
/// Invariant floating point: sign, digits with ".", exponent, blanks around; no group separators.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

struct Status {
    bool isSuccess = false;
    std::int32_t errorCode = 0;
};
/// A truth value and an integer joined by "|"; none when absent, empty or malformed.
[[nodiscard]] std::optional<Status> ParseStatus(std::string_view text);

/// "True" or "False", as the listener's lines write truth values.
[[nodiscard]] inline const char* BoolText(bool value) { return value ? "True" : "False"; }

} // namespace Marrowlight::GameSDK::payload
