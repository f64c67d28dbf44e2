// A weighted random pick that makes a value just picked less likely for the next few picks.
#pragma once

#include <array>

namespace flow {

class RandomEffectFunc {
public:
    static constexpr int COUNT = 5;
    static constexpr float baseWeight = 1.0f;
    static constexpr float penaltyFactor = 0.3f;
    static constexpr float RECOVERY = 0.1f; ///< added back to every other weight per pick, up to baseWeight

    /// One of values, by weight; the picked weight shrinks and the others recover.
    int Next();
    /// The pick for a unit draw u in [0, 1] (the engine's generator gives it in Next).
    int NextFor(float u);

    [[nodiscard]] const std::array<float, COUNT>& Weights() const { return weights; }
    [[nodiscard]] const std::array<int, COUNT>& Values() const { return values; }

private:
    std::array<int, COUNT> values{0, 1, 2, 3, 4};
    std::array<float, COUNT> weights{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace flow
