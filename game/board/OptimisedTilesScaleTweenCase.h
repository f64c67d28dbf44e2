// A tween case that grows tiles from tiny to full size, each after its own random delay, with a pop sound.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "game/board/Fwd.h"
#include "kit/tween/TweenCase.h"

namespace board {

/// Make it with std::make_shared, then set the ease and the completion and start it:
///     auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, 0.25f, 0.05f, 0.4f);
///     grow->SetEasing(eng::Ease::OutSine).OnComplete(done).StartTween();
/// Runs on the scaled clock. Tiles destroyed meanwhile are skipped.
class OptimisedTilesScaleTweenCase final : public kit::TweenCase {
public:
    static constexpr int MAX_SOUND_INDEX = 6;     ///< pops play while fewer than seven have played
    static constexpr double SOUND_INTERVAL = 0.1; ///< seconds of level time between two pops

    /// Draws one delay per tile in [minDelay, maxDelay] from the engine's global generator; the case
    /// lasts the largest delay (at least 0) + growTime (seconds).
    OptimisedTilesScaleTweenCase(std::vector<eng::Ref<PebblorBehavior>> tileList, float growTime, float minDelay,
                                 float maxDelay);
    OptimisedTilesScaleTweenCase(const std::vector<PebblorBehavior*>& tileList, float growTime, float minDelay,
                                 float maxDelay);

    std::vector<eng::Ref<PebblorBehavior>> tiles;
    std::vector<float> delays;  ///< per tile, a fraction of duration
    float scaleDuration = 0.0f; ///< seconds one tile takes to grow
    eng::Vec3 startScale{0.01f, 0.01f, 0.01f};
    eng::Vec3 targetScale{1.0f, 1.0f, 1.0f};

    /// The start delay of tile i in seconds.
    [[nodiscard]] float DelayOf(std::size_t i) const;
    [[nodiscard]] int SoundCount() const { return m_soundCnt; }

protected:
    void Invoke() override;
    void DefaultComplete() override;
    [[nodiscard]] bool Validate() override { return true; }

private:
    void TryPlaySound();

    double m_lastTm = 0.0; ///< level time of the last pop
    int m_soundCnt = 0;    ///< pops played so far
};

} // namespace board
