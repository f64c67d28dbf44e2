// The spawn animation that flies the layers in one after another, from the bottom layer up.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "game/board/LevelSpawnAnimation.h"

namespace board {

/// Each layer node starts off to one side (the directions taken in turn, times offsetMultiplier) and
/// moves back to its place; the next layer follows layerDelay seconds later. The callback runs
/// layerDelay seconds after the top layer set off. Scaled clock.
class LayerSpawnAnimation final : public LevelSpawnAnimation {
public:
    std::vector<eng::Vec3> OFFSET{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    float offsetMultiplier = 5.0f; ///< world units
    float moveTime = 0.1f;         ///< seconds
    eng::Ease moveEasing = eng::Ease::OutBack;
    float layerDelay = 0.2f;                ///< seconds
    std::vector<eng::Tween> layerTweenCase; ///< the move of each layer, by layer index

    /// Stops the routine and kills the layer moves; the layer nodes stay where they are.
    void Clear() override;

    /// Registers the component type "LayerSpawnAnimation" with its fields.
    static void Register();

protected:
    eng::Task<void> SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) override;

private:
    /// The start offset of the k-th layer set off; none without directions.
    [[nodiscard]] eng::Vec3 OffsetFor(int k) const;
};

} // namespace board
