// Outside text quoted in a log line: escaped and cut, so a corrupt file never puts raw bytes in the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

constexpr std::size_t LOG_EXCERPT_LIMIT = 120; ///< bytes of the source quoted at most

/// The text in double quotes, printable ASCII kept, quotes and backslashes escaped, every other byte as
/// \xNN; cut after limit source bytes with "..." after the closing quote.
[[nodiscard]] inline std::string LogExcerpt(std::string_view text, std::size_t limit = LOG_EXCERPT_LIMIT) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    const std::size_t n = text.size() < limit ? text.size() : limit;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xf];
        }
    }
    out += '"';
    if (n < text.size()) {
        out += "...";
    }
    return out;
}

} // namespace kit
