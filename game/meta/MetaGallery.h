// The dialogs' and meta features' entries of the gallery run, each opened with sample data.
#pragma once

namespace meta {

namespace MetaGallery {

/// Adds every meta view to the gallery.
void Register();

} // namespace MetaGallery

} // namespace meta
