// The main menu's entries of the gallery run: the page and its level map.
#pragma once

namespace flow {

namespace MainMenuGallery {

/// Adds "UIMainMenu" and "MapBehavior" to the gallery.
void Register();

} // namespace MainMenuGallery

} // namespace flow
