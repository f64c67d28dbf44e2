/*
 * Both calls go to the engine's main tween manager; the owner overload adds a link to the plain
 * one.
 */
#include "kit/tween/KitTweens.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace kit {

eng::Tween KitTweens::DelayedCall(float seconds, std::function<void()> call, bool unscaled) {
    // Infinity becomes 0 as well, so that call runs on the next update.
    const float delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return eng::Tweens::Main().DelayedCall(delay, std::move(call), unscaled);
}

eng::Tween KitTweens::DelayedCall(float seconds, std::function<void()> call, std::function<bool()> owner,
                                  bool unscaled) {
    eng::Tween tween = DelayedCall(seconds, std::move(call), unscaled);
    // An empty owner leaves the call unlinked.
    if (owner) {
        tween.SetLink(std::move(owner));
    }
    return tween;
}

} // namespace kit
