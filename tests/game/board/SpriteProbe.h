// Decodes a shipped sprite with SDL_image and measures what its pixels hold.
#pragma once

#include "engine/data/Assets.h"
#include "engine/data/Paths.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace test {

// Holds the measurements that let tests judge an image without a reference picture. ProbeSprite
// resolves the asset path, loads the file, converts it to four bytes per pixel and fills the
// struct from those bytes. Each failure returns nothing and puts its reason in the error string,
// which is left untouched on success.
struct SpriteProbe {
    int width = 0;
    int height = 0;
    std::size_t distinctColours = 0; ///< counted up to 256
    std::uint8_t cornerAlpha = 0;    ///< alpha of the top-left pixel
    std::uint8_t centreAlpha = 0;
    std::uint8_t maxAlpha = 0;
    std::size_t pixelHash = 0;
};

/// The assets folder of the source tree.
inline std::filesystem::path SourceAssets() {
    // The environment variable wins at run time; the macro of the same name is the fallback fixed
    // at build time.
    const char* source = std::getenv("MAHJONG_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : MAHJONG_SOURCE_DIR) / "assets";
}

/// The sprite at an "Assets/GameRes/..." path, decoded; nothing when it is missing or does not decode.
inline std::optional<SpriteProbe> ProbeSprite(std::string_view assetPath, std::string& error) {
    const std::optional<std::filesystem::path> file = eng::Assets::Resolve(assetPath);
    if (!file) {
        error = "no file";
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load(file->string().c_str());
    if (loaded == nullptr) {
        error = std::string("IMG_Load: ") + IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha, so px[3] is alpha whatever
    // format the file had.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        error = std::string("convert: ") + SDL_GetError();
        return std::nullopt;
    }
    SpriteProbe probe;
    probe.width = surface->w;
    probe.height = surface->h;
    std::set<std::uint32_t> colours;
    std::hash<std::string_view> hasher;
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    // The hash runs over the raw rows, so colours under fully transparent pixels count too.
    std::string_view rows(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(surface->pitch) * surface->h);
    probe.pixelHash = hasher(rows);
    for (int y = 0; y < surface->h; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const std::uint8_t* px = row + 4 * x;
            if (px[3] > probe.maxAlpha) {
                probe.maxAlpha = px[3];
            }
            // Fully transparent pixels are skipped and alpha is left out of the key, so one colour
            // at two opacities counts once.
            if (colours.size() < 256 && px[3] > 0) {
                colours.insert(static_cast<std::uint32_t>(px[0]) << 16 | px[1] << 8 | px[2]);
            }
        }
    }
    probe.distinctColours = colours.size();
    probe.cornerAlpha = bytes[3];
    // Halving rounds down: in a 4x4 image with pitch 16 this reads pixel (2, 2), byte 2 * 16 + 4 *
    // 2 + 3 = 43.
    probe.centreAlpha = bytes[static_cast<std::ptrdiff_t>(surface->h / 2) * surface->pitch + 4 * (surface->w / 2) + 3];
    SDL_FreeSurface(surface);
    return probe;
}

} // namespace test
