// Tiles growing in a sweep.
#include "game/board/SimpleSpawnAnimation.h"

#include "engine/task/Delay.h"
#include "framework/modules/ModuleFields.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/OptimisedTilesSimpleScaleTweenCase.h"
#include "game/board/SpawnAnimationFields.h"

namespace board {

// The routine is stopped first, then the tween case, which would otherwise go on growing tiles
// after the routine has ended. Before the first run there is no case to kill.
void SimpleSpawnAnimation::Clear() {
    LevelSpawnAnimation::Clear();
    if (optimisedScaleTweenCase) {
        optimisedScaleTweenCase->Kill();
    }
}

eng::Task<void> SimpleSpawnAnimation::SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) {
    // Kept in a member, not a local, because the sweep goes on after the routine has returned and
    // Clear must still be able to reach it.
    optimisedScaleTweenCase =
        std::make_shared<OptimisedTilesSimpleScaleTweenCase>(generator, scaleTime, elementDelay, layerDelay);
    // The callback is moved into the case, so completion is reported by the tween and not by the
    // end of this routine.
    optimisedScaleTweenCase->SetEasing(scaleEasing).OnComplete(std::move(onAnimationCompleted)).StartTween();
    // The await makes this function a coroutine. It finishes after one frame whatever the length
    // of the sweep, so its end must not be taken for the end of the animation.
    co_await eng::NextFrame();
}

void SimpleSpawnAnimation::Register() {
    using BrineFramework::ReadField;
    namespace fields = board::spawnfields;
    // Reading stops at the first field that fails, leaving the later ones at their defaults.
    eng::RegisterComponent<SimpleSpawnAnimation>(
        "SimpleSpawnAnimation",
        [](SimpleSpawnAnimation& a, const nlohmann::ordered_json& j, eng::LoadContext& ctx) {
            (void)(ReadField(j, "scaleTime", a.scaleTime, ctx) &&
                   fields::ReadEase(j, "scaleEasing", a.scaleEasing, ctx) &&
                   ReadField(j, "elementDelay", a.elementDelay, ctx) && ReadField(j, "layerDelay", a.layerDelay, ctx));
        },
        [](const SimpleSpawnAnimation& a, nlohmann::ordered_json& j, eng::SaveContext&) {
            j["scaleTime"] = a.scaleTime;
            // Written as an integer because ReadEase rejects any other JSON type.
            j["scaleEasing"] = static_cast<int>(a.scaleEasing);
            j["elementDelay"] = a.elementDelay;
            j["layerDelay"] = a.layerDelay;
        });
}

} // namespace board
