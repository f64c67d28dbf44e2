// The gallery's entries of the in-level page.
#pragma once

namespace flow {

namespace LevelPagesGallery {
/// Registers UIGame: the page over the level in play, with every power-up open and owned.
void Register();
} // namespace LevelPagesGallery

} // namespace flow
