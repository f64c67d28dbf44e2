// The spawn animation that pops the tiles in, each after its own random delay.
#pragma once

#include <memory>

#include "engine/tween/Easing.h"
#include "game/board/LevelSpawnAnimation.h"

namespace board {

class OptimisedTilesScaleTweenCase;

/// The sorted tiles grow from tiny to full size in scaleTime seconds, each after a delay drawn in
/// [minDelay, maxDelay]; their free states are shown one tile per frame meanwhile. The callback runs
/// when the last tile has grown. Scaled clock.
class ShuffleSpawnAnimation final : public LevelSpawnAnimation {
public:
    float scaleTime = 0.2f; ///< seconds
    eng::Ease scaleEasing = eng::Ease::OutBack;
    float minDelay = 0.05f;                                                  ///< seconds
    float maxDelay = 0.2f;                                                   ///< seconds
    std::shared_ptr<OptimisedTilesScaleTweenCase> optimisedShuffleTweenCase; ///< the running case, or none

    /// Stops the routine and kills the tween case (its callback never runs).
    void Clear() override;

    /// Registers the component type "ShuffleSpawnAnimation" with its fields.
    static void Register();

protected:
    eng::Task<void> SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) override;
};

} // namespace board
