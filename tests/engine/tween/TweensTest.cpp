/*
 * Checks the manager as a whole: killing by id, target or link, the two clocks, changes made from
 * inside an update, delayed calls, lookups and record reuse. Tests create tweens on a
 * fixture-owned manager, advance it with Step or the virtual clock, and read the boxes and
 * callback counters afterwards. Update order matters in several tests, because tweens are updated
 * in the order they were made and callbacks may kill others further down the list.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/tween/TweenTestSupport.h"

using eng::Ease;
using eng::Sequence;
using eng::Tween;
using tweentest::Box;
using tweentest::Step;

namespace {

class TweensFixture : public ::testing::Test {
protected:
    eng::Tweens tweens;
    Box box;

    // Takes the box as an argument so that one test can move several. The getter and setter point
    // into that box, so it has to stay in place while the tween is updated.
    Tween Move(Box& b, float end, float duration) {
        return tweens.To(b.Get(), b.Set(), end, duration).SetEase(Ease::Linear);
    }
};

/// Frames on the virtual clock, fed to the manager as the frame loop does.
class TweensClock : public TweensFixture {
protected:
    // The clock is shared by the whole process. Resetting it on both sides keeps a changed time
    // scale from reaching this test or the next one.
    void SetUp() override { eng::Time::Reset(); }
    void TearDown() override { eng::Time::Reset(); }
    void Frame(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng::Time::Advance(seconds);
            // The first argument drives ordinary tweens, the second those set to unscaled time.
            // Advance has to come first, since it sets the deltas read here.
            tweens.Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
        }
    }
};

using TweensKill = TweensFixture;
using TweensDuringUpdate = TweensFixture;
using TweensDelayedCall = TweensFixture;
using TweensLookup = TweensFixture;
using TweensPool = TweensFixture;

} // namespace

TEST_F(TweensKill, NoFormOfKillRunsCompletionUnlessAsked) {
    int thing = 0;
    struct Case {
        const char* name;
        std::function<int(eng::Tweens&, bool)> kill;
    };
    const Case cases[] = {
        {"all", [](eng::Tweens& t, bool c) { return t.KillAll(c); }},
        {"int id", [](eng::Tweens& t, bool c) { return t.Kill(7, c); }},
        {"text id", [](eng::Tweens& t, bool c) { return t.Kill("seven", c); }},
        {"target", [&thing](eng::Tweens& t, bool c) { return t.KillTarget(&thing, c); }},
    };
    for (const Case& c : cases) {
        for (bool complete : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (complete ? " and complete" : ""));
            tweens.Reset();
            int completes = 0;
            int kills = 0;
            Move(box, 1.0f, 1.0f).SetId(7).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
            Move(box, 1.0f, 1.0f).SetId("seven").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
            Move(box, 1.0f, 1.0f).SetTarget(&thing).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
            // Carries all three keys at once, so each selective kill hits this call plus one
            // tween, making 2. It also shows that a number id and a text id can be held side by
            // side.
            tweens.DelayedCall(1.0f, [&] { ++completes; }).SetId(7).SetId("seven").SetTarget(&thing);
            Step(tweens, 0.5f);
            const int killed = c.kill(tweens, complete);
            EXPECT_EQ(killed, std::string(c.name) == "all" ? 4 : 2);
            EXPECT_EQ(completes, complete ? killed : 0);
            EXPECT_EQ(kills, killed - 1) << "the delayed call has no kill callback";
            // Long enough for the survivors to finish. Killing by one key without completion gives
            // 0 + 2 completions; with completion it gives 2 + 2.
            Step(tweens, 1.0f);
            EXPECT_EQ(tweens.ActiveCount(), 0);
            EXPECT_EQ(completes, (complete ? killed : 0) + (4 - killed)) << "the others complete on their own";
        }
    }
}

TEST_F(TweensClock, UnscaledTweenFinishesWhileTheTimeScaleIsZeroScaledOneWaits) {
    Box scaled;
    Box unscaled;
    Move(scaled, 1.0f, 0.5f);
    Move(unscaled, 1.0f, 0.5f).SetUpdate(true);
    bool scaledCall = false;
    bool unscaledCall = false;
    tweens.DelayedCall(0.25f, [&] { scaledCall = true; });
    tweens.DelayedCall(0.25f, [&] { unscaledCall = true; }, true);
    eng::Time::SetTimeScale(0.0f);
    // Four frames make 0.5 s of unscaled time but no scaled time at all.
    Frame(0.125f, 4);
    EXPECT_FLOAT_EQ(unscaled.value, 1.0f);
    EXPECT_TRUE(unscaledCall);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_FALSE(scaledCall);
    eng::Time::SetTimeScale(0.5f);
    // At half scale this frame gives 0.25 s of scaled time: half of the 0.5 s tween, and exactly
    // the delay of the scaled call.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweensKill, LinkedTweenDiesSilentlyOnceItsLinkAnswersFalse) {
    bool alive = true;
    int completes = 0;
    int kills = 0;
    Tween t = Move(box, 1.0f, 1.0f)
                  .SetLink([&] { return alive; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Step(tweens, 0.25f);
    // The link is asked before the value is written, so the step at 0.5 s no longer touches the
    // box. This protects a setter whose object has gone. OnKill still runs, OnComplete does not.
    alive = false;
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(box.value, 0.25f) << "the setter is not called once the link is gone";
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweensKill, NestedTweenWithADeadLinkIsSkippedWhileItsSequencePlaysOn) {
    bool alive = true;
    Box other;
    Sequence s = tweens.NewSequence();
    // Join places the second tween alongside the appended one, so both are halfway after 0.5 s.
    // Only the linked one stops there; the other reaches its end.
    s.Append(Move(box, 1.0f, 1.0f).SetLink([&] { return alive; })).Join(Move(other, 1.0f, 1.0f));
    Step(tweens, 0.5f);
    alive = false;
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    EXPECT_FLOAT_EQ(other.value, 1.0f);
}

TEST_F(TweensDuringUpdate, CallbacksMayCreateAndKillTweens) {
    Box made;
    Box victim;
    Tween created;
    Tween later = Move(victim, 1.0f, 1.0f); // made first, so updated first
    Tween first = Move(box, 1.0f, 1.0f);
    // Runs during the manager's own pass over its tweens, so adding one and killing two, including
    // the one under way, must not upset that pass. The check on created limits this to the first
    // update.
    first.OnUpdate([&] {
        if (!created) {
            created = Move(made, 1.0f, 1.0f);
            later.Kill();
            first.Kill();
        }
    });
    Step(tweens, 0.25f);
    // The kill came after this tween had had its turn, so the frame's movement stays.
    EXPECT_FLOAT_EQ(victim.value, 0.25f);
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FLOAT_EQ(made.value, 0.0f) << "a tween made during an update starts with the next one";
    EXPECT_TRUE(created.IsPlaying());
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(made.value, 0.25f);
    EXPECT_FLOAT_EQ(victim.value, 0.25f);
}

TEST_F(TweensDuringUpdate, KillingATweenLaterInTheListStopsItThisFrame) {
    Box victim;
    Tween killer = Move(box, 1.0f, 1.0f);
    Tween victimTween = Move(victim, 1.0f, 1.0f);
    // Here the killer was made first and so runs first. The victim must be skipped when its turn
    // comes, although it was active when the update began.
    killer.OnUpdate([&] { victimTween.Kill(); });
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(victim.value, 0.0f);
}

TEST_F(TweensDuringUpdate, KillAllAndUpdateFromACallbackAreSafe) {
    eng::LogCapture log;
    Box b2;
    Move(box, 1.0f, 1.0f).OnUpdate([&] {
        // The nested call is refused and logged. Had it run, the extra second would have taken the
        // box to 1 instead of 0.5.
        tweens.Update(1.0f, 1.0f);
        // Kills the tween that is running as well as b2, which has not had its turn yet and so
        // stays at 0.
        tweens.KillAll();
    });
    Move(b2, 1.0f, 1.0f);
    Step(tweens, 0.5f);
    EXPECT_TRUE(log.Contains("Tweens::Update called from inside a tween callback"));
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    EXPECT_FLOAT_EQ(b2.value, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensDuringUpdate, ThrowingCallbackIsLoggedAndOnlyItsTweenDies) {
    eng::LogCapture log;
    Box b2;
    // The exception is caught inside the update and costs only this tween its life. The one after
    // it moves in the same frame and finishes in the next.
    Tween bad = Move(box, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    Move(b2, 1.0f, 1.0f);
    Step(tweens, 0.5f);
    EXPECT_TRUE(log.Contains("a tween callback failed: boom"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(b2.value, 0.5f);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(b2.value, 1.0f);
}

TEST_F(TweensDelayedCall, ZeroLengthCallRunsOnTheNextUpdateNeverInsideTheCall) {
    int calls = 0;
    tweens.DelayedCall(0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // The call waits for an update, but the update need not bring any time with it.
    Step(tweens, 0.0f);
    EXPECT_EQ(calls, 1);
    Step(tweens, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensDelayedCall, ZeroLengthCallMadeInsideAnUpdateWaitsForTheNextOne) {
    std::vector<std::string> order;
    tweens.DelayedCall(0.0f, [&] {
        order.emplace_back("outer");
        // Made while an update is running, so it has to wait. Otherwise a zero-length call that
        // keeps making another could hold a single update forever.
        tweens.DelayedCall(0.0f, [&] { order.emplace_back("inner"); });
    });
    Step(tweens, 0.1f);
    EXPECT_EQ(order, std::vector<std::string>{"outer"});
    Step(tweens, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TweensDelayedCall, RunsOnceAfterItsDelayUnlessKilledFirst) {
    int runs = 0;
    Tween call = tweens.DelayedCall(0.5f, [&] { ++runs; });
    // The wait counts as the call's duration, so the progress readings work on it: 0.25 of 0.5 s
    // is half.
    EXPECT_FLOAT_EQ(call.Duration(), 0.5f);
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(call.ElapsedPercentage(), 0.5f);
    Step(tweens, 0.25f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call.IsActive());
    Tween cancelled = tweens.DelayedCall(0.5f, [&] { ++runs; });
    Step(tweens, 0.25f);
    cancelled.Kill();
    Step(tweens, 1.0f);
    EXPECT_EQ(runs, 1);
    // No update has happened yet, so the function runs inside Kill itself.
    tweens.DelayedCall(0.5f, [&] { ++runs; }).Kill(true);
    EXPECT_EQ(runs, 2) << "kill and complete runs the call at once";
}

TEST_F(TweensLookup, IdsTargetsAndCounts) {
    int a = 0;
    int b = 0;
    Tween t = Move(box, 1.0f, 1.0f).SetId(3).SetTarget(&a).SetAutoKill(false);
    tweens.DelayedCall(5.0f, [] {}).SetId("timer");
    EXPECT_EQ(tweens.ActiveCount(), 2);
    EXPECT_TRUE(tweens.IsTweening(3));
    EXPECT_TRUE(tweens.IsTweening("timer"));
    EXPECT_TRUE(tweens.IsTweening(&a));
    EXPECT_FALSE(tweens.IsTweening(4));
    // Text ids must match in full; the beginning of one is not enough.
    EXPECT_FALSE(tweens.IsTweening("time"));
    EXPECT_FALSE(tweens.IsTweening(&b));
    // The cast selects the overload for targets. Null matches nothing, even though the delayed
    // call above was never given a target.
    EXPECT_FALSE(tweens.IsTweening(static_cast<const void*>(nullptr)));
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
    // Finishes the first tween, which stays because auto-kill is off. IsTweening no longer reports
    // it while ActiveCount still does, so the two can disagree.
    Step(tweens, 1.0f);
    EXPECT_FALSE(tweens.IsTweening(3)) << "complete, though still alive";
    EXPECT_EQ(tweens.ActiveCount(), 2);
    EXPECT_EQ(tweens.Kill("timer"), 1);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    t.Kill();
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensLookup, DefaultEaseAppliesToTweensMadeAfterIt) {
    tweens.SetDefaultEase(Ease::InQuad);
    tweens.To(box.Get(), box.Set(), 1.0f, 1.0f);
    // InQuad at half time is 0.5 squared, 0.25; the usual OutQuad would give 0.75. Reset also puts
    // the default ease back.
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    tweens.Reset();
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
}

TEST_F(TweensPool, RecordsAreReusedAndResetDropsEverythingSilently) {
    for (int round = 0; round < 20; ++round) {
        Sequence s = tweens.NewSequence();
        s.Append(Move(box, 1.0f, 0.1f)).AppendCallback([] {});
        tweens.DelayedCall(0.05f, [] {});
        // Everything made in the round is over after this step, so the next round can take the
        // same records. Without reuse the pool would grow with every round and pass the limit of
        // 8.
        Step(tweens, 0.1f);
    }
    EXPECT_LE(tweens.PoolSize(), 8u);
    bool called = false;
    Tween t = Move(box, 2.0f, 1.0f).OnKill([&] { called = true; }).OnComplete([&] { called = true; });
    // Unlike KillAll, this runs no OnKill callback. The later Step confirms that nothing was
    // merely postponed.
    tweens.Reset();
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Step(tweens, 1.0f);
    EXPECT_FALSE(called);
}
