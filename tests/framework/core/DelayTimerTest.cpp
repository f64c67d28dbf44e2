/*
 * Checks timers measured in seconds, from the factory call through progress reports to completion,
 * pause, restart, cancel and loss of an owner. Frame moves time on and runs the manager's pass, in
 * which a live timer reports its elapsed time and then, if due, completes and is dropped by the
 * manager. The callbacks run inside that pass, so several tests restart, cancel or throw from
 * there.
 */
#include "framework/core/DelayTimer.h"

#include <stdexcept>
#include <vector>

#include "framework/core/DelayFrameTimer.h"
#include "framework/core/TimerTestFixture.h"

using BrineFramework::DelayTimer;
using BrineFramework::Timer;
using BrineFramework::TimerOwner;

namespace {
class DelayTimerTest : public TimerFixture {};
} // namespace

TEST_F(DelayTimerTest, ADelayOfZeroOrLessCallsBackAtOnceWithoutATimer) {
    for (float duration : {0.0f, -2.0f}) {
        SCOPED_TRACE(duration);
        std::vector<float> updates;
        int completes = 0;
        auto timer = Timer::DelayAction(
            duration, [&] { ++completes; }, [&](float e) { updates.push_back(e); });
        EXPECT_EQ(timer, nullptr);
        // Progress is reported once as 0, also for the delay of -2, so the negative value does not
        // reach the callback.
        EXPECT_EQ(updates, std::vector<float>{0.0f});
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(Manager().WaitingCount(), 0);
    }
    int frames = 0;
    EXPECT_EQ(Timer::DelayFrameAction(0, [&] { ++frames; }), nullptr);
    EXPECT_EQ(frames, 1);
}

TEST_F(DelayTimerTest, AOneSecondDelayReportsProgressThenCompletesAndIsDropped) {
    std::vector<float> updates;
    int completes = 0;
    // The returned shared_ptr dies at the end of this statement, leaving the manager to keep the
    // timer alive.
    std::weak_ptr<DelayTimer> weak = Timer::DelayAction(
        1.0f, [&] { ++completes; }, [&](float e) { updates.push_back(e); });
    for (int i = 0; i < 3; ++i) {
        Frame(0.25f);
    }
    EXPECT_EQ(completes, 0);
    // Steps of 0.25 add up without rounding in a float, so exact comparison works here.
    EXPECT_EQ(updates, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    Frame(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates.back(), 1.0f);
    EXPECT_EQ(Manager().ActiveCount(), 0);
    EXPECT_TRUE(weak.expired()) << "the manager was its only owner";
    Frame(1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(DelayTimerTest, PausingShiftsTheCompletionByThePause) {
    int completes = 0;
    auto timer = Timer::DelayAction(5.0f, [&] { ++completes; });
    Frame(1.0f);
    Frame(1.0f);
    timer->Pause();
    for (int i = 0; i < 3; ++i) {
        Frame(1.0f);
        EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 2.0f);
    }
    timer->Resume();
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_EQ(completes, 0);
    // Two seconds before the pause and two after make 4 of 5; the three paused seconds do not
    // count.
    EXPECT_FLOAT_EQ(timer->GetTimeRemaining(), 1.0f);
    Frame(1.0f);
    EXPECT_EQ(completes, 1) << "8 s after it was made";
}

TEST_F(DelayTimerTest, OnlyTheGameTimeClockStopsWhileGameTimeIsPaused) {
    struct Case {
        Timer::UpdateMode mode;
        bool completes;
    };
    const std::vector<Case> cases = {{Timer::UpdateMode::GameTime, false},
                                     {Timer::UpdateMode::UnscaledGameTime, true},
                                     {Timer::UpdateMode::RealTime, true}};
    // At scale 0 the scaled clock stands still during the 1.5 s frame, while the other two clocks
    // pass the 1 s delay.
    eng::Time::SetTimeScale(0.0f);
    std::vector<int> completes(cases.size(), 0);
    std::vector<std::shared_ptr<DelayTimer>> timers;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        timers.push_back(Timer::DelayAction(
            1.0f, [&completes, i] { ++completes[i]; }, {}, cases[i].mode));
    }
    Frame(1.5f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].mode));
        EXPECT_EQ(completes[i], cases[i].completes ? 1 : 0);
    }
    EXPECT_TRUE(Timer::DelayAction(1.0f, {}, {}, true)->usesRealTime());
}

TEST_F(DelayTimerTest, RestartingFromItsOwnCompletionRunsItAgain) {
    int completes = 0;
    std::shared_ptr<DelayTimer> timer;
    // The lambda captures timer by reference because the variable is filled after the lambda is
    // made; the callback first runs in a later Frame, when it is set.
    timer = Timer::DelayAction(1.0f, [&] {
        if (++completes == 1) {
            EXPECT_TRUE(timer->isDone());
            timer->Restart();
        }
    });
    Frame(1.0f);
    EXPECT_EQ(completes, 1);
    // The restart happens while the manager is finishing this timer, so it has to be kept rather
    // than dropped as completed.
    EXPECT_EQ(Manager().ActiveCount(), 1) << "not dropped";
    Frame(0.5f);
    EXPECT_EQ(completes, 1);
    Frame(0.5f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Manager().ActiveCount(), 0);

    // A dropped timer joins again when restarted with a new delay.
    timer->Restart(2.0f);
    Frame(1.0f);
    EXPECT_EQ(completes, 2);
    Frame(1.0f);
    EXPECT_EQ(completes, 3);
}

TEST_F(DelayTimerTest, AGoneOwnerEndsTheTimerAndFreezesItsElapsedTime) {
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    auto timer = Timer::DelayAction(
        5.0f, [&] { ++calls; }, [&](float) { ++calls; }, false, TimerOwner::Of(owner));
    Frame(1.0f);
    EXPECT_EQ(calls, 1);
    owner.reset();
    eng::Time::Advance(1.0f);
    EXPECT_TRUE(timer->isOwnerDestroyed());
    Frame(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);
    // One second from the first Frame and one from Advance make 2. The isOwnerDestroyed call
    // noticed the loss there, so the later 1 s Frame does not raise it to 3.
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 2.0f) << "the moment its loss was noticed";
    timer->Restart();
    EXPECT_FALSE(timer->IsInManager());
    Frame(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayTimerTest, AnOwnerGoneBeforeTheTimerWasMadeGetsNoCallback) {
    auto owner = std::make_shared<int>(0);
    TimerOwner gone = TimerOwner::Of(owner);
    owner.reset();
    int calls = 0;
    auto timer = Timer::DelayAction(
        1.0f, [&] { ++calls; }, [&](float) { ++calls; }, false, gone);
    // An owner that is already gone still counts as an owner; treating it as no owner would let
    // the callbacks run.
    EXPECT_TRUE(timer->hasAutoDestroyOwner());
    Frame(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer->isDone());
}

TEST_F(DelayTimerTest, AFailingCallbackIsLoggedAndTheTimerStillCompletes) {
    eng::LogCapture log;
    int after = 0;
    // Both callbacks throw in one pass: the failed progress report must not hold back the
    // completion, and neither may stop the timer made next.
    auto failing = Timer::DelayAction(
        1.0f, [] { throw std::runtime_error("boom"); }, [](float) { throw std::logic_error("progress"); });
    Timer::DelayAction(1.0f, [&] { ++after; });
    Frame(1.0f);
    EXPECT_TRUE(failing->isCompleted());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "std::runtime_error: boom"), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "std::logic_error: progress"), 1);
}

TEST_F(DelayTimerTest, CancellingFromTheProgressCallbackPreventsTheCompletion) {
    int completes = 0;
    std::shared_ptr<DelayTimer> timer;
    timer = Timer::DelayAction(
        1.0f, [&] { ++completes; }, [&](float) { timer->Cancel(); });
    // Two seconds make the completion due in the same pass as the progress report, so the cancel
    // has to be noticed between the two.
    Frame(2.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(timer->isCancelled());
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 2.0f);
}
