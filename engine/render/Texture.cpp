#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::atomic<std::uint64_t> s_nextId{1};

bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

Texture::Texture(SDL_Surface* rgba, std::string name)
    : m_surface(rgba), m_name(std::move(name)), m_width(rgba->w), m_height(rgba->h), m_id(s_nextId++),
      m_opaque(AllOpaque(rgba)) {}

Texture::~Texture() {
    SDL_FreeSurface(m_surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != surface) {
        SDL_FreeSurface(surface);
    }
    if (rgba == nullptr) {
        Log::Error("texture " + name + ": cannot convert to RGBA: " + SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::move(name)));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color32 color, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        Log::Error("texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        Log::Error("texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    rgba + static_cast<std::ptrdiff_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

Color32 Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    const auto* p = static_cast<const std::uint8_t*>(m_surface->pixels) +
                    static_cast<std::ptrdiff_t>(y) * m_surface->pitch + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace eng
