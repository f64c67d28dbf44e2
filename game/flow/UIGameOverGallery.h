// The level-end pages and widgets in the gallery run.
#pragma once

namespace UIGameOverGallery {
/// Registers the failed page (shown over the level in play, hidden again after its screenshot).
void Register();
} // namespace UIGameOverGallery
