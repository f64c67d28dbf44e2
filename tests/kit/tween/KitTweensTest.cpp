/*
 * Schedules delayed calls, steps the fixture's clock and checks when the callbacks run. A call is
 * held back until a later update even with no delay, is dropped when its tween is killed or its
 * owner destroyed, and counts on either the scaled or the unscaled clock.
 */
#include "kit/tween/KitTweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "kit/KitFixture.h"

namespace {

using kit::KitTweens;
using KitTweensTest = kittest::KitFixture;

} // namespace

TEST_F(KitTweensTest, ZeroLengthCallsRunOnTheNextUpdateInTheOrderMade) {
    std::vector<std::string> order;
    (void)KitTweens::DelayedCall(0.0f, [&] { order.push_back("first"); });
    (void)KitTweens::DelayedCall(-1.0f, [&] { order.push_back("negative"); });
    (void)KitTweens::DelayedCall(std::numeric_limits<float>::quiet_NaN(), [&] { order.push_back("nan"); });
    EXPECT_TRUE(order.empty()) << "never inside the call";
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "negative", "nan"}));
}

TEST_F(KitTweensTest, CallMadeDuringAnUpdateWaitsForTheFollowingOne) {
    std::vector<int> frames;
    (void)KitTweens::DelayedCall(0.0f, [&] {
        // The inner call is made while the outer one runs. If it ran in that same update, both
        // recorded frame numbers would be equal.
        frames.push_back(static_cast<int>(eng::Time::frameCount()));
        (void)KitTweens::DelayedCall(0.0f, [&] { frames.push_back(static_cast<int>(eng::Time::frameCount())); });
    });
    Step(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(KitTweensTest, KilledOrOrphanedCallsNeverRun) {
    int runs = 0;
    eng::Tween killed = KitTweens::DelayedCall(0.5f, [&] { ++runs; });
    // Only 0.2 s of the 0.5 s delay has passed, so the kill reaches a call that is still pending.
    StepTime(0.2);
    killed.Kill();
    eng::Node* owner = eng::Node::Create("owner");
    (void)KitTweens::DelayedCall(
        0.1f, [&] { ++runs; }, owner->LivenessGuard());
    eng::Destroy(owner);
    StepTime(1.0);
    EXPECT_EQ(runs, 0);
}

TEST_F(KitTweensTest, EachClockKeepsItsOwnTime) {
    int scaled = 0;
    int unscaled = 0;
    (void)KitTweens::DelayedCall(0.3f, [&] { ++scaled; });
    (void)KitTweens::DelayedCall(
        0.3f, [&] { ++unscaled; }, true);
    eng::Time::SetTimeScale(0.0f);
    StepTime(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    eng::Time::SetTimeScale(1.0f);
    // The scaled call gained nothing while the scale was 0, so it still needs its full 0.3 s; 0.35
    // s covers that.
    StepTime(0.35);
    EXPECT_EQ(scaled, 1);
}
