// A component beside a graphic that can refuse the graphic's hits, point by point.
#pragma once

#include "engine/core/Vector.h"

namespace eng {

class Camera;

/// Every such component on a graphic's node is asked after the graphic's own test; one false refuses the hit,
/// so taps pass to whatever lies below.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vec2 screen, const Camera* camera) const = 0;
};

} // namespace eng
