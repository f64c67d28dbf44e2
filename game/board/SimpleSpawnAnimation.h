// The spawn animation that grows the tiles in a sweep, column by column and layer by layer.
#pragma once

#include <memory>

#include "engine/tween/Easing.h"
#include "game/board/LevelSpawnAnimation.h"

namespace board {

class OptimisedTilesSimpleScaleTweenCase;

/// From the bottom layer up, each filled column starts growing elementDelay seconds after the one
/// before, and each layer layerDelay seconds after the last column of the layer below began plus
/// elementDelay; a tile grows in scaleTime seconds. The callback runs when the last tile has grown.
/// Scaled clock.
class SimpleSpawnAnimation final : public LevelSpawnAnimation {
public:
    float scaleTime = 0.2f; ///< seconds
    eng::Ease scaleEasing = eng::Ease::OutBack;
    float elementDelay = 0.07f;                                                  ///< seconds
    float layerDelay = 0.1f;                                                     ///< seconds
    std::shared_ptr<OptimisedTilesSimpleScaleTweenCase> optimisedScaleTweenCase; ///< the running case, or none

    /// Stops the routine and kills the tween case (its callback never runs).
    void Clear() override;

    /// Registers the component type "SimpleSpawnAnimation" with its fields.
    static void Register();

protected:
    eng::Task<void> SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) override;
};

} // namespace board
