// The flip: turned at once, back after the delay on unscaled time.
#include "game/app/ActionHelper.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using app::ActionHelper;

namespace {

// Tweens only advance here because SetUp has them run each frame. TearDown clears them and puts
// the time scale back to 1, as it is global and would otherwise stay at 0 for later tests.
class ActionHelperTest : public engtest::EngineFixture {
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

} // namespace

TEST_F(ActionHelperTest, OverTurnFlipsBackOnUnscaledTimeAfterTheDelay) {
    eng::Node* card = eng::Node::Create("Card");
    eng::Time::SetTimeScale(0.0f);
    (void)ActionHelper::OverTurn(card, 0.5f, 0.25f);
    EXPECT_NEAR(card->transform().eulerAngles().y, 180.0f, 1e-3);
    StepTime(0.2);
    EXPECT_NEAR(card->transform().eulerAngles().y, 180.0f, 1e-3) << "still waiting";
    // 0.2 + 0.6 = 0.8 s is past the 0.5 + 0.25 = 0.75 s that delay and turn take together, so the
    // card must be fully back, although the game clock never moved.
    StepTime(0.6);
    const eng::Vec3 end = card->transform().eulerAngles();
    EXPECT_NEAR(end.x, 0.0f, 1e-2);
    EXPECT_NEAR(end.y, 0.0f, 1e-2);
    EXPECT_NEAR(end.z, 0.0f, 1e-2);
    (void)ActionHelper::OverTurn(nullptr, 1.0f, 0.0f);
}
