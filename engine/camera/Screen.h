// The screen the game draws to: its size in pixels and the safe area, set by the platform.
#pragma once

#include "engine/core/Rect.h"

namespace eng {

/// Screen coordinates are pixels with the origin at the bottom-left corner and y up.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 1560;

    [[nodiscard]] static int width() { return s_width; }
    [[nodiscard]] static int height() { return s_height; }
    /// Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
    /// The part of the screen free of notches and rounded corners; the whole screen by default.
    [[nodiscard]] static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    /// Bumped by every change of size, so layouts can tell the screen changed.
    [[nodiscard]] static int version() { return s_version; }
    /// Back to the default size and safe area (tests).
    static void Reset();

private:
    static inline int s_width = DEFAULT_WIDTH;
    static inline int s_height = DEFAULT_HEIGHT;
    static inline bool s_hasSafeArea = false;
    static inline Rect s_safeArea;
    static inline int s_version = 0;
};

} // namespace eng
