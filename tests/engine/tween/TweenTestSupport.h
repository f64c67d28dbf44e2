// Small value types and stepping helpers shared by the tween tests.
#pragma once

#include <cmath>
#include <ostream>

#include "engine/tween/Tweens.h"

namespace tweentest {

struct V2 {
    float x = 0, y = 0;
};
struct V3 {
    float x = 0, y = 0, z = 0;
};
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline float Distance(const V3& a, const V3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

/// Runs `frames` updates of `dt` seconds on both clocks.
inline void Step(eng::Tweens& tweens, float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        tweens.Update(dt, dt);
    }
}

/// A float the tests tween, with getter and setter callables.
struct Box {
    float value = 0.0f;
    auto Get() {
        return [this] { return value; };
    }
    auto Set() {
        return [this](float v) { value = v; };
    }
};

struct Box3 {
    V3 value;
    auto Get() {
        return [this] { return value; };
    }
    auto Set() {
        return [this](const V3& v) { value = v; };
    }
};

} // namespace tweentest
