/*
 * Holds images as RGBA32 surfaces that can be dropped and decoded again from their file. A texture
 * starts either with pixels or with only a source path and a size read from the header, in which
 * case the first call to surface() decodes it. Every path to the pixels goes through surface(),
 * which checks the decoded size and remembers a failure. Separately, each texture registers a
 * unique id while it lives, so holders of copies can find out by id that it is gone.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/TextureFileInfo.h"

namespace eng {
namespace {

// Ids start at 1 and count up without reuse, so a stale id never matches a newer texture.
std::atomic<std::uint64_t> s_nextId{1};
std::atomic<std::uint64_t> s_freedCount{0};

/// The ids of the textures alive now, for renderers holding copies by id.
struct LiveIds {
    std::mutex lock;
    std::unordered_set<std::uint64_t> ids;
};

LiveIds& Live() {
    // Never destroyed, so a texture freed during program exit can still take the lock and remove
    // its id.
    static auto* live = new LiveIds();
    return *live;
}

std::uint64_t Register() {
    const std::uint64_t id = s_nextId++;
    LiveIds& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    live.ids.insert(id);
    return id;
}

// Expects RGBA32, where alpha is the fourth byte of each pixel on any byte order. Rows are stepped
// by pitch, which may be wider than w * 4.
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

void InitImageLoaders() {
    // The static makes this run once. It ends up true even when a loader is missing, so the
    // warning appears once and decoding is still attempted.
    static const bool done = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted) {
            Log::Warning(std::string("image loaders: ") + IMG_GetError());
        }
        return true;
    }();
    (void)done;
}

/// The file's pixels as RGBA32; nullptr with error set when it cannot be read.
SDL_Surface* DecodeRgba(const std::filesystem::path& file, std::string& error) {
    InitImageLoaders();
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        error = std::string("cannot convert to RGBA: ") + SDL_GetError();
    }
    return rgba;
}

} // namespace

// Takes ownership of a surface that must be non-null and already RGBA32. Opacity is settled here,
// while the pixels are at hand.
Texture::Texture(SDL_Surface* rgba, std::string name)
    : m_surface(rgba), m_name(std::move(name)), m_width(rgba->w), m_height(rgba->h), m_id(Register()),
      m_opaque(AllOpaque(rgba)), m_opaqueKnown(true), m_decodedOnce(true) {}

// Keeps only the path and the size; pixels and opacity wait for the first surface() call.
Texture::Texture(std::filesystem::path source, std::string name, int width, int height)
    : m_surface(nullptr), m_name(std::move(name)), m_source(std::move(source)), m_width(width), m_height(height),
      m_id(Register()) {}

Texture::~Texture() {
    SDL_FreeSurface(m_surface);
    LiveIds& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    live.ids.erase(m_id);
    // Counted after the id is erased and under the same lock, so whoever sees the new count gets
    // false from Exists for this id.
    ++s_freedCount;
}

bool Texture::Exists(std::uint64_t id) {
    LiveIds& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    return live.ids.count(id) != 0;
}

std::uint64_t Texture::FreedCount() {
    return s_freedCount.load();
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Also true when the conversion failed and rgba is null, so the surface passed in is freed on
    // that path too.
    if (rgba != surface) {
        SDL_FreeSurface(surface);
    }
    if (rgba == nullptr) {
        Log::Error("texture " + name + ": cannot convert to RGBA: " + SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string name, std::string& error) {
    // A size from the header is enough to lay sprites out, so nothing is decoded yet; damage to
    // the pixels themselves shows up only at the first surface() call.
    if (const auto info = TextureFileInfo::Read(file)) {
        return std::shared_ptr<Texture>(new Texture(file, std::move(name), info->width, info->height));
    }
    // No size in a header: decoded now, so that a broken file is refused here with the decoder's reason.
    SDL_Surface* rgba = DecodeRgba(file, error);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(rgba, std::move(name)));
    // Setting the source makes these pixels releasable, just like those of a texture created from
    // its header.
    texture->m_source = file;
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color32 color, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        Log::Error("texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // The fill writes the colour as it is, alpha included, without blending it onto the new
    // surface.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        Log::Error("texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // The input is tightly packed at width * 4 bytes a row, while the surface may pad its rows, so
    // a single copy of the whole block could shift the rows. The input must hold width * height *
    // 4 bytes.
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    rgba + static_cast<std::ptrdiff_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

// Returns at once when pixels are present, when there is no file to read, or when an earlier
// decode failed; otherwise it decodes and keeps the result. The pointer stays valid until
// ReleasePixels or the texture's end.
SDL_Surface* Texture::surface() const {
    if (m_surface != nullptr || m_source.empty() || m_unreadable) {
        return m_surface;
    }
    std::string error;
    SDL_Surface* rgba = DecodeRgba(m_source, error);
    // The size has already been handed out and PixelAt checks its bounds against it, so a smaller
    // image would be read past its end.
    if (rgba != nullptr && (rgba->w != m_width || rgba->h != m_height)) {
        error = m_decodedOnce ? "its size changed since it was first read" : "its pixels are not the size its header gives";
        SDL_FreeSurface(rgba);
        rgba = nullptr;
    }
    if (rgba == nullptr) {
        // Once: a renderer asks for it every frame it is drawn.
        m_unreadable = true;
        Log::Error("texture " + m_name + ": cannot read " + m_source.string() + (m_decodedOnce ? " again: " : ": ") +
                   error);
        return nullptr;
    }
    // Worked out at the first decode and kept across later reloads, so a reload skips the scan.
    if (!m_opaqueKnown) {
        m_opaque = AllOpaque(rgba);
        m_opaqueKnown = true;
    }
    m_decodedOnce = true;
    m_surface = rgba;
    return m_surface;
}

bool Texture::opaque() const {
    if (!m_opaqueKnown) {
        (void)surface();
    }
    return m_opaque;
}

// Refuses when there is nothing to free or no file to restore it from. Pointers obtained earlier
// from surface() dangle afterwards.
bool Texture::ReleasePixels() const {
    if (m_surface == nullptr || m_source.empty()) {
        return false;
    }
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    return true;
}

Color32 Texture::PixelAt(int x, int y) const {
    // Checked before surface(), so a point outside the image never triggers a decode.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    const SDL_Surface* s = surface();
    if (s == nullptr) {
        return {};
    }
    // With a pitch of 64, pixel (2, 1) starts at byte 1 * 64 + 2 * 4 = 72.
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                    static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace eng
