// Pixel sizes of sprite images, for native sizes and aspect ratios; the renderer may supply them.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Vector.h"

namespace eng {

/// By default reads the width and height from the header of the PNG or JPEG file the asset path
/// names, once per path. A renderer that knows its textures sets its own provider.
class SpriteSizes {
public:
    using Provider = std::function<std::optional<Vec2>(std::string_view assetPath)>;

    /// The size in pixels, or nothing when the sprite is unknown or unreadable.
    [[nodiscard]] static std::optional<Vec2> Get(std::string_view assetPath);
    /// nullptr restores the header reader. Forgets every cached size.
    static void SetProvider(Provider provider);
    /// Width and height from PNG or JPEG bytes.
    [[nodiscard]] static std::optional<Vec2> FromImageBytes(std::string_view bytes);
};

} // namespace eng
