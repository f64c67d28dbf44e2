// Registration of the animation components with the component registry.
#pragma once

namespace eng {

/// Registers SkeletonAnimation and KeyframeAnimation under their type names (safe to repeat).
void RegisterAnimComponents();

} // namespace eng
