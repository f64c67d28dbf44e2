/*
 * Checks how delegates compare and how events keep, call and drop listeners. Removal depends on
 * delegate equality, so the comparison rules come first and the event tests build on them. Several
 * tests change the list from inside a running listener. There the plain event skips a listener
 * removed before its turn, while the thread-safe one still calls it, and both hold a newly added
 * listener back until the next dispatch.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hit and Other share a signature but move the total in opposite directions, so delegates to them
// differ only in the method they name.
struct Counter {
    int hits = 0;
    void Hit(int n) { hits += n; }
    void Other(int n) { hits -= n; }
};

} // namespace

TEST(Delegate, MemberDelegatesCompareByTargetAndMethod) {
    Counter a, b;
    using D = eng::Delegate<void(int)>;
    EXPECT_EQ(D(&a, &Counter::Hit), D(&a, &Counter::Hit));
    EXPECT_FALSE(D(&a, &Counter::Hit) == D(&b, &Counter::Hit));
    EXPECT_FALSE(D(&a, &Counter::Hit) == D(&a, &Counter::Other));
}

TEST(Delegate, LambdaEqualsOnlyItsCopies) {
    using D = eng::Delegate<void(int)>;
    D one = [](int) {};
    D copy = one;
    // The body matches the first lambda, yet this delegate must not equal it: equality comes from
    // copying a delegate, not from similar code.
    D two = [](int) {};
    EXPECT_EQ(one, copy);
    EXPECT_FALSE(one == two);
}

TEST(Event, ListenerAddedDuringDispatchRunsFromTheNextOne) {
    eng::Event<int> ev;
    int late = 0;
    bool added = false;
    ev += [&](int) {
        // Without this flag each dispatch would add one more listener and the counts below would
        // no longer isolate the first one added.
        if (!added) {
            added = true;
            ev += [&](int) { ++late; };
        }
    };
    ev.Invoke(1);
    EXPECT_EQ(late, 0);
    ev.Invoke(1);
    EXPECT_EQ(late, 1);
}

TEST(Event, ListenerRemovedDuringDispatchIsNotCalled) {
    eng::Event<int> ev;
    Counter c;
    eng::Delegate<void(int)> second(&c, &Counter::Hit);
    // This listener sits first and removes the second before its turn, so hits stays 0 instead of
    // becoming 5.
    ev += [&](int) { ev -= second; };
    ev += second;
    ev.Invoke(5);
    EXPECT_EQ(c.hits, 0);
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(Event, RemoveTakesTheLastEqualListenerOnly) {
    eng::Event<int> ev;
    Counter c;
    ev += eng::Delegate<void(int)>(&c, &Counter::Hit);
    ev += eng::Delegate<void(int)>(&c, &Counter::Hit);
    // A newly built delegate is enough to remove a registration. One of the two equal entries
    // stays, so Invoke(2) adds 2 and not 4.
    EXPECT_TRUE(ev.Remove(eng::Delegate<void(int)>(&c, &Counter::Hit)));
    ev.Invoke(2);
    EXPECT_EQ(c.hits, 2);
}

TEST(Event, ConnectionRemovesItsListenerWhenDestroyed) {
    eng::Event<> ev;
    int n = 0;
    {
        eng::Connection conn = ev.Connect([&] { ++n; });
        ev.Invoke();
    }
    ev.Invoke();
    EXPECT_EQ(n, 1);
}

TEST(Event, GuardedListenerIsDroppedOnceItsTargetIsGone) {
    eng::Event<> ev;
    bool alive = true;
    int n = 0;
    eng::Delegate<void()> d = [&] { ++n; };
    // The guard is set before the delegate is added. Once it returns false, the next dispatch
    // skips the listener and also takes it off the list.
    d.SetGuard([&] { return alive; });
    ev += d;
    ev.Invoke();
    alive = false;
    ev.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(ev.Empty());
}

TEST(Event, TheThreadSafeVariantCallsTheListAsItStoodWhenTheDispatchBegan) {
    eng::SyncEvent<int> event;
    std::vector<int> seen;
    eng::SyncEvent<int>::Handler a = [&](int v) { seen.push_back(v); };
    eng::SyncEvent<int>::Handler last = [&](int v) { seen.push_back(100 + v); };
    event += a;
    event += a;
    {
        eng::Connection scoped = event.Connect([&](int v) {
            seen.push_back(-v);
            event += [&](int) { seen.push_back(0); }; // runs from the next dispatch
            event -= last;                             // still runs in this one
        });
        event += last;
        event.Invoke(1);
    }
    EXPECT_TRUE(event.Remove(a));
    event.Invoke(2);
    // The first dispatch runs a, a, the scoped listener and last, giving 1, 1, -1, 101. After that
    // one a, the scoped listener and last are gone, so the second gives 2 from the remaining a and
    // 0 from the listener added midway.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, -1, 101, 2, 0}));
}

TEST(Event, AssigningAListenerReplacesEveryOtherAsAFieldDoes) {
    eng::Event<> event;
    int first = 0;
    int second = 0;
    event += [&] { ++first; };
    eng::Connection scoped = event.Connect([&] { ++first; });
    // Plain assignment clears the whole list, including the listener that a live connection still
    // refers to.
    event = [&] { ++second; };
    event.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    scoped.Disconnect(); // its listener is already gone; the new one stays
    event.Invoke();
    EXPECT_EQ(second, 2);
}
