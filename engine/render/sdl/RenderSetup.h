// Setting the renderer up: its components, and the hooks through which the UI measures text and sprites.
#pragma once

namespace eng {

/// Registers SpriteRenderer and SortingGroup, makes the UI measure text with the renderer's fonts
/// (FontLibrary::Main()) and read sprite sizes from the sprites the renderer draws (atlas rects
/// included). Safe to repeat.
void InstallRendering();
/// Gives the UI back its own estimates (tests).
void UninstallRendering();

} // namespace eng
