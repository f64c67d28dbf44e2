/*
 * Builds timelines from tweens, waits and callbacks, steps them through the fixture's manager and
 * compares values and the order of calls. Move supplies linear tweens on two floats and Note
 * supplies callbacks that write to calls, so a single vector shows what ran and in which order. A
 * timeline is laid out before its first Step because a started sequence refuses additions. Once
 * added, a tween follows its sequence's clock and no longer obeys its own Kill or Pause.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
using tweentest::Box;
using tweentest::Step;

namespace {

class SequenceFixture : public ::testing::Test {
protected:
    eng::Tweens tweens;
    Box box;
    Box other;
    std::vector<std::string> calls;

    Tween Move(Box& b, float end, float duration) {
        return tweens.To(b.Get(), b.Set(), end, duration).SetEase(Ease::Linear);
    }
    // The text is captured by value, so the callback keeps its own string. The list is reached
    // through this, so the fixture must outlive the call.
    std::function<void()> Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }
};

using SequenceLayout = SequenceFixture;
using SequenceLoops = SequenceFixture;
using SequenceKill = SequenceFixture;
using SequenceBuilding = SequenceFixture;

} // namespace

TEST_F(SequenceLayout, AppendedMovesStartFromWhereThePreviousEnded) {
    // A blocked tile's shake: six 0.06 s moves around p.
    box.value = 5.0f;
    const float p = box.value;
    Sequence s = tweens.NewSequence();
    for (float offset : {0.1f, -0.1f, 0.1f, -0.1f, 0.1f, 0.0f}) {
        // Move gives only the end, and the start is read when the child is reached. The second
        // move thus runs from p + 0.1 to p - 0.1; a start read while building would be p for all
        // six.
        s.Append(Move(box, p + offset, 0.06f));
    }
    bool done = false;
    s.OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(s.Duration(), 0.36f);
    Step(tweens, 0.03f);
    EXPECT_NEAR(box.value, p + 0.05f, 1e-5f);
    Step(tweens, 0.06f); // 0.09: halfway through the move from +0.1 to -0.1
    EXPECT_NEAR(box.value, p, 1e-5f);
    Step(tweens, 0.03f, 9);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(box.value, p);
}

TEST_F(SequenceLayout, JoinInsertPrependIntervalsAndCallbacksLandWhereExpected) {
    Sequence s = tweens.NewSequence();
    // Before the prepends the layout is 2 s long: box moves over 0 to 1, other over 0 to 0.5, the
    // wait ends at 1.5 and the inserted move fills 1.75 to 2. The prepends then shift everything
    // by 1 and by 0.5. So "begin" falls at 1.5, "at 0.75" at 2.25, "after interval" at 3 and the
    // inserted move at 3.25 to 3.5.
    s.AppendCallback(Note("begin"))
        .Append(Move(box, 1.0f, 1.0f))
        .Join(Move(other, 2.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .InsertCallback(0.75f, Note("at 0.75"))
        .Insert(1.75f, Move(other, 0.0f, 0.25f))
        .PrependInterval(1.0f)
        .Prepend(Move(box, -1.0f, 0.5f));
    // Timeline now: 0-0.5 box to -1; 0.5-1.5 wait; then the old layout from 1.5.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, -1.0f);
    EXPECT_TRUE(calls.empty());
    Step(tweens, 1.0f); // 1.5
    EXPECT_EQ(calls, std::vector<std::string>{"begin"});
    Step(tweens, 0.5f); // 2.0: box halfway from -1 to 1, other done
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    EXPECT_FLOAT_EQ(other.value, 2.0f);
    Step(tweens, 0.25f); // 2.25
    EXPECT_EQ(calls.size(), 2u);
    Step(tweens, 1.125f); // 3.375: other halfway back to 0
    EXPECT_FLOAT_EQ(other.value, 1.0f);
    Step(tweens, 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "at 0.75", "after interval"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceLayout, ChildCallbacksRunAsTheyAreReached) {
    Sequence s = tweens.NewSequence();
    s.Append(Move(box, 1.0f, 0.5f).OnStart(Note("a start")).OnComplete(Note("a done")))
        .Append(Move(box, 0.0f, 0.5f).OnStart(Note("b start")).OnComplete(Note("b done")))
        .OnComplete(Note("sequence done"));
    Step(tweens, 0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"a start"});
    // The clock jumps from 0.25 to 1.25, so the second child starts and ends within one update.
    // Its start callback must still run, and only after the first child is done.
    Step(tweens, 1.0f); // both ends in one frame, in timeline order
    EXPECT_EQ(calls, (std::vector<std::string>{"a start", "a done", "b start", "b done", "sequence done"}));
}

TEST_F(SequenceLayout, NestedSequencePlaysInsideItsParent) {
    Sequence inner = tweens.NewSequence();
    inner.Append(Move(box, 1.0f, 0.5f)).Append(Move(box, 3.0f, 0.5f));
    Sequence outer = tweens.NewSequence();
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Note("end"));
    EXPECT_TRUE(inner.IsNested());
    // A nested sequence leaves the manager's own count, because its parent now plays it. At 0.75 s
    // the inner timeline is therefore at 0.25, halfway through its first move.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Step(tweens, 0.75f);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST_F(SequenceLoops, RestartLoopsReplayFromTheFirstChildsStart) {
    // The hint pulse: a wait of 7/15 s then four scale steps of 7/30 s, for ever.
    box.value = 1.0f;
    Sequence s = tweens.NewSequence();
    s.AppendInterval(7.0f / 15.0f);
    for (float v : {1.1f, 1.0f, 1.1f, 1.0f}) {
        s.Append(Move(box, v, 7.0f / 30.0f));
    }
    // A negative count loops without end, so the loops are counted by OnStepComplete. The id lets
    // the test find and kill the sequence by number.
    s.SetLoops(-1).SetId(42);
    int steps = 0;
    s.OnStepComplete([&] { ++steps; });
    // One loop lasts 7/15 + 4 * 7/30 = 1.4 s, which is 14 steps of 0.1.
    Step(tweens, 0.1f, 14);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(box.value, 1.0f, 1e-5f);
    Step(tweens, 7.0f / 15.0f + 7.0f / 60.0f - 0.0001f); // halfway up the first step of loop 2
    EXPECT_NEAR(box.value, 1.05f, 1e-3f);
    EXPECT_TRUE(tweens.IsTweening(42));
    EXPECT_EQ(tweens.Kill(42), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceLoops, YoyoPlaysTheTimelineBackwardsWithItsCallbacks) {
    Sequence s = tweens.NewSequence();
    s.Append(Move(box, 1.0f, 0.5f)).AppendCallback(Note("middle")).Append(Move(box, 3.0f, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    // The timeline is 1 s long and the second loop runs it in reverse: 1.25 s elapsed stands at
    // 0.75 again, hence the same value 2, and 1.75 s stands at 0.25. The callback at 0.5 is
    // crossed once in each direction, so it runs twice.
    Step(tweens, 0.75f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    Step(tweens, 0.5f); // 0.25 back from the end
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    EXPECT_EQ(calls.size(), 1u);
    Step(tweens, 0.5f); // 0.75 back: past the callback again
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    EXPECT_EQ(calls.size(), 2u);
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceKill, KillNeverRunsCompletionsUnlessAsked) {
    struct Case {
        bool complete;
        std::vector<std::string> expected;
        float value;
    };
    // A plain kill leaves box at 0.5 and runs just the kill callbacks, the child's before the
    // sequence's. With completion the rest of the timeline is played to its end first, so box
    // reaches 1 and the completions come before both kills.
    const Case cases[] = {
        {false, {"child kill", "kill"}, 0.5f},
        {true, {"child done", "callback", "done", "child kill", "kill"}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "kill and complete" : "kill");
        tweens.Reset();
        calls.clear();
        box.value = 0.0f;
        Sequence s = tweens.NewSequence();
        s.Append(Move(box, 1.0f, 1.0f).OnComplete(Note("child done")).OnKill(Note("child kill")))
            .AppendCallback(Note("callback"))
            .OnComplete(Note("done"))
            .OnKill(Note("kill"));
        Step(tweens, 0.5f);
        s.Kill(c.complete);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FLOAT_EQ(box.value, c.value);
        Step(tweens, 1.0f);
        EXPECT_FLOAT_EQ(box.value, c.value);
    }
}

TEST_F(SequenceKill, CallbackThatKillsItsSequenceStopsTheRest) {
    Sequence s = tweens.NewSequence();
    // The move has no duration and would set box to 1 in this same update, so box staying at 0
    // shows that nothing after the killing callback is played.
    s.AppendCallback([&] { s.Kill(); }).Append(Move(box, 1.0f, 0.0f)).AppendCallback(Note("later"));
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceKill, NestedTweensAreControlledOnlyThroughTheirSequence) {
    eng::LogCapture log;
    Tween child = Move(box, 1.0f, 1.0f);
    Sequence s = tweens.NewSequence();
    s.Append(child);
    // Both calls are refused with a log line each, and the move still reaches its end on time.
    child.Kill();
    child.Pause();
    EXPECT_EQ(log.Count("played by its sequence"), 2);
    EXPECT_TRUE(child.IsActive());
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    EXPECT_FALSE(child.IsActive()) << "gone with its sequence";
}

TEST_F(SequenceBuilding, RefusedAdditionsAreLoggedAndChangeNothing) {
    eng::LogCapture log;
    // Half played by the time it is offered to the sequence, which makes it one of the refused
    // additions.
    Tween started = Move(other, 1.0f, 1.0f);
    Step(tweens, 0.5f);
    Sequence s = tweens.NewSequence();
    s.AppendInterval(1.0f);
    s.Append(s);
    s.Append(started);
    Tween nested = Move(box, 1.0f, 1.0f);
    Sequence first = tweens.NewSequence();
    first.Append(nested);
    s.Append(nested);
    s.Append(Tween{});
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // The four are the sequence itself, the started tween, the tween already held by first, and an
    // empty handle. The duration stays at the 1 s of the interval.
    EXPECT_EQ(log.Count("refused"), 4);
    Step(tweens, 0.5f);
    s.Append(Move(box, 2.0f, 1.0f));
    EXPECT_TRUE(log.Contains("the sequence has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceBuilding, EndlessChildPlaysOneLoop) {
    eng::LogCapture log;
    Sequence s = tweens.NewSequence();
    // An endless child would have no end to place the callback after, so it is laid out with a
    // single loop of 0.5 s.
    s.Append(Move(box, 1.0f, 0.5f).SetLoops(-1)).AppendCallback(Note("end"));
    EXPECT_TRUE(log.Contains("plays one loop"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Step(tweens, 0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST_F(SequenceBuilding, TakesTheTargetOfItsFirstTween) {
    int node = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Move(box, 1.0f, 0.5f).SetTarget(&node)).Append(Move(box, 0.0f, 0.5f));
    EXPECT_TRUE(tweens.IsTweening(&node));
    // The count is 1 for the sequence, which took over the target; the second move has none.
    EXPECT_EQ(tweens.KillTarget(&node), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceBuilding, OnlyCallbacksCompleteOnTheFirstUpdate) {
    Sequence s = tweens.NewSequence();
    s.AppendCallback(Note("one")).AppendCallback(Note("two"));
    EXPECT_TRUE(calls.empty());
    // Callbacks do not run while the sequence is built. Its length is 0, so an update of no time
    // at all is enough to run both.
    Step(tweens, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "two"}));
}

TEST_F(SequenceBuilding, SequenceEaseMapsTheWholeTimeline) {
    Sequence s = tweens.NewSequence();
    // The ease is set on the sequence, not on the last move. InQuad maps 0.5 to 0.25, which is
    // halfway through the first move, so box is at 0.5.
    s.Append(Move(box, 1.0f, 0.5f)).Append(Move(box, 2.0f, 0.5f)).SetEase(Ease::InQuad);
    Step(tweens, 0.5f); // timeline at 0.25
    EXPECT_FLOAT_EQ(box.value, 0.5f);
}

TEST_F(SequenceBuilding, RelativeAndFromMayBeSetAfterJoiningUntilTheStart) {
    Tween step = Move(box, 2.0f, 0.5f);
    Tween back = Move(other, 3.0f, 0.5f);
    Sequence s = tweens.NewSequence();
    s.Append(Move(box, 1.0f, 0.5f)).Append(step).Join(back);
    step.SetRelative();
    // From swaps the ends and takes effect at once: other jumps to 3 before any step and then
    // plays back to the 0 it had.
    back.From();
    EXPECT_FLOAT_EQ(other.value, 3.0f);
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(box.value, 3.0f) << "1 plus the relative 2";
    EXPECT_FLOAT_EQ(other.value, 0.0f);
}
