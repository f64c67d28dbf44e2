/*
 * Tests a wait that ends at the first check where its seconds have passed and its pause test
 * answers false. Most tests poll keepWaiting by hand against the engine clock; the last one awaits
 * it in a task run by the main scheduler. Clock and scheduler are global, so the fixture resets
 * both around each test.
 */
#include "framework/core/PausableWait.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/task/Tasks.h"
#include "engine/time/Time.h"

using BrineFramework::PausableWait;

namespace {

class PausableWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsole(false);
        eng::Time::Reset();
        eng::TaskScheduler::Main().Reset();
    }
    void TearDown() override {
        eng::TaskScheduler::Main().Reset();
        eng::Time::Reset();
    }
    static void Frame(float seconds) {
        // The clock moves before the tick, so tasks resumed in this frame already see the new
        // time.
        eng::Time::Advance(seconds);
        eng::TaskScheduler::Main().Tick();
    }
};

// The wait is taken by value and so lives in the coroutine; done is a reference and must outlive
// the task.
eng::Task<void> WaitThenMark(PausableWait wait, bool& done) {
    co_await std::move(wait).Wait();
    done = true;
}

} // namespace

TEST_F(PausableWaitTest, EndsOnceTheSecondsPassedWithoutAPause) {
    PausableWait wait(1.0f, [] { return false; });
    eng::Time::Advance(0.6f);
    EXPECT_TRUE(wait.keepWaiting());
    eng::Time::Advance(0.4f);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(PausableWaitTest, PausedTimeCountsButTheWaitCannotEndDuringAPause) {
    bool paused = false;
    PausableWait wait(1.0f, [&] { return paused; });
    eng::Time::Advance(0.5f);
    paused = true;
    EXPECT_TRUE(wait.keepWaiting());
    eng::Time::Advance(2.0f);
    EXPECT_TRUE(wait.keepWaiting()) << "well past the seconds, but paused";
    paused = false;
    EXPECT_FALSE(wait.keepWaiting()) << "the first check without a pause ends it";
}

TEST_F(PausableWaitTest, AnEmptyPauseTestNeverPauses) {
    PausableWait wait(0.5f, {});
    eng::Time::Advance(0.5f);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(PausableWaitTest, ATaskAwaitsItFrameByFrame) {
    bool paused = false;
    bool done = false;
    eng::Task<void> task = WaitThenMark(PausableWait(1.0f, [&] { return paused; }), done);
    Frame(0.5f);
    paused = true;
    // The clock reaches 1.5 s, past the 1 s wait, but the pause holds it until the next frame.
    Frame(1.0f);
    EXPECT_FALSE(done);
    paused = false;
    Frame(0.1f);
    EXPECT_TRUE(done);
}
