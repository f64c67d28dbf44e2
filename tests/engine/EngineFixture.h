// A test fixture for anything on the frame loop: a clean clock, registry, scenes and engine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engtest {

constexpr float FRAME = 1.0f / 60.0f;

/// Puts every registered static back to its start state (scenes freed without hooks, the clock,
/// the object registry and the engine last) and runs on the virtual clock.
inline void ResetEngine() {
    eng::StaticResets::ResetAll();
    eng::Time::SetVirtual(true);
}

/// Runs n frames of dt on the main engine.
inline void StepFrames(std::int64_t n, float dt = FRAME) {
    for (std::int64_t i = 0; i < n; ++i) {
        eng::Engine::Main().RunFrame(dt);
    }
}

/// Runs frames of dt until at least seconds of unscaled time passed.
inline void StepSeconds(double seconds, float dt = FRAME) {
    const double end = eng::Time::unscaledTime() + seconds - 1e-6;
    while (eng::Time::unscaledTime() < end) {
        eng::Engine::Main().RunFrame(dt);
    }
}

/// From a clean tween set, the main tweens run in the frame loop's tween phase (once per frame).
inline void RunTweensEachFrame() {
    eng::Tweens::Main().Reset();
    (void)eng::Engine::Main().AddPhaseHook(
        eng::Phase::Tweens, [] { eng::Tweens::Main().Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime()); });
}

/// Each component within the tolerance.
inline void ExpectNear(eng::Vec3 actual, eng::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static eng::Engine& engine() { return eng::Engine::Main(); }
    static void Step(std::int64_t frames = 1, float dt = FRAME) { StepFrames(frames, dt); }
    static void StepTime(double seconds, float dt = FRAME) { StepSeconds(seconds, dt); }
};

} // namespace engtest
