// Spawn animations: the shared start and stop, and the instant kind.
#include "game/board/LevelSpawnAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/task/Delay.h"
#include "game/board/LevelGenFunc.h"

namespace board {

void LevelSpawnAnimation::Play(board::LevelGenFunc& generator, Callback onAnimationCompleted) {
    Clear();
    // A destroyed animation stays readable to the end of its frame; it must not make the level playable.
    Callback guarded = [alive = LivenessGuard(), done = std::move(onAnimationCompleted)] {
        if (done && alive()) {
            done();
        }
    };
    animationRoutine.Start(SpawnLevelRoutine(generator, std::move(guarded)));
}

void LevelSpawnAnimation::Clear() {
    animationRoutine.Stop();
}

eng::Task<void> InstantSpawnAnimation::SpawnLevelRoutine(board::LevelGenFunc& generator,
                                                         Callback onAnimationCompleted) {
    for (const eng::Ref<PebblorBehavior>& ref : generator.m_ActTiles) {
        if (PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->node() != nullptr) {
            tile->node()->transform().SetLocalScale(eng::Vec3::One());
        }
    }
    co_await eng::NextFrame();
    if (onAnimationCompleted) {
        onAnimationCompleted();
    }
}

void InstantSpawnAnimation::Register() {
    eng::RegisterComponent<InstantSpawnAnimation>(
        "InstantSpawnAnimation", [](InstantSpawnAnimation&, const nlohmann::ordered_json&, eng::LoadContext&) {},
        [](const InstantSpawnAnimation&, nlohmann::ordered_json&, eng::SaveContext&) {});
}

} // namespace board
