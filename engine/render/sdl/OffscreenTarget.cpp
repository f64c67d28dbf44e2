/*
 * Builds a software renderer that draws into a surface in memory, and saves what it drew as PNG.
 * The shorter Create overloads fill in the shared fonts and a pixel size equal to the logical one,
 * then the last does the work. The object owns the surface, the SDL renderer and the SdlRenderer,
 * and each later one draws through the one before.
 */
#include "engine/render/sdl/OffscreenTarget.h"

#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/PngFile.h"

namespace eng {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string& error) {
    return Create(width, height, FontLibrary::Main(), error);
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, FontLibrary& fonts,
                                                         std::string& error) {
    return Create(width, height, width, height, fonts, error);
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, int pixelWidth, int pixelHeight,
                                                         FontLibrary& fonts, std::string& error) {
    if (width <= 0 || height <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        error = "offscreen target: bad size " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                " for " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = std::string("offscreen target: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr) {
        error = std::string("offscreen target: ") + SDL_GetError();
        // Nothing owns the surface yet, so it is freed by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, sdl, width, height, fonts));
}

OffscreenTarget::OffscreenTarget(SDL_Surface* surface, SDL_Renderer* sdl, int width, int height, FontLibrary& fonts)
    : m_surface(surface), m_sdl(sdl), m_renderer(std::make_unique<SdlRenderer>(sdl, nullptr, width, height, fonts)) {
    // The SdlRenderer starts with one pixel per unit. A 200 by 100 target on a 400 by 200 surface
    // gets a scale of 2 here, while callers keep drawing in 200 by 100.
    if (surface->w != width || surface->h != height) {
        m_renderer->SetTarget(nullptr, surface->w, surface->h);
    }
}

OffscreenTarget::~OffscreenTarget() {
    m_renderer.reset(); // frees its textures before the SDL renderer goes
    SDL_DestroyRenderer(m_sdl);
    // Last, since the software renderer draws into this surface.
    SDL_FreeSurface(m_surface);
}

bool OffscreenTarget::SavePng(const std::string& file, std::string& error) {
    PixelImage image;
    // This also carries out a clear still waiting for a first draw.
    if (!m_renderer->ReadPixels(image)) {
        error = "cannot read the frame back";
        return false;
    }
    return WritePng(image, file, error);
}

} // namespace eng
