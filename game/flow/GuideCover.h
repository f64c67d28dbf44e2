// A dark cover with a hole cut out: the cover's own image stops drawing and pieces of its colour are laid around
// the hole (a round hole adds a square with a clear disc over the hole's box).
#pragma once

#include <array>

#include "engine/core/Rect.h"

namespace eng {
class Image;
class Node;
} // namespace eng

namespace flow {

namespace GuideCover {

/// White with a clear disc that touches its sides; tinted, it covers a square all but its inscribed circle.
inline constexpr const char* ROUND_HOLE = "Assets/GameRes/Sprites/UI/Game/guide_round_hole.png";
/// The pieces, children of the cover's node: above, below, left and right of the hole, and the round box.
inline constexpr std::array<const char*, 5> PIECES{"HoleTop", "HoleBottom", "HoleLeft", "HoleRight", "HoleRound"};

/// Cuts the box (in the cover node's own space, from its pivot) out of the cover, which must have a layout
/// rectangle; the edges go to whole units so the pieces meet without a seam.
void CutOut(eng::Node& coverNode, eng::Image& cover, eng::Rect box, bool round);
/// The whole cover again: its image draws and the pieces hide.
void Whole(eng::Node& coverNode, eng::Image* cover);

} // namespace GuideCover

} // namespace flow
