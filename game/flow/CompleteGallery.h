// The level-complete page's entry of the gallery run.
#pragma once

namespace flow {

namespace CompleteGallery {

/// Adds the level-complete page, shown with its coins, level pass and reel, to the gallery.
void Register();

} // namespace CompleteGallery

} // namespace flow
