/*
 * Moves a simulated clock frame by frame and checks how often, and when, a looping action runs. A
 * test starts a loop through Timer::LoopAction, advances time with Frame, then compares the runs
 * with the periods that have passed. Some loops cancel or restart themselves from inside their own
 * action, which reaches the timer through a captured shared pointer.
 */
#include "framework/core/LoopTimer.h"

#include <vector>

#include "framework/core/TimerTestFixture.h"

using BrineFramework::LoopTimer;
using BrineFramework::Timer;

namespace {
class LoopTimerTest : public TimerFixture {};
} // namespace

TEST_F(LoopTimerTest, ExecuteOnStartRunsInsideTheCallThenEveryInterval) {
    int runs = 0;
    auto loop = Timer::LoopAction(
        1.0f, [&] { ++runs; }, {}, false, true);
    EXPECT_EQ(runs, 1);
    Frame(0.5f);
    EXPECT_EQ(runs, 1);
    Frame(0.5f);
    EXPECT_EQ(runs, 2);
    Frame(1.0f);
    EXPECT_EQ(runs, 3);
}

// The periods fall due at 1, 2 and 3 s, and the next stays at 4 s: 3.9 s runs nothing, 4.0 s does.
TEST_F(LoopTimerTest, AFrameGapRunsEveryMissedPeriodAndKeepsThePhase) {
    std::vector<double> runTimes;
    std::vector<float> progress;
    auto loop = Timer::LoopAction(
        1.0f, [&] { runTimes.push_back(eng::Time::time()); }, [&](float e) { progress.push_back(e); });
    Frame(3.5f);
    EXPECT_EQ(runTimes.size(), 3u);
    EXPECT_FLOAT_EQ(progress.back(), 3.5f) << "measured before the periods ran";
    Frame(0.4f);
    EXPECT_EQ(runTimes.size(), 3u);
    Frame(0.1f);
    EXPECT_EQ(runTimes.size(), 4u) << "0.5 s after the gap";
}

TEST_F(LoopTimerTest, ARealTimeLoopCatchesUpAfterFramesStopped) {
    int runs = 0;
    auto loop = Timer::LoopAction(
        0.5f, [&] { ++runs; }, {}, true);
    // Scaled time stands still from here, so the 20 runs (10 / 0.5) can only come from the real
    // clock.
    eng::Time::SetTimeScale(0.0f);
    Frame(10.0f);
    EXPECT_EQ(runs, 20);
}

TEST_F(LoopTimerTest, ALoopThatCancelsItselfStopsAtOnce) {
    int runs = 0;
    std::shared_ptr<LoopTimer> loop;
    loop = Timer::LoopAction(1.0f, [&] {
        ++runs;
        loop->Cancel();
    });
    Frame(5.0f);
    Frame(5.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(LoopTimerTest, AnIntervalTooSmallToCatchUpRunsOncePerFrame) {
    // Adding 1e-30 to a clock near 100 leaves it unchanged, so stepping period by period would
    // never catch up.
    for (float interval : {0.0f, -1.0f, 1e-30f}) {
        SCOPED_TRACE(interval);
        Manager().Reset();
        Frame(100.0f); // a clock far from zero
        int runs = 0;
        auto loop = Timer::LoopAction(interval, [&] { ++runs; });
        Frame(0.5f);
        Frame(0.5f);
        Frame(0.0f);
        EXPECT_EQ(runs, 3);
    }
}

TEST_F(LoopTimerTest, AFailingPeriodKeepsTheSchedule) {
    eng::LogCapture log;
    int runs = 0;
    auto loop = Timer::LoopAction(1.0f, [&] {
        ++runs;
        throw std::runtime_error("period failed");
    });
    // Two periods are due in this frame; the first throw must not swallow the second.
    Frame(2.0f);
    Frame(1.0f);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "period failed"), 3);
}

TEST_F(LoopTimerTest, RestartFromItsOwnPeriodStartsANewRunFromNow) {
    int runs = 0;
    std::shared_ptr<LoopTimer> loop;
    loop = Timer::LoopAction(1.0f, [&] {
        if (++runs == 1) {
            loop->Restart(2.0f);
        }
    });
    Frame(3.0f); // the restart ends this frame's catch-up
    EXPECT_EQ(runs, 1);
    // The new run counts 2 s from the restart at 3 s, so it is due at 5 s, not 4.
    Frame(1.0f);
    EXPECT_EQ(runs, 1);
    Frame(1.0f);
    EXPECT_EQ(runs, 2);
}
