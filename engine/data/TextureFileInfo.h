// The size of a PNG or JPEG image read from its header, without decoding its pixels.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

struct TextureFileInfo {
    /// Larger sides are left to the decoder, which says why it refuses them.
    static constexpr int MAX_SIDE = 16384;

    int width = 0;
    int height = 0;

    /// The size a PNG's IHDR or a JPEG's frame header gives; nothing for another format, a header
    /// that is cut short or malformed, or a side of 0 or over MAX_SIDE.
    [[nodiscard]] static std::optional<TextureFileInfo> Read(const std::filesystem::path& file);
    /// The same over a file's first bytes (a JPEG's frame header may follow long metadata).
    [[nodiscard]] static std::optional<TextureFileInfo> Parse(std::string_view bytes);
};

} // namespace eng
