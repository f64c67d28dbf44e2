// The gallery entries of the settings page and the debug panel.
#pragma once

namespace flow {

namespace SettingsGallery {
/// Registers UISettings and GMLevelChooseUI with the gallery.
void Register();
} // namespace SettingsGallery

} // namespace flow
