// A flip animation of a node.
#pragma once

#include "engine/tween/Tween.h"

namespace eng {
class Node;
}

namespace app {

class ActionHelper {
public:
    ActionHelper() = delete;

    /// Turns the target to (0, 180, 0) at once, then after delay seconds back to (0, 0, 0) over duration
    /// seconds the short way, on unscaled time. Nothing for a missing target.
    static eng::Tween OverTurn(eng::Node* target, float duration, float delay);
};

} // namespace app
