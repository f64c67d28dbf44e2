// The gallery's entries of the guide mask and the power-up purchase panel.
#pragma once

namespace ScreensGallery {

/// Where the guide sample puts its hole, in the guide layer's coordinates (tests read the picture there).
constexpr float GUIDE_HOLE_X = 0.0f;
constexpr float GUIDE_HOLE_Y = -200.0f;
constexpr float GUIDE_TARGET_WIDTH = 240.0f;
constexpr float GUIDE_TARGET_HEIGHT = 120.0f;

void Register();

} // namespace ScreensGallery
