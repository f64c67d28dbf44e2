// The choices a tween is made with: loop kinds, rotation modes, path kinds and shake settings.
#pragma once

#include <cstdint>
#include <optional>

namespace eng {

/// How a looping tween starts its next loop.
enum class LoopType : int {
    Restart = 0,     ///< back to the start value
    Yoyo = 1,        ///< every second loop plays backwards
    Incremental = 2, ///< each loop continues from where the last ended (tweens; sequences restart)
};

enum class RotateMode : int {
    Shortest = 0,  ///< each angle takes the short way round (at most 180 degrees)
    Beyond360 = 1, ///< the raw angles are interpolated: 0 to 720 spins twice
};

enum class PathType : int {
    Linear = 0,     ///< straight segments between the waypoints
    CatmullRom = 1, ///< a smooth curve through every waypoint
};

struct ShakeOptions {
    int vibrato = 10;                    ///< shakes per second
    float randomness = 90.0f;            ///< degrees a shake's direction may turn, 0 to 180
    bool snapping = false;               ///< round the values to whole numbers
    bool fadeOut = true;                 ///< the shakes shrink to nothing by the end
    std::optional<std::uint32_t> seed{}; ///< the same seed gives the same shake; none: the manager's next
};

/// The loop count of a tween that loops without end.
constexpr int INFINITE_LOOPS = -1;

} // namespace eng
