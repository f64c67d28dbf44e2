// The level-end pages and widgets in the gallery run.
#pragma once

namespace flow {

namespace UIGameOverGallery {
/// Registers the failed page (shown over the level in play, hidden again after its screenshot) and the coin
/// panel with its burst.
void Register();
} // namespace UIGameOverGallery

} // namespace flow
