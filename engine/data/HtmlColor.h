// Colours written as "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a name ("red", "white"...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vector.h"

namespace eng {

/// The colour the text names, or nothing when it names none.
[[nodiscard]] std::optional<Color> ParseHtmlColor(std::string_view text);
/// "#RRGGBBAA" with upper-case digits.
[[nodiscard]] std::string ToHtmlColor(const Color& color);

} // namespace eng
