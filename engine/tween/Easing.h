// Easing curves: the standard families, evaluated over a normalised time.
#pragma once

#include <functional>

namespace eng {

enum class Ease : int {
    Linear = 0,
    InSine = 1, OutSine = 2, InOutSine = 3,
    InQuad = 4, OutQuad = 5, InOutQuad = 6,
    InCubic = 7, OutCubic = 8, InOutCubic = 9,
    InQuart = 10, OutQuart = 11, InOutQuart = 12,
    InQuint = 13, OutQuint = 14, InOutQuint = 15,
    InExpo = 16, OutExpo = 17, InOutExpo = 18,
    InCirc = 19, OutCirc = 20, InOutCirc = 21,
    InElastic = 22, OutElastic = 23, InOutElastic = 24,
    InBack = 25, OutBack = 26, InOutBack = 27,
    InBounce = 28, OutBounce = 29, InOutBounce = 30,
};

/// A custom curve: normalised time in, eased progress out (0 at 0 and 1 at 1 by convention).
using EaseFunction = std::function<float(float)>;

class Easing {
public:
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f; ///< Back families
    static constexpr float DEFAULT_AMPLITUDE = 1.0f;     ///< Elastic families
    static constexpr float DEFAULT_PERIOD = 0.3f;        ///< Elastic In and Out; InOut uses 1.5 times it

    /// Eased progress at t in [0, 1] (t is clamped). `param` is the Back overshoot or the Elastic
    /// amplitude (negative: the default), `period` the Elastic period (<= 0: the default).
    [[nodiscard]] static float Evaluate(Ease ease, float t, float param = -1.0f, float period = 0.0f);

    /// The ease's name as written in the enum ("OutQuad"), for logs.
    [[nodiscard]] static const char* Name(Ease ease);
};

} // namespace eng
