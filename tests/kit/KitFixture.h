// A test fixture for kit parts on the frame loop: the engine fixture with the tween phase running.
#pragma once

#include "engine/EngineFixture.h"
#include "engine/app/Phase.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace kittest {

class KitFixture : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engtest::RunTweensEachFrame();
    }
    void TearDown() override {
        eng::Tweens::Main().Reset();
        eng::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
};

} // namespace kittest
