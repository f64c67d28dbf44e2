/*
 * These tests pin down the order and reach of the timer manager's passes. Each frame runs the
 * normal timers first and the persistent ones after them, and a new timer waits until the next
 * pass of its own kind. Callbacks append names to a shared list, so the expected list shows both
 * which timers fired and in what order. Several tests cancel timers from inside a callback, while
 * the manager is still walking its list.
 */
#include "framework/core/TimerManager.h"

#include <string>
#include <vector>

#include "framework/core/DelayTimer.h"
#include "framework/core/LoopTimer.h"
#include "framework/core/TimerTestFixture.h"

using BrineFramework::DelayTimer;
using BrineFramework::LoopTimer;
using BrineFramework::Timer;
using BrineFramework::TimerOwner;

namespace {
class TimerManagerTest : public TimerFixture {
protected:
    std::vector<std::string> calls;
    // The returned action copies the name but keeps a pointer to the test object, so it may only
    // run while the test lives. The fixture resets the manager in TearDown, before that object
    // goes.
    Timer::Action Note(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
};
} // namespace

TEST_F(TimerManagerTest, ATimerCancelledByAnEarlierOneInTheSamePassMakesNoCallback) {
    // Declared before the canceller so its lambda can capture it by reference. It is filled in
    // further down, before the first frame runs the lambda.
    std::shared_ptr<LoopTimer> later;
    std::shared_ptr<LoopTimer> earlier = Timer::LoopAction(1.0f, Note("earlier"));
    Timer::LoopAction(1.0f, [&] {
        calls.push_back("canceller");
        earlier->Cancel();
        later->Cancel();
    });
    later = Timer::LoopAction(1.0f, Note("later"));
    Frame(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"earlier", "canceller"}));
    // The walk had already passed the earlier timer when it was cancelled, so it still counts
    // beside the canceller. The later one was reached after its cancellation and left in the same
    // pass.
    EXPECT_EQ(Manager().ActiveCount(), 2) << "the earlier one leaves at the next pass";
    Frame(1.0f);
    EXPECT_EQ(Manager().ActiveCount(), 1);
    EXPECT_EQ(calls.back(), "canceller");
}

TEST_F(TimerManagerTest, TimersMadeDuringAPassWaitForTheNextPassOfTheirKind) {
    std::vector<float> persistentProgress;
    Timer::DelayAction(1.0f, [&] {
        calls.push_back("maker");
        Timer::DelayAction(0.5f, Note("normal child"));
        Timer::PersistenceDelayAction(0.5f, Note("persistent child"),
                                      [&](float e) { persistentProgress.push_back(e); });
    });
    // The normal pass runs the maker. The persistent child then joins the persistent pass of this
    // same frame and reports progress 0, while the normal child is the one timer still waiting.
    Frame(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"maker"}));
    EXPECT_EQ(persistentProgress, std::vector<float>{0.0f}) << "already in this frame's persistent pass";
    EXPECT_EQ(Manager().WaitingCount(), 1);
    Frame(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"maker", "normal child", "persistent child"}));
}

TEST_F(TimerManagerTest, CancellingAllReachesNormalTimersOnly) {
    auto early = Timer::DelayAction(1.0f, Note("early"));
    // This frame moves the first timer from waiting to active. The next one is still waiting when
    // all are cancelled, so both places are covered.
    Frame(0.1f);
    auto fresh = Timer::DelayAction(1.0f, Note("made this frame"));
    auto persistent = Timer::PersistenceLoopAction(1.0f, Note("persistent"));
    Timer::CancelAllRegisteredTimers();
    EXPECT_TRUE(early->isCancelled());
    EXPECT_TRUE(fresh->isCancelled());
    EXPECT_FALSE(fresh->IsInManager());
    Frame(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent"}));
}

TEST_F(TimerManagerTest, CancellingAllFromACallbackEndsTheWalkSafely) {
    auto persistent = Timer::PersistenceLoopAction(1.0f, Note("persistent"));
    auto before = Timer::LoopAction(1.0f, Note("before"));
    Timer::LoopAction(1.0f, [&] {
        calls.push_back("canceller");
        Timer::CancelAllRegisteredTimers();
    });
    std::vector<std::shared_ptr<Timer>> after;
    for (int i = 0; i < 3; ++i) {
        after.push_back(Timer::LoopAction(1.0f, Note("after")));
    }
    Frame(1.0f);
    // The timer before the canceller had already fired, the three after it never do, and the
    // persistent pass still follows in the same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "canceller", "persistent"}));
    EXPECT_TRUE(before->isCancelled());
    for (const auto& timer : after) {
        EXPECT_TRUE(timer->isCancelled());
        EXPECT_FALSE(timer->IsInManager());
    }
    EXPECT_EQ(Manager().ActiveCount(), 1);
}

TEST_F(TimerManagerTest, CancellingAnOwnersTimersFromACallbackSkipsNoOtherTimer) {
    auto owner = std::make_shared<int>(0);
    TimerOwner bound = TimerOwner::Of(owner);
    Timer::PersistenceLoopAction(1.0f, [&] {
        calls.push_back("canceller");
        Timer::CancelAllRegisteredTimersByOwner(bound);
    });
    // It stands directly behind the canceller, so it is cancelled just before its turn. If its
    // removal shifted the walk, the free timer after it would be skipped.
    Timer::PersistenceLoopAction(1.0f, Note("owned persistent"), {}, false, false, bound);
    Timer::PersistenceLoopAction(1.0f, Note("free persistent"));
    Timer::LoopAction(1.0f, Note("owned normal"), {}, false, false, bound);
    Frame(0.5f); // the normal one is active; the others join this frame too
    // Still waiting when the canceller runs at 1.0 s. It would be due by the 2.0 s frame, so its
    // absence there shows that waiting timers are cancelled too.
    Timer::LoopAction(1.0f, Note("owned waiting"), {}, false, false, bound);
    Frame(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"owned normal", "canceller", "free persistent"}));
    calls.clear();
    Frame(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"canceller", "free persistent"}));
}

TEST_F(TimerManagerTest, CancellingByAGoneOwnerDoesNothing) {
    auto owner = std::make_shared<int>(0);
    TimerOwner bound = TimerOwner::Of(owner);
    auto timer = Timer::LoopAction(1.0f, Note("owned"), {}, false, false, bound);
    owner.reset();
    Timer::CancelAllRegisteredTimersByOwner(bound);
    EXPECT_FALSE(timer->isCancelled());
    // A default owner matches no timer, not even those made without an owner.
    Timer::CancelAllRegisteredTimersByOwner(TimerOwner());
    EXPECT_FALSE(timer->isCancelled());
}

TEST_F(TimerManagerTest, PauseAndResumeAllReachNormalTimersOnly) {
    auto normal = Timer::LoopAction(1.0f, Note("normal"));
    auto persistent = Timer::PersistenceLoopAction(1.0f, Note("persistent"));
    Frame(0.5f);
    Timer::PauseAllRegisteredTimers();
    EXPECT_TRUE(normal->isPaused());
    EXPECT_FALSE(persistent->isPaused());
    Frame(1.0f);
    Timer::ResumeAllRegisteredTimers();
    Frame(0.5f);
    // The normal loop keeps its 0.5 s from before the pause and needs only 0.5 s more. The
    // persistent one fires at 1.5 s and again at 2.0 s, so it carries its overshoot instead of
    // starting a fresh second.
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "normal", "persistent"}));
}

TEST_F(TimerManagerTest, StaticControlIgnoresAnAbsentTimer) {
    Timer::Cancel(nullptr);
    Timer::Pause(nullptr);
    Timer::Resume(nullptr);
    Timer::Restart(nullptr);
    SUCCEED();
}
