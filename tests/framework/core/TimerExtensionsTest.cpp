/*
 * These tests check timers whose owner is a scene node. They create timers through the extension
 * calls, then either destroy the node and step frames, or cancel by node. Both the normal and the
 * persistent kind must follow their owner, while timers of another node stay untouched.
 */
#include "framework/core/TimerExtensions.h"

#include <memory>

#include "engine/scene/Node.h"
#include "framework/core/TimerTestFixture.h"

using BrineFramework::Timer;
using BrineFramework::TimerExtensions;

namespace {
class TimerExtensionsTest : public TimerFixture {};
} // namespace

TEST_F(TimerExtensionsTest, ANodeOwnerEndsItsTimersWhenItGoes) {
    std::unique_ptr<eng::Node> node = eng::Node::CreateDetached("owner");
    int calls = 0;
    auto loop = TimerExtensions::LoopAction(node.get(), 1.0f, [&] { ++calls; });
    auto persistent = TimerExtensions::PersistenceDelayAction(node.get(), 5.0f, [&] { ++calls; });
    EXPECT_TRUE(loop->hasAutoDestroyOwner());
    Frame(1.0f);
    EXPECT_EQ(calls, 1);
    node.reset();
    // Ten seconds would repeat the loop and complete the 5 second delay, so the unchanged count
    // proves neither callback ran. This pass also drops both timers from the manager.
    Frame(10.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loop->isOwnerDestroyed());
    EXPECT_TRUE(persistent->isDone());
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TimerExtensionsTest, CancelAllTimerReachesOnlyTheReceiversTimersOfBothKinds) {
    std::unique_ptr<eng::Node> a = eng::Node::CreateDetached("a");
    std::unique_ptr<eng::Node> b = eng::Node::CreateDetached("b");
    auto normal = TimerExtensions::DelayAction(a.get(), 1.0f, {});
    auto persistent = TimerExtensions::PersistenceLoopAction(a.get(), 1.0f, {});
    auto other = TimerExtensions::DelayFrameAction(b.get(), 3, {});
    TimerExtensions::CancelAllTimer(a.get());
    EXPECT_TRUE(normal->isCancelled());
    EXPECT_TRUE(persistent->isCancelled());
    EXPECT_FALSE(other->isCancelled());
}
