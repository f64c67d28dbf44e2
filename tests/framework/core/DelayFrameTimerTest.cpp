/*
 * Checks that a delay given in frames completes in the right frame and counts anew after a
 * restart.
 */
#include "framework/core/DelayFrameTimer.h"

#include <vector>

#include "framework/core/TimerTestFixture.h"

using BrineFramework::Timer;

namespace {
class DelayFrameTimerTest : public TimerFixture {};
} // namespace

TEST_F(DelayFrameTimerTest, NFramesMadeInFrameFCompleteInThePassOfFramePlusN) {
    for (int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        Frame(0.1f); // frame F, before the timer is made
        const auto madeIn = eng::Time::frameCount();
        std::int64_t completedIn = -1;
        std::vector<float> progress;
        auto timer = Timer::DelayFrameAction(
            frames, [&] { completedIn = eng::Time::frameCount(); }, [&](float e) { progress.push_back(e); });
        // The two extra frames expose a late or second completion, which would change completedIn.
        // A delay of 3 made in frame F has to finish in F + 3, not F + 2 or F + 4.
        for (int i = 0; i < frames + 2; ++i) {
            Frame(0.0f); // frames count even when no time passes
        }
        EXPECT_EQ(completedIn, madeIn + frames);
        EXPECT_EQ(progress.back(), static_cast<float>(frames));
        EXPECT_EQ(timer->updateMode(), Timer::UpdateMode::GameTime);
    }
}

TEST_F(DelayFrameTimerTest, RestartCountsFramesFromNow) {
    int completes = 0;
    auto timer = Timer::DelayFrameAction(1, [&] { ++completes; });
    Frame(0.1f);
    EXPECT_EQ(completes, 1);
    // The new delay starts at the present frame, so the next frame is 1 of 2 and the one after
    // completes it.
    timer->Restart(2);
    Frame(0.1f);
    EXPECT_EQ(completes, 1);
    Frame(0.1f);
    EXPECT_EQ(completes, 2);
}
