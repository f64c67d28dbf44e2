/*
 * Turns colour text into channel values and back. Text starting with '#' is read as hex digits
 * alone and never falls through to the name table; other text must match a table name exactly,
 * case included. Writing clamps each channel to a byte, so the result can be read back here.
 */
#include "engine/data/HtmlColor.h"
#include "engine/core/Text.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 14> NAMED = {{
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"clear", {0, 0, 0, 0}},
    {"cyan", {0, 1, 1, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.922f, 0.016f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
}};

std::optional<Color> ParseHex(std::string_view digits) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    // An alpha that is not given stays 255, so "#F00" and "#FF0000" are both opaque red.
    std::array<int, 4> channels = {255, 255, 255, 255};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        if (shortForm) {
            const int d = text::HexDigit(digits[i]);
            if (d < 0) {
                return std::nullopt;
            }
            // Multiplying by 17 repeats the digit: A is 10, giving 170, which is AA.
            channels[i] = d * 17;
        } else {
            const int hi = text::HexDigit(digits[i * 2]);
            const int lo = text::HexDigit(digits[i * 2 + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            channels[i] = hi * 16 + lo;
        }
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

// Clamps first so that the result fits two hex digits, then rounds to nearest: 0.5 gives 127.5,
// hence 128, or 80 in hex.
int ToByte(float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<int>(std::lround(c * 255.0f));
}

} // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        return ParseHex(text.substr(1));
    }
    for (const auto& named : NAMED) {
        if (named.name == text) {
            return named.color;
        }
    }
    return std::nullopt;
}

std::string ToHtmlColor(const Color& color) {
    // Room for '#', eight digits and the terminating zero.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                  ToByte(color.a));
    return buffer;
}

} // namespace eng
