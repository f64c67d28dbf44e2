// Tiles growing in after random delays.
#include "game/board/OptimisedTilesScaleTweenCase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/board/PebblorBehavior.h"
#include "kit/audio/AudioController.h"

namespace board {

namespace {

// NaN and infinity become 0; either one in a delay or the grow time would spread into the total
// and every fraction derived from it.
[[nodiscard]] float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

[[nodiscard]] std::vector<eng::Ref<PebblorBehavior>> ToRefs(const std::vector<PebblorBehavior*>& tiles) {
    std::vector<eng::Ref<PebblorBehavior>> refs;
    refs.reserve(tiles.size());
    for (PebblorBehavior* tile : tiles) {
        refs.emplace_back(tile);
    }
    return refs;
}

// Tiles that were destroyed or have no node are passed over, so the lists keep their indices while
// tiles disappear.
void SetTileScale(const eng::Ref<PebblorBehavior>& ref, eng::Vec3 scale) {
    if (PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->node() != nullptr) {
        tile->node()->transform().SetLocalScale(scale);
    }
}

} // namespace

// Delays are drawn in seconds, then stored as fractions of the total. With a grow time of 0.25 and
// delays of 0.05 and 0.4 the case lasts 0.65, and the fractions are about 0.077 and 0.615.
OptimisedTilesScaleTweenCase::OptimisedTilesScaleTweenCase(std::vector<eng::Ref<PebblorBehavior>> tileList,
                                                           float growTime, float minDelay, float maxDelay)
    : tiles(std::move(tileList)), scaleDuration(std::max(Finite(growTime), 0.0f)) {
    delays.reserve(tiles.size());
    // Starting from 0 means negative delays cannot make the case shorter than one tile's growth.
    float largest = 0.0f;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const float delay = eng::Random::Range(Finite(minDelay), Finite(maxDelay));
        delays.push_back(delay);
        largest = std::max(largest, delay);
    }
    const float total = largest + scaleDuration;
    SetDuration(total);
    for (float& delay : delays) {
        // With nothing to wait for and no grow time the total is 0, and the check avoids dividing
        // by it.
        delay = total > 0.0f ? delay / total : 0.0f;
    }
}

OptimisedTilesScaleTweenCase::OptimisedTilesScaleTweenCase(const std::vector<PebblorBehavior*>& tileList,
                                                           float growTime, float minDelay, float maxDelay)
    : OptimisedTilesScaleTweenCase(ToRefs(tileList), growTime, minDelay, maxDelay) {}

float OptimisedTilesScaleTweenCase::DelayOf(std::size_t i) const {
    return i < delays.size() ? delays[i] * duration() : 0.0f;
}

void OptimisedTilesScaleTweenCase::Invoke() {
    const float elapsed = state() * duration();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // With a delay of 0.4 and a grow time of 0.25, a tile at 0.45 seconds has progress 0.05 /
        // 0.25 = 0.2. A zero grow time holds progress at 0, and DefaultComplete sets the full
        // size.
        const float progress =
            scaleDuration > 0.0f ? std::clamp((elapsed - DelayOf(i)) / scaleDuration, 0.0f, 1.0f) : 0.0f;
        // Unclamped blend: back and elastic eases overshoot on purpose.
        SetTileScale(tiles[i], startScale + (targetScale - startScale) * Interpolate(progress));
    }
    TryPlaySound();
}

void OptimisedTilesScaleTweenCase::TryPlaySound() {
    // Returning before the count changes means pops missed for lack of a clip do not use up the
    // limit.
    if (!kit::AudioController::HasClips() || kit::AudioController::Sounds().mj_shuffle == nullptr) {
        return;
    }
    // Counts 0 to 6 pass, which makes seven pops; spaced at least 0.1 apart, they span at least
    // 0.6 seconds.
    if (m_soundCnt > MAX_SOUND_INDEX) {
        return;
    }
    // The count, not a zero time, says whether a pop has played: level time may read 0 at the first one.
    const double now = eng::Time::time();
    if (m_soundCnt > 0 && now - m_lastTm < SOUND_INTERVAL) {
        return;
    }
    kit::AudioController::PlaySound(kit::AudioController::Sounds().mj_shuffle, 1.0f, 1.0f);
    ++m_soundCnt;
    m_lastTm = now;
}

// Sets the exact full size, whatever value the ease last produced.
void OptimisedTilesScaleTweenCase::DefaultComplete() {
    for (const eng::Ref<PebblorBehavior>& tile : tiles) {
        SetTileScale(tile, eng::Vec3::One());
    }
}

} // namespace board
