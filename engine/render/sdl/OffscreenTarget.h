// An offscreen surface with SDL's software renderer: drawing and screenshots with no display.
#pragma once

#include <memory>
#include <string>

#include "engine/render/sdl/SdlRenderer.h"

namespace eng {

class FontLibrary;

class OffscreenTarget {
public:
    /// A width x height RGBA surface; nullptr with the reason when SDL cannot make it.
    [[nodiscard]] static std::unique_ptr<OffscreenTarget> Create(int width, int height, std::string& error);
    [[nodiscard]] static std::unique_ptr<OffscreenTarget> Create(int width, int height, FontLibrary& fonts,
                                                                 std::string& error);
    /// A pixelWidth x pixelHeight surface that callers draw on as a width x height one.
    [[nodiscard]] static std::unique_ptr<OffscreenTarget> Create(int width, int height, int pixelWidth, int pixelHeight,
                                                                 FontLibrary& fonts, std::string& error);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    [[nodiscard]] SdlRenderer& renderer() { return *m_renderer; }
    /// Reads the last frame back and writes it as PNG.
    [[nodiscard]] bool SavePng(const std::string& file, std::string& error);

private:
    OffscreenTarget(SDL_Surface* surface, SDL_Renderer* sdl, int width, int height, FontLibrary& fonts);

    SDL_Surface* m_surface;
    SDL_Renderer* m_sdl;
    std::unique_ptr<SdlRenderer> m_renderer;
};

} // namespace eng
