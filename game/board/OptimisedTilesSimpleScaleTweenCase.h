// A tween case that grows a level's tiles in a sweep: column by column, from the bottom layer up.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "game/board/Fwd.h"
#include "kit/tween/TweenCase.h"

namespace board {

/// Make it with std::make_shared over a built board, then set the ease and the completion and start it:
///     auto sweep = std::make_shared<OptimisedTilesSimpleScaleTweenCase>(generator, 0.2f, 0.07f, 0.1f);
///     sweep->SetEasing(eng::Ease::OutBack).OnComplete(done).StartTween();
/// Making it hides every tile of the sorted list (scale 0) and marks it clickable. The generator is read
/// only while the case is made. One pop sound per layer as its sweep ends. Runs on the scaled clock.
class OptimisedTilesSimpleScaleTweenCase final : public kit::TweenCase {
public:
    /// growTime: seconds a tile takes to grow; elementDelay: seconds between two filled columns of a
    /// layer; layerDelay: seconds added after each layer.
    OptimisedTilesSimpleScaleTweenCase(board::LevelGenFunc& generator, float growTime, float elementDelay,
                                       float layerDelay);

    std::vector<eng::Ref<PebblorBehavior>> tiles; ///< the generator's sorted tiles
    std::vector<float> startTime;                 ///< per tile, a fraction of duration
    std::vector<float> endTime;                   ///< per tile, a fraction of duration
    std::vector<float> layerTime;                 ///< per layer, a fraction of duration
    eng::Vec3 startScale{0.01f, 0.01f, 0.01f};
    eng::Vec3 targetScale{1.0f, 1.0f, 1.0f};
    int currentLayer = 0; ///< the next layer whose sound is due, from the bottom layer up

    /// Start and end of tile i, in seconds.
    [[nodiscard]] float StartOf(std::size_t i) const;
    [[nodiscard]] float EndOf(std::size_t i) const;

protected:
    void Invoke() override;
    void DefaultComplete() override;
    [[nodiscard]] bool Validate() override { return true; }

private:
    void Plan(board::LevelGenFunc& generator, float growTime, float elementDelay, float layerDelay);
    /// Tile i hidden, growing from start (seconds) for growTime.
    void Schedule(std::size_t i, float start, float growTime);
    /// The duration is the last end; every time becomes a fraction of it.
    void Normalise();
    void PlayLayerSound();
};

} // namespace board
