// The drawn screen read back: the brightness at screen points of an offscreen picture, and where a UI node lies.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/platform/sdl/OffscreenPlatform.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace flowtest {

/// The mean of red, green and blue (0 to 255) at screen points (pixels, origin bottom left) of the frame
/// drawn now; the picture is kept in the temporary folder under tag so it can be looked at.
inline std::vector<int> BrightnessAt(const std::vector<eng::Vec2>& points, const std::string& tag) {
    eng::OffscreenPlatform platform;
    const std::string file = (std::filesystem::temp_directory_path() / (tag + ".png")).string();
    std::string error;
    EXPECT_TRUE(platform.SaveScreenshot(file, error)) << error;
    std::vector<int> bright;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << IMG_GetError();
        return bright;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (const eng::Vec2& screen : points) {
        const int px =
            static_cast<int>(screen.x * static_cast<float>(image->w) / static_cast<float>(eng::Screen::width()));
        const int py =
            image->h - 1 -
            static_cast<int>(screen.y * static_cast<float>(image->h) / static_cast<float>(eng::Screen::height()));
        if (px < 0 || py < 0 || px >= image->w || py >= image->h) {
            ADD_FAILURE() << "off the picture: " << screen.x << ", " << screen.y;
            bright.push_back(-1);
            continue;
        }
        const auto* at = static_cast<const std::uint8_t*>(image->pixels) + py * image->pitch + 4 * px;
        bright.push_back((at[0] + at[1] + at[2]) / 3);
    }
    SDL_FreeSurface(image);
    return bright;
}

/// The screen point of a UI node's rectangle at (fx, fy) of its size (0.5, 0.5 the centre).
inline eng::Vec2 ScreenPointOf(const eng::Node* node, float fx = 0.5f, float fy = 0.5f) {
    const auto* rect = node != nullptr ? node->GetComponent<eng::RectTransform>() : nullptr;
    if (rect == nullptr) {
        ADD_FAILURE() << "no rectangle";
        return {};
    }
    const auto corners = rect->GetWorldCorners(); // bottom left, top left, top right, bottom right
    const eng::Vec3 world{corners[0].x + (corners[2].x - corners[0].x) * fx,
                          corners[0].y + (corners[2].y - corners[0].y) * fy, corners[0].z};
    const eng::Camera* camera = rect->eventCamera();
    return camera != nullptr ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

} // namespace flowtest
