// The gallery's entries of the guide mask, the power-up purchase panel and the power-up reward.
#pragma once

namespace flow {

namespace ScreensGallery {

void Register();

} // namespace ScreensGallery

} // namespace flow
