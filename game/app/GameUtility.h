// Screen-to-UI conversion for the guide masks, the device number of the debug tools and a settings loader.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Vector.h"
#include "framework/modules/setting/GameSettings.h"

namespace eng {
class Canvas;
}

namespace app {

class GameUtility {
public:
    GameUtility() = delete;

    /// The point of the canvas's own rectangle that lies under worldPos as the canvas's camera sees it;
    /// (0, 0) when the canvas is missing or the line of sight misses the rectangle's plane.
    [[nodiscard]] static eng::Vec2 WorldToCanvasPos(const eng::Canvas* canvas, eng::Vec3 worldPos);
    /// The device's user number: the absolute value of a fixed 32-bit hash of the device identifier (the
    /// hash -2147483648 stays as it is).
    [[nodiscard]] static int GetDeviceIdHashCode();
    /// The number GetDeviceIdHashCode shows for an identifier text.
    [[nodiscard]] static int DeviceNumberOf(std::string_view deviceId);
    /// The device identifier: the engine's random id kept in the data folder (SystemServices::DeviceId).
    [[nodiscard]] static std::string DeviceUniqueIdentifier();
    /// The settings asset "GameSettings", or a new one with the defaults when there is none.
    [[nodiscard]] static std::shared_ptr<BrineFramework::GameSettings> LoadGameSettings();
};

} // namespace app
