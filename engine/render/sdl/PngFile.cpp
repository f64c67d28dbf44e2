/*
 * Wraps RGBA pixels in an SDL surface and has SDL_image write them as PNG.
 */
#include "engine/render/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

bool WritePng(const PixelImage& image, const std::string& file, std::string& error) {
    // Four bytes per pixel: a 2 by 3 image must hold exactly 24.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "cannot write '" + file + "': no pixels";
        return false;
    }
    // The surface borrows the image's pixels without copying; saving only reads them, so the
    // const_cast changes nothing, and freeing the surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("cannot write '") + file + "': " + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        error = "cannot write '" + file + "': " + IMG_GetError();
    }
    return ok;
}

} // namespace eng
