/*
 * Walks the weights with a scaled draw to choose an index, then adjusts the weights for the next
 * call.
 */
#include "game/flow/RandomEffectFunc.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace flow {

int RandomEffectFunc::Next() {
    return NextFor(eng::Random::Value());
}

int RandomEffectFunc::NextFor(float u) {
    float sum = 0.0f;
    for (float w : weights) {
        sum += w;
    }
    // With fresh weights u = 0.5 gives r = 2.5, which passes indices 0 and 1 and stops at 2 with
    // 0.5 left; that weight then drops to 0.3.
    float r = u * sum;
    int picked = 0;
    for (int i = 0; i < COUNT; ++i) {
        if (r < weights[static_cast<std::size_t>(i)]) {
            picked = i;
            break;
        }
        r -= weights[static_cast<std::size_t>(i)];
        if (i == COUNT - 1) {
            picked = 0; // the top end of the draw
        }
    }
    for (int i = 0; i < COUNT; ++i) {
        float& w = weights[static_cast<std::size_t>(i)];
        w = i == picked ? w * penaltyFactor : std::min(baseWeight, w + RECOVERY);
    }
    return values[static_cast<std::size_t>(picked)];
}

} // namespace flow
