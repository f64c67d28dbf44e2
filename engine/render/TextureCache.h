// Textures of image assets (PNG, JPG), loaded once and shared by every sprite that points at them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace eng {

/// Main thread only. Keyed by the resolved file, so every spelling of a path shares one texture.
class TextureCache {
public:
    /// The texture of an "Assets/GameRes/..." image; nullptr when it is missing or unreadable,
    /// logged once per path until ReleaseAll.
    [[nodiscard]] static std::shared_ptr<const Texture> Load(std::string_view assetPath);
    /// The texture of an image file outside the assets (tools, tests); nullptr when unreadable (logged).
    [[nodiscard]] static std::shared_ptr<const Texture> LoadFile(const std::filesystem::path& file);
    /// 8 x 8 opaque magenta: what a missing sprite draws.
    [[nodiscard]] static const std::shared_ptr<const Texture>& Placeholder();

    /// Forgets the asset's texture; sprites that hold it keep it alive.
    static void Release(std::string_view assetPath);
    /// Forgets every texture and every failure already logged.
    static void ReleaseAll();
    /// Forgets the textures nothing else holds (a scene switch): they are freed, and loaded anew when
    /// asked for again. Failures stay logged. Answers how many were forgotten.
    static std::size_t ReleaseUnused();
    [[nodiscard]] static std::size_t CachedCount();
};

} // namespace eng
