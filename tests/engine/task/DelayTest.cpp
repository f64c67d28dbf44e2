/*
 * Covers waits measured in seconds on the three clocks, waits measured in ticks, and how both
 * react to cancellation. Time moves only when a test advances it, and a suspended wait ends only
 * inside a scheduler tick, so each expectation is an exact number of ticks. The tests start a
 * coroutine, advance clock and scheduler together or the scheduler alone, and read the task's
 * state.
 */
#include "engine/task/Delay.h"

#include <cmath>
#include <limits>
#include <vector>

#include "TaskFixture.h"

namespace {

using eng::TaskState;
using eng::TimeKind;

class Delay : public eng::test::TaskFixture {};

// The coroutine runs at once up to its await, so the delay is counted from the call to this
// helper.
eng::Task<void> Wait(float seconds, TimeKind kind, eng::CancellationToken token = {}) {
    co_await eng::Delay(seconds, kind, token);
}

/// Ticks until the task completes; the count, or -1 when it did not within the limit.
int TicksUntilDone(const eng::Task<void>& task, float step, int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
        // The clock moves before the tick, as in the fixture's Frame, so a wait falling due in
        // this step ends in this step.
        eng::Time::Advance(step);
        eng::TaskScheduler::Main().Tick();
        if (task.IsCompleted()) {
            return i;
        }
    }
    return -1;
}

TEST_F(Delay, EachClockFollowsItsOwnTime) {
    struct Case {
        const char* name;
        TimeKind kind;
        float timeScale;
        int ticks; ///< to finish 1 s in steps of 0.25 s unscaled; -1: never
    };
    // At double speed each 0.25 s step adds 0.5 s of scaled time, so 1 s is reached in 2 ticks. At
    // scale 0 scaled time stands still, the 40 steps run out and the result is -1.
    const std::vector<Case> cases = {
        {"scaled, normal speed", TimeKind::Scaled, 1.0f, 4},
        {"scaled, double speed", TimeKind::Scaled, 2.0f, 2},
        {"scaled, paused", TimeKind::Scaled, 0.0f, -1},
        {"unscaled, paused", TimeKind::Unscaled, 0.0f, 4},
        {"real, paused", TimeKind::Real, 0.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the task starts, since the delay counts from the clock's value at
        // that moment.
        eng::Time::Reset();
        eng::Time::SetTimeScale(c.timeScale);
        eng::Task<void> task = Wait(1.0f, c.kind);
        EXPECT_EQ(TicksUntilDone(task, 0.25f, 40), c.ticks);
    }
}

TEST_F(Delay, CountsFromTheCallNotFromTheAwait) {
    auto late = []() -> eng::Task<void> {
        // The delay starts here. The two frames use up 0.5 s of it, so it ends on tick 4; counting
        // from the await would give 6.
        auto delay = eng::Delay(1.0f);
        co_await eng::DelayFrames(2);
        co_await delay;
    };
    eng::Task<void> task = late();
    EXPECT_EQ(TicksUntilDone(task, 0.25f), 4);
}

TEST_F(Delay, NoPositiveLengthEndsOnTheNextTickEvenWithoutTimePassing) {
    // NaN compares false with every number, so a plain due-time comparison could leave such a wait
    // pending for good.
    const std::vector<float> lengths = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float seconds : lengths) {
        SCOPED_TRACE(seconds);
        eng::Task<void> task = Wait(seconds, TimeKind::Scaled);
        EXPECT_FALSE(task.IsCompleted());
        Scheduler().Tick();
        EXPECT_EQ(task.State(), TaskState::Succeeded);
    }
}

TEST_F(Delay, FrameWaitsCountTicks) {
    struct Case {
        int frames;
        int ticks;
    };
    // Zero frames still costs one tick. The step of 0 s shows that ticks are counted and not time.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.frames);
        auto body = [](int frames) -> eng::Task<void> { co_await eng::DelayFrames(frames); };
        eng::Task<void> task = body(c.frames);
        EXPECT_EQ(TicksUntilDone(task, 0.0f), c.ticks);
    }
}

TEST_F(Delay, CancelEndsTheWaitAsCancelledOnTheNextTickWithoutALog) {
    eng::LogCapture capture;
    eng::CancellationTokenSource source;
    bool after = false;
    auto body = [](eng::CancellationToken token, bool* after) -> eng::Task<void> {
        co_await eng::Delay(10.0f, TimeKind::Scaled, token);
        *after = true;
    };
    body(source.Token(), &after).Forget();
    Frame();
    source.Cancel();
    EXPECT_EQ(Scheduler().OwnedCount(), 1) << "not resumed inside Cancel";
    Scheduler().Tick();
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
    EXPECT_FALSE(after);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(Delay, AlreadyCancelledTokenEndsTheTaskAtOnce) {
    eng::CancellationTokenSource source;
    source.Cancel();
    eng::Task<void> task = Wait(1.0f, TimeKind::Unscaled, source.Token());
    EXPECT_EQ(task.State(), TaskState::Cancelled);
    // Nothing was queued, because the task ended inside the call without suspending.
    EXPECT_EQ(Scheduler().PendingCount(), 0);
}

TEST_F(Delay, CancelledAfterFallingDueButBeforeResumingStillCancels) {
    eng::CancellationTokenSource source;
    auto canceller = [](eng::CancellationTokenSource* source) -> eng::Task<void> {
        co_await eng::Delay(0.5f);
        source->Cancel();
    };
    // Must start before second: both fall due in the same tick and resume in starting order, so
    // the cancel lands when second is already due but has not yet run.
    eng::Task<void> first = canceller(&source);
    eng::Task<void> second = Wait(0.5f, TimeKind::Scaled, source.Token());
    Frame(0.5f);
    EXPECT_EQ(first.State(), TaskState::Succeeded);
    EXPECT_EQ(second.State(), TaskState::Cancelled);
}

TEST_F(Delay, ManyWaitsOnOneTokenLeaveNoRegistrationsBehind) {
    eng::CancellationTokenSource source;
    auto loop = [](eng::CancellationToken token, int* count) -> eng::Task<void> {
        for (int i = 0; i < 50; ++i) {
            // Each wait with a token may hold a registration only while it lasts. Were they kept,
            // the node count would reach 50 by the end of this loop.
            co_await eng::NextFrame(token);
            ++*count;
        }
    };
    int count = 0;
    eng::Task<void> task = loop(source.Token(), &count);
    Frames(50);
    EXPECT_EQ(count, 50);
    EXPECT_EQ(source.Token().State()->NodeCount(), 0u);
}

} // namespace
