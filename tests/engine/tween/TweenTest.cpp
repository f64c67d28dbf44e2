/*
 * Drives single tweens with hand-fed time steps and checks the value written, the clock readings
 * and the callbacks that ran. A test configures a tween through its chained setters, calls Step to
 * advance the manager, then reads the box that the setter wrote to. Expected values can be worked
 * out by hand, because most tweens here are linear and the steps are simple fractions of the
 * duration. Loops, delays, control calls, stale handles, callback order and rotation modes are
 * covered in turn.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using eng::Ease;
using eng::LoopType;
using eng::RotateMode;
using eng::Tween;
using tweentest::Box;
using tweentest::Box3;
using tweentest::Step;
using tweentest::V3;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own manager and a
// box at 0. The aliases below only sort the tests into named groups.
class TweenFixture : public ::testing::Test {
protected:
    eng::Tweens tweens;
    Box box;

    // Linear ease keeps the arithmetic plain: to 4 over 1 s, a step of 0.25 s gives 1. The end
    // comes before the duration, and both are floats, so swapped arguments would still compile.
    Tween Linear(float end, float duration) {
        return tweens.To(box.Get(), box.Set(), end, duration).SetEase(Ease::Linear);
    }
};

using TweenValues = TweenFixture;
using TweenLoops = TweenFixture;
using TweenControl = TweenFixture;
using TweenCallbacks = TweenFixture;
using TweenRotation = TweenFixture;

} // namespace

TEST_F(TweenValues, ToReachesTheEndOnTheDefaultEase) {
    tweens.To(box.Get(), box.Set(), 10.0f, 1.0f);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time, which is 7.5 on the way from 0 to 10.
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 7.5f); // OutQuad at half time
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 10.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenValues, StartValueIsReadWhenTheTweenStartsNotWhenMade) {
    box.value = 1.0f;
    Linear(3.0f, 1.0f).SetDelay(0.5f);
    box.value = 2.0f; // changed by someone else before the delay ends
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    Step(tweens, 0.25f);
    // Half a second past the delay is halfway from 2 to 3, so 2.5. A start value read at creation
    // would have been 1 and given 2.
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 2.5f);
}

TEST_F(TweenValues, RelativeAndFromForms) {
    struct Case {
        const char* name;
        bool from;
        bool relative;
        float midway;
        float end;
    };
    // Start value 4, argument 2, linear over 1 s.
    const Case cases[] = {
        {"to", false, false, 3.0f, 2.0f},
        {"to relative", false, true, 5.0f, 6.0f},
        {"from", true, false, 3.0f, 4.0f},
        {"from relative", true, true, 5.0f, 4.0f},
    };
    // A relative argument is added to the current value, 4 + 2 = 6. The From forms swap the ends:
    // plain From runs 2 to 4, relative From runs 6 to 4, and both finish on the value the box had
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tweens.Reset();
        box.value = 4.0f;
        Tween t = Linear(2.0f, 1.0f);
        if (c.from) {
            t.From(c.relative);
            // Checked before any Step, since From writes the start value during the call itself
            // rather than on the first update.
            EXPECT_FLOAT_EQ(box.value, c.relative ? 6.0f : 2.0f) << "a From tween shows its start at once";
        } else {
            t.SetRelative(c.relative);
        }
        Step(tweens, 0.5f);
        EXPECT_FLOAT_EQ(box.value, c.midway);
        Step(tweens, 0.5f);
        EXPECT_FLOAT_EQ(box.value, c.end);
    }
}

TEST_F(TweenValues, VectorsAndColoursTweenPerComponent) {
    Box3 b3;
    b3.value = {1, 2, 3};
    tweens.To(b3.Get(), b3.Set(), V3{3, 2, -1}, 1.0f).SetEase(Ease::Linear);
    tweentest::Rgba colour{1, 1, 1, 0};
    // The callables hold colour by reference, so it has to outlive the updates that use them.
    tweens.To([&] { return colour; }, [&](tweentest::Rgba c) { colour = c; }, tweentest::Rgba{0, 0.5f, 1, 1}, 1.0f)
        .SetEase(Ease::Linear);
    // Each component runs between its own ends: z goes 3 to -1 and is 1 at half time, while green
    // goes 1 to 0.5 and is 0.75.
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(b3.value.x, 2.0f);
    EXPECT_FLOAT_EQ(b3.value.y, 2.0f);
    EXPECT_FLOAT_EQ(b3.value.z, 1.0f);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.75f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
}

TEST_F(TweenValues, CustomCurveReplacesTheEase) {
    // The curve takes the elapsed fraction and returns the progress: 0.5 cubed is 0.125, and 0.125
    // of 8 is 1.
    Linear(8.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
}

TEST_F(TweenValues, ZeroDurationLandsOnTheFirstUpdate) {
    Linear(5.0f, 0.0f);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    // Creating the tween writes nothing. It takes an update to land it, but even one of zero
    // seconds is enough.
    Step(tweens, 0.0f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
}

TEST_F(TweenValues, BadDurationIsLoggedAndTreatedAsZero) {
    eng::LogCapture log;
    Linear(5.0f, -1.0f);
    // A hundredth of a second is enough to reach the end, which shows that the negative duration
    // counts as zero.
    Step(tweens, 0.01f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    EXPECT_TRUE(log.Contains("not a length of time"));
}

TEST_F(TweenLoops, LoopKindsSetTheValueAtEachStep) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        std::vector<float> samples; ///< after every half second, 0 to 2 linear over 1 s
    };
    // A sample on a loop boundary already belongs to the next loop: Restart reads 0 after 1 s, not
    // 2. Yoyo turns round, so an even number of loops ends at 0. Incremental starts each loop
    // where the last one ended, giving 2, 4 and 6. The last sample of each row comes after
    // completion and shows that the value stays put.
    const Case cases[] = {
        {"restart", LoopType::Restart, 3, {1, 0, 1, 0, 1, 2, 2}},
        {"yoyo", LoopType::Yoyo, 3, {1, 2, 1, 0, 1, 2, 2}},
        {"yoyo even", LoopType::Yoyo, 2, {1, 2, 1, 0, 0}},
        {"incremental", LoopType::Incremental, 3, {1, 2, 3, 4, 5, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tweens.Reset();
        box.value = 0.0f;
        int steps = 0;
        int completes = 0;
        Linear(2.0f, 1.0f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            Step(tweens, 0.5f);
            EXPECT_FLOAT_EQ(box.value, c.samples[i]) << "after " << (i + 1) * 0.5f << " s";
        }
        // The last loop counts as a step too, so three loops give three step callbacks and one
        // completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenLoops, OneLongFrameRunsEveryLoopEnd) {
    int steps = 0;
    bool complete = false;
    Linear(1.0f, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; }).OnComplete([&] { complete = true; });
    // Ten seconds far exceeds the total of 5 x 0.1 s. The loop ends passed within one update still
    // get a callback each, and the surplus time is dropped.
    Step(tweens, 10.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(complete);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
}

TEST_F(TweenLoops, EndlessLoopsNeverCompleteUntilAskedThenEndTheLoop) {
    bool complete = false;
    Tween t = Linear(1.0f, 1.0f).SetLoops(eng::INFINITE_LOOPS, LoopType::Yoyo).OnComplete([&] { complete = true; });
    // 400 steps of 0.25 s make 100 s, so exactly 100 loops of one second.
    Step(tweens, 0.25f, 400);
    EXPECT_FALSE(complete);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 100);
    // Another 1.25 s leads a quarter into the 102nd loop. Even-numbered yoyo loops run backwards,
    // so completing this one lands on 0, not 1.
    Step(tweens, 0.25f, 5);
    t.Complete();
    EXPECT_TRUE(complete);
    EXPECT_FLOAT_EQ(box.value, 0.0f) << "the loop under way plays backwards and ends at the start";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoops, EndlessZeroLengthLoopAdvancesOneLoopPerUpdate) {
    int steps = 0;
    Linear(1.0f, 0.0f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    // Endless loops of no length would never use up the frame's time, so an update advances one
    // loop and stops.
    Step(tweens, 0.1f, 3);
    EXPECT_EQ(steps, 3);
}

TEST_F(TweenControl, PausePlayAndTheClockReadings) {
    Tween t = Linear(4.0f, 1.0f).SetDelay(0.5f).SetLoops(2);
    // Duration covers both loops, 2 x 1 s, and leaves out the delay. Passing false gives the
    // length of a single loop.
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(t.ElapsedDelay(), 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    // Seven steps of 0.25 s so far make 1.75 s, less the 0.5 s delay. One loop is done and 0.25 s
    // of the second has run; 1.25 of 2 s is 0.625.
    Step(tweens, 0.25f, 6); // 1.25 s after the delay
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.25f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.625f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time that passes during a pause is not made up later: the value stays at 1, and Play carries
    // on from there to 2.
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    t.Play();
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
}

TEST_F(TweenControl, RestartRewindAndGotoMoveWithoutCallbacks) {
    int starts = 0;
    int completes = 0;
    Tween t = Linear(4.0f, 1.0f).SetDelay(1.0f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    Step(tweens, 1.5f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    // The position is counted from the end of the delay, so 0.75 s means 3 of 4. The value is
    // written at once, without an update.
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
    EXPECT_FALSE(t.IsPlaying()) << "Goto pauses unless asked to play";
    t.Goto(0.25f, true);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    EXPECT_TRUE(t.IsPlaying());
    t.Rewind();
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart(false);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 2.0f) << "restarted without its delay";
    t.Restart();
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.0f) << "restarted with its delay";
    // Restarting does not make OnStart run again, although the tween passed its delay a second
    // time. OnComplete stays at 0 because no run reached the end.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenControl, CompletedTweenWithoutAutoKillCanBeRestarted) {
    int completes = 0;
    Tween t = Linear(4.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // With auto-kill off, the finished tween keeps its place in the manager. The handle stays
    // active and ActiveCount still includes it, although it is no longer playing.
    Step(tweens, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), 1);
    t.Play(); // a finished tween does not play on
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 4.0f);
    // Restart writes the start value straight away, before the next Step. Each full run then
    // counts as its own completion, hence 2 at the end.
    t.Restart();
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    Step(tweens, 0.5f);
    EXPECT_EQ(completes, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, KillRunsCompletionOnlyWhenAsked) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    for (const Case& c : {Case{false, 1.0f, 0}, Case{true, 4.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "kill and complete" : "kill");
        tweens.Reset();
        box.value = 0.0f;
        int completes = 0;
        int kills = 0;
        Tween t = Linear(4.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Step(tweens, 0.25f);
        // Killing at 0.25 s leaves the value at 1. With completion asked for, the value first
        // jumps to the end at 4 and OnComplete runs. OnKill runs once either way.
        t.Kill(c.complete);
        EXPECT_FLOAT_EQ(box.value, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        Step(tweens, 1.0f);
        EXPECT_FLOAT_EQ(box.value, c.value) << "a killed tween never moves again";
    }
}

TEST_F(TweenControl, HandlesOfGoneTweensAreInertEvenWhenTheRecordIsReused) {
    Tween old = Linear(1.0f, 0.1f);
    Step(tweens, 0.1f);
    EXPECT_FALSE(old.IsActive());
    Box other;
    Tween fresh = tweens.To(other.Get(), other.Set(), 9.0f, 1.0f);
    // One record in the pool means that fresh now occupies the one old used to refer to. The calls
    // below must therefore recognise old as stale, or they would pause, kill or reconfigure a
    // tween that belongs to someone else.
    EXPECT_EQ(tweens.PoolSize(), 1u) << "the record came back from the pool";
    old.Kill();
    old.Pause();
    old.Complete();
    old.SetLoops(3).SetDelay(2.0f).OnComplete([] { FAIL() << "set through a dead handle"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FLOAT_EQ(old.Elapsed(), 0.0f);
    EXPECT_TRUE(fresh.IsPlaying());
    // Still the default of one loop, so the SetLoops(3) made through the old handle did not reach
    // this tween.
    EXPECT_EQ(fresh.Loops(), 1);
    // A default-made handle refers to no tween: it accepts calls without effect and tests as
    // false.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none);
}

TEST_F(TweenControl, TimingCannotChangeAfterTheStart) {
    eng::LogCapture log;
    Tween t = Linear(4.0f, 1.0f);
    Step(tweens, 0.5f);
    // The tween is already running, so the new delay is refused with a log entry and the old delay
    // of 0 remains.
    t.SetDelay(3.0f);
    EXPECT_TRUE(log.Contains("SetDelay refused"));
    EXPECT_FLOAT_EQ(t.Delay(), 0.0f);
}

TEST_F(TweenCallbacks, OrderOfCallbacksOverALoopingTween) {
    using Calls = std::vector<std::string>;
    Calls calls;
    Linear(1.0f, 0.5f)
        .SetDelay(0.25f)
        .SetLoops(2)
        .OnStart([&] { calls.emplace_back("start"); })
        .OnUpdate([&] { calls.emplace_back("update"); })
        .OnStepComplete([&] { calls.emplace_back("step"); })
        .OnComplete([&] { calls.emplace_back("complete"); })
        .OnKill([&] { calls.emplace_back("kill"); });
    Step(tweens, 0.125f);
    EXPECT_TRUE(calls.empty()) << "nothing runs during the delay";
    // The two steps add up to exactly 0.25 s, as eighths are exact in binary. The tween starts in
    // that same frame, with no time elapsed yet, and still gets an update.
    Step(tweens, 0.125f);
    EXPECT_EQ(calls, (Calls{"start", "update"})) << "the delay is over";
    calls.clear();
    // Crossing into the second loop reports the step first and then the update for the new
    // position. In the final frame below the update comes first, followed by step, complete and
    // kill.
    Step(tweens, 0.5f);
    EXPECT_EQ(calls, (Calls{"step", "update"})) << "one update a frame, also across a loop end";
    calls.clear();
    Step(tweens, 0.5f);
    EXPECT_EQ(calls, (Calls{"update", "step", "complete", "kill"}));
}

TEST_F(TweenCallbacks, CallbackMayReplaceItselfOrRestartItsTween) {
    int first = 0;
    int second = 0;
    Tween t = Linear(1.0f, 0.5f);
    // The callback holds t by reference and replaces itself while it is still running. Restarting
    // from here also has to cancel the automatic kill that would follow completion.
    t.OnComplete([&] {
        ++first;
        if (first == 1) {
            t.Restart();
            t.OnComplete([&] { ++second; });
        }
    });
    Step(tweens, 0.5f);
    EXPECT_TRUE(t.IsActive()) << "restarted from its own completion";
    // The second run ends in the replacement callback, so first stays at 1.
    Step(tweens, 0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRotation, ShortestTakesTheShortWayAndBeyond360TurnsTheRawAngle) {
    struct Case {
        const char* name;
        RotateMode mode;
        bool relative;
        float from;
        float to;
        float midway;
        float end;
    };
    // Shortest turns by at most half a circle: 350 to 10 becomes +20 and ends at 370, while 10 to
    // 300 becomes -70 and ends at -60. The angle is not wrapped back into 0 to 360. Beyond360 goes
    // to the number as given. A relative turn is added in full even under Shortest, so 90 + 360 =
    // 450.
    const Case cases[] = {
        {"shortest across zero", RotateMode::Shortest, false, 350.0f, 10.0f, 360.0f, 370.0f},
        {"shortest backwards", RotateMode::Shortest, false, 10.0f, 300.0f, -25.0f, -60.0f},
        {"shortest from minus twelve", RotateMode::Shortest, false, 348.0f, 0.0f, 354.0f, 360.0f},
        {"two full turns", RotateMode::Beyond360, false, 0.0f, 720.0f, 360.0f, 720.0f},
        {"raw backwards", RotateMode::Beyond360, false, 10.0f, 300.0f, 155.0f, 300.0f},
        {"a further turn", RotateMode::Shortest, true, 90.0f, 360.0f, 270.0f, 450.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tweens.Reset();
        Box3 angles;
        angles.value = {0, 0, c.from};
        tweens.Rotate(angles.Get(), angles.Set(), V3{0, 0, c.to}, 1.0f, c.mode)
            .SetEase(Ease::Linear)
            .SetRelative(c.relative);
        Step(tweens, 0.5f);
        EXPECT_NEAR(angles.value.z, c.midway, 1e-3f);
        Step(tweens, 0.5f);
        EXPECT_NEAR(angles.value.z, c.end, 1e-3f);
    }
}
