// Image assets for rendering tests: PNG files written into a fresh assets folder for each test.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/TempFolder.h"
#include "engine/data/Assets.h"
#include "engine/data/Paths.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engtest {

/// Sets the assets root to a temporary folder with "GameRes" in it; forgets cached assets both ways.
class RenderAssets {
public:
    RenderAssets() {
        Forget();
        eng::Paths::SetAssetsRoot(m_folder.path());
        std::filesystem::create_directories(m_folder.path() / "GameRes");
    }
    ~RenderAssets() {
        Forget();
        eng::Paths::Reset();
    }
    RenderAssets(const RenderAssets&) = delete;
    RenderAssets& operator=(const RenderAssets&) = delete;

    /// Writes GameRes/<relative> as a PNG whose pixel (x, y) is pixel(x, y); answers the asset path.
    std::string WritePng(const std::string& relative, int width, int height,
                         const std::function<eng::Color32(int, int)>& pixel) const {
        const std::filesystem::path file = m_folder.path() / "GameRes" / relative;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < width; ++x) {
                const eng::Color32 c = pixel(x, y);
                row[x * 4] = c.r;
                row[x * 4 + 1] = c.g;
                row[x * 4 + 2] = c.b;
                row[x * 4 + 3] = c.a;
            }
        }
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        return "Assets/GameRes/" + relative;
    }
    std::string WriteSolid(const std::string& relative, int width, int height, eng::Color32 color) const {
        return WritePng(relative, width, height, [color](int, int) { return color; });
    }
    /// Writes GameRes/<relative> as text (sidecars, broken images).
    void WriteText(const std::string& relative, const std::string& text) const {
        m_folder.Write(std::filesystem::path("GameRes") / relative, text);
    }
    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder.path(); }

    /// A PNG file's pixels; empty when it cannot be read.
    [[nodiscard]] static eng::PixelImage ReadPng(const std::filesystem::path& file) {
        eng::PixelImage image;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded == nullptr) {
            return image;
        }
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        image.Resize(s->w, s->h);
        for (int y = 0; y < s->h; ++y) {
            std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * s->w * 4,
                        static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
        }
        SDL_FreeSurface(s);
        return image;
    }

private:
    static void Forget() {
        eng::Sprite::ReleaseAll();
        eng::TextureCache::ReleaseAll();
        eng::Assets::Reset();
    }

    TempFolder m_folder;
};

} // namespace engtest

namespace engtest {

/// Within tolerance per channel.
inline bool Near(eng::Color32 a, eng::Color32 b, int tolerance = 3) {
    const auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string Describe(eng::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

/// Pixels in the rect (inclusive-exclusive) that are not within tolerance of background.
inline int CountNot(const eng::PixelImage& image, int x0, int y0, int x1, int y1, eng::Color32 background,
                    int tolerance = 8) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += Near(image.At(x, y), background, tolerance) ? 0 : 1;
        }
    }
    return n;
}

} // namespace engtest
