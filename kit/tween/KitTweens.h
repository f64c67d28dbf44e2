// The kit's tween calls: delayed calls on the scaled or unscaled clock, over the engine's tweens.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace kit {

class KitTweens {
public:
    /// Runs the call after `seconds`, on a tween update, never inside this call: a delay of 0 (or
    /// less, or NaN) runs on the next update. Kill the handle to cancel it.
    static eng::Tween DelayedCall(float seconds, std::function<void()> call, bool unscaled = false);
    /// The same, dropped without running once `owner` answers false (a guard of a node or component).
    static eng::Tween DelayedCall(float seconds, std::function<void()> call, std::function<bool()> owner,
                                  bool unscaled = false);
};

} // namespace kit
