/*
 * Tests the component that passes engine frames on to the timers of the shared TimerManager.
 * Ensure() answers the driver, taking one already in the scene or making a kept node for it, and
 * timers then move as the fixture steps frames. Several drivers may exist, but the timers must
 * advance once per frame. The manager is shared between tests, so it is reset before and after
 * each one.
 */
#include "framework/core/TimerDriver.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/DelayFrameTimer.h"
#include "framework/core/DelayTimer.h"
#include "framework/core/TimerManager.h"
#include "framework/reddot/RedDotMgr.h"

using BrineFramework::Timer;
using BrineFramework::TimerDriver;

namespace {

class TimerDriverTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        Timer::TimerManager::Instance().Reset();
    }
    void TearDown() override {
        // Timer callbacks hold references to locals of the finished test, so they must be dropped
        // before another frame could call them.
        Timer::TimerManager::Instance().Reset();
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_F(TimerDriverTest, ADelayTimerFiresAfterFramesOfTheEngine) {
    ASSERT_NE(TimerDriver::Ensure(), nullptr);
    int completed = 0;
    int updates = 0;
    auto timer = Timer::DelayAction(
        1.0f, [&] { ++completed; }, [&](float) { ++updates; });
    StepTime(0.9);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(updates, 40);
    // The total is now 1.05 s, just past the delay of 1 s.
    StepTime(0.15);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(timer->IsInManager());
}

TEST_F(TimerDriverTest, EnsureMakesOneKeptNodeNamedTimerManager) {
    TimerDriver* driver = TimerDriver::Ensure();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->node()->name(), "TimerManager");
    EXPECT_EQ(driver->node()->scene(), &eng::SceneManager::KeptScene());
    EXPECT_EQ(TimerDriver::Ensure(), driver);
    EXPECT_EQ(eng::SceneManager::FindObjectsOfType<TimerDriver>().size(), 1U);
}

TEST_F(TimerDriverTest, ADriverPlacedInTheSceneIsTakenAndKept) {
    eng::Node* root = eng::Node::Create("GameFramework");
    // The driver sits on a child node on purpose: keeping it moves the whole tree, so everything
    // else under GameFramework is kept too.
    TimerDriver* placed = eng::Node::Create("Timers", root)->AddComponent<TimerDriver>();
    EXPECT_EQ(TimerDriver::Ensure(), placed);
    EXPECT_EQ(root->scene(), &eng::SceneManager::KeptScene()) << "its root node is kept";
}

TEST_F(TimerDriverTest, TwoDriversStillAdvanceTheTimersOncePerFrame) {
    eng::Node::Create("A")->AddComponent<TimerDriver>();
    eng::Node::Create("B")->AddComponent<TimerDriver>();
    int updates = 0;
    auto timer = Timer::DelayAction(
        10.0f, [] {}, [&](float) { ++updates; });
    Step(5);
    // If both drivers advanced the timers, the count would be 10.
    EXPECT_EQ(updates, 5);
}

TEST_F(TimerDriverTest, AnotherDriverTakesOverWhenTheDrivingOneIsGone) {
    eng::Node* first = eng::Node::Create("A");
    first->AddComponent<TimerDriver>();
    eng::Node::Create("B")->AddComponent<TimerDriver>();
    // The first driver goes before the timer exists, so the timer can fire only if the second one
    // has taken over.
    eng::Destroy(first);
    Step();
    int fired = 0;
    auto timer = Timer::DelayAction(0.1f, [&] { ++fired; });
    StepTime(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerDriverTest, TheRedDotLoopClimbsOneLevelPerSecondOfFrames) {
    ASSERT_NE(TimerDriver::Ensure(), nullptr);
    auto dots = std::make_unique<RedDotMgr>();
    dots->ChangeValue("shop/daily/free", 2);
    // A single frame is far less than a second, so the value has not yet climbed from the leaf.
    Step();
    EXPECT_EQ(dots->GetValue("shop/daily"), 0);
    // Each second carries the 2 up one level: first to shop/daily, then to shop.
    StepTime(1.0);
    EXPECT_EQ(dots->GetValue("shop/daily"), 2);
    EXPECT_EQ(dots->GetValue("shop"), 0);
    StepTime(1.0);
    EXPECT_EQ(dots->GetValue("shop"), 2);
}

TEST_F(TimerDriverTest, EnsureAnswersNoneOnceQuittingBegan) {
    eng::Engine::Quit();
    // Once quitting began, Ensure must not make a new node, so callers have to accept a null
    // answer.
    EXPECT_EQ(TimerDriver::Ensure(), nullptr);
    EXPECT_TRUE(eng::SceneManager::FindObjectsOfType<TimerDriver>().empty());
}
