// Tile components made in code from a kind: the view asset's node tree with the kind's face.
#pragma once

#include "game/board/Fwd.h"

namespace board::TileViewFactory {

/// Pixels of a face sprite's width; the icon is scaled so the face is one unit wide.
inline constexpr float FACE_WIDTH_PIXELS = 128.0f;
/// Draw orders inside the tile's sorting group: background below the face, effects above.
inline constexpr int BACKGROUND_ORDER = 0;
inline constexpr int ICON_ORDER = 1;

/// "Tile_<index>" with PebblorBehavior, SortingGroup and BoxCollider, a "Visuals" child, and under it
/// "Icon" (the kind's face) and "Background" (hidden). Kind and position are set later by Init.
PebblorBehavior* Create(const TileData& kind);

} // namespace board::TileViewFactory
