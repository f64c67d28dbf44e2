// The flip animation on the engine's tweens.
#include "game/app/ActionHelper.h"

#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"

namespace app {

eng::Tween ActionHelper::OverTurn(eng::Node* target, float duration, float delay) {
    if (target == nullptr) {
        return {};
    }
    // Set directly and not by the tween, so the node already stands turned while the delay runs
    // and the tween has a half turn to undo.
    target->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    eng::Tween tween = eng::DORotate(target, {0.0f, 0.0f, 0.0f}, duration, eng::RotateMode::Shortest);
    tween.SetDelay(delay).SetUpdate(true);
    return tween;
}

} // namespace app
