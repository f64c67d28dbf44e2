// The minimum, preferred and flexible sizes of a node, as layout groups and fitters read them.
#pragma once

#include "engine/ui/RectTransform.h"

namespace eng {

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

/// Sources on a node: LayoutElement (its priority), a layout group, a Text or an Image (priority 0;
/// preferred from the text's measure or the sprite's pixels). Nothing set reads as 0. The preferred
/// size is never below the minimum.
class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const RectTransform& rt, RectAxis axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rt, RectAxis axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rt, RectAxis axis);
    [[nodiscard]] static LayoutSizes GetSizes(const RectTransform& rt, RectAxis axis);
    /// Whether a node takes part in its parent's layout group.
    [[nodiscard]] static bool IgnoresLayout(const RectTransform& rt);
};

} // namespace eng
