// The gallery's entries of the guide mask and the power-up purchase panel.
#pragma once

namespace ScreensGallery {

void Register();

} // namespace ScreensGallery
