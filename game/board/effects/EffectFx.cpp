// Bursts, shakes, crack sounds and board-state reads shared by the tile effects.
#include "game/board/effects/EffectFx.h"

#include "engine/scene/Transform.h"
#include "engine/tween/NodeTweens.h"
#include "game/board/LevelController.h"
#include "game/board/PebblorBehavior.h"
#include "kit/audio/AudioController.h"
#include "kit/effects/ParticlesController.h"

namespace board::effects {

// Wraps the particle, tween, audio and level controllers in small calls for the tile effects. A
// burst takes two steps: RegisterBurst turns a template node into a handle, which the effects keep
// in a static, and PlayBurst later plays it at a position. The remaining helpers keep no state of
// their own.
int RegisterBurst(eng::Node* particleTemplate) {
    if (particleTemplate == nullptr) {
        return kit::ParticlesController::NO_PARTICLE;
    }
    return kit::ParticlesController::RegisterParticle(particleTemplate);
}

void PlayBurst(int handle, eng::Vec3 worldPosition) {
    if (handle == kit::ParticlesController::NO_PARTICLE) {
        return;
    }
    // The controller may return no burst, in which case there is nothing to place.
    if (kit::ParticleCase* burst = kit::ParticlesController::PlayParticle(handle)) {
        burst->SetPosition(worldPosition);
    }
}

eng::Vec3 WorldPosition(const eng::Node* node) {
    return node != nullptr ? node->transform().position() : eng::Vec3::Zero();
}

eng::Tween ShakeTile(PebblorBehavior& tile) {
    eng::ShakeOptions options;
    options.vibrato = SHAKE_VIBRATO;
    options.randomness = SHAKE_RANDOMNESS;
    options.snapping = false;
    options.fadeOut = true;
    return eng::DOShakePosition(tile.node(), SHAKE_DURATION, SHAKE_STRENGTH, options);
}

void StopShake(eng::Tween& shake) {
    if (shake.IsActive()) {
        // Killing with completion puts the tile at the tween's end position.
        shake.Kill(true);
    }
    // Dropping the handle makes a repeated stop do nothing.
    shake = {};
}

void PlayCrackSound(std::string_view name) {
    kit::AudioController::PlaySound(name, CRACK_VOLUME, 1.0f, CRACK_MIN_DELAY);
}

bool IsTileClickable(const PebblorBehavior* tile) {
    // A missing tile counts as not free, so callers go on to their stuck-board check.
    return tile != nullptr && tile->IsClickable();
}

bool IsBoardStuck() {
    return !LevelController::IsLevelCompletable();
}

} // namespace board::effects
