/*
 * Checks the process-wide event table, where integer or text ids lead to ordered listener lists
 * and Send calls those whose parameter types fit the arguments. Changes made while an id is
 * dispatching are queued and applied when its outermost Send ends, by return or by exception, so a
 * removed listener can still run once more and an added one waits for the next Send. A listener
 * equal to one already held is refused. SetUp resets the table and each test takes a new id; the
 * calls vectors hold what ran and in which order.
 */
#include "framework/core/GameEvent.h"

#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using BrineFramework::EventHandler;
using BrineFramework::GameEvent;

namespace {

/// Each test takes ids of its own: the table lives for the whole process.
int NextId() {
    static int next = 700000;
    return ++next;
}

struct Recorder {
    std::vector<std::string> calls;
    void OnPlain() { calls.push_back("plain"); }
    void OnInt(int value) { calls.push_back("int " + std::to_string(value)); }
    void OnText(const std::string& text) { calls.push_back("text " + text); }
};

class GameEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops listeners left by earlier tests, whose lambdas may hold a pointer to a fixture
        // that no longer exists.
        eng::StaticResets::ResetAll();
        eng::Log::SetConsole(false);
    }
    int id = NextId();
    std::vector<std::string> calls;
    EventHandler Named(const std::string& name) {
        return EventHandler::Of<>([this, name] { calls.push_back(name); });
    }
};

} // namespace

TEST_F(GameEventTest, ASecondAddOfTheSameListenerIsRefused) {
    Recorder recorder;
    eng::LogCapture log;
    EXPECT_TRUE(GameEvent::AddEventListener(id, &recorder, &Recorder::OnPlain));
    EXPECT_FALSE(GameEvent::AddEventListener(id, &recorder, &Recorder::OnPlain));
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "Repeated Add Handler"), 1);
    GameEvent::Send(id);
    EXPECT_EQ(recorder.calls.size(), 1u);

    // Another target, or another method, is another listener.
    Recorder other;
    EXPECT_TRUE(GameEvent::AddEventListener(id, &other, &Recorder::OnPlain));
    // One id may hold listeners of different signatures; a mismatch matters at Send, not at the
    // add.
    EXPECT_TRUE(GameEvent::AddEventListener(id, &recorder, &Recorder::OnInt));
}

TEST_F(GameEventTest, AMemberListenerIsRemovedByAnEqualDelegate) {
    Recorder recorder;
    GameEvent::AddEventListener(id, eng::Delegate<void()>(&recorder, &Recorder::OnPlain));
    // The handler built here from target and method equals the one stored from a Delegate, so the
    // original need not be kept for the removal.
    GameEvent::RemoveEventListener(id, &recorder, &Recorder::OnPlain);
    GameEvent::Send(id);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(GameEventTest, ListenersRunInOrderAndOnlyForTheirSignature) {
    Recorder recorder;
    GameEvent::AddEventListener(id, &recorder, &Recorder::OnInt);
    GameEvent::AddEventListener(id, &recorder, &Recorder::OnPlain);
    GameEvent::AddEventListener(id, &recorder, &Recorder::OnText);
    GameEvent::AddEventListener(
        id, EventHandler::Of<std::string>([&](std::string t) { recorder.calls.push_back("by value " + t); }));

    struct Case {
        const char* name;
        void (*send)(int);
        std::vector<std::string> expected;
    };
    // Text is sent on as std::string, so the C text reaches both the reference and the by-value
    // listener. Numbers are not converted: 5L is a long and does not reach OnInt. A send that fits
    // no listener calls nothing.
    const std::vector<Case> cases = {
        {"no argument", [](int i) { GameEvent::Send(i); }, {"plain"}},
        {"an int", [](int i) { GameEvent::Send(i, 5); }, {"int 5"}},
        {"a C text", [](int i) { GameEvent::Send(i, "coin"); }, {"text coin", "by value coin"}},
        {"a std::string", [](int i) { GameEvent::Send(i, std::string("x")); }, {"text x", "by value x"}},
        {"a long is not an int", [](int i) { GameEvent::Send(i, 5L); }, {}},
        {"two ints", [](int i) { GameEvent::Send(i, 1, 2); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        c.send(id);
        EXPECT_EQ(recorder.calls, c.expected);
    }
}

TEST_F(GameEventTest, SixArgumentsReachTheirListener) {
    std::string seen;
    GameEvent::AddEventListener(id, EventHandler::Of<int, float, std::string, bool, long, char>(
                                        [&](int a, float b, const std::string& c, bool d, long e, char f) {
                                            seen = std::to_string(a) + std::to_string(static_cast<int>(b)) + c +
                                                   (d ? "T" : "F") + std::to_string(e) + f;
                                        }));
    GameEvent::Send(id, 1, 2.0f, std::string("c"), true, 5L, 'z');
    // Built piece by piece: 1, then 2.0 cut to 2, c, T for true, 5 and z.
    EXPECT_EQ(seen, "12cT5z");
}

TEST_F(GameEventTest, AnUntypedCallableReachesOnlyListenersTakingOne) {
    int called = 0;
    GameEvent::AddEventListener(id,
                                EventHandler::Of<EventHandler>([&](const EventHandler& h) { called += h ? 1 : 0; }));
    GameEvent::AddEventListener(id, Named("plain"));
    // The handler travels as the argument and is not itself called, so its name does not reach
    // calls; the listener without parameters is passed over too.
    GameEvent::Send(id, Named("payload"));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, AListenerRemovingItselfFinishesAndTheRestStillRun) {
    // Declared before it is assigned so that the lambda can capture it by reference and hand
    // itself to the removal.
    EventHandler self;
    self = EventHandler::Of<>([&] {
        calls.push_back("self");
        // The stored callable must outlive this removal, because the closure is still running and
        // uses its captures on the next line.
        GameEvent::RemoveEventListener(id, self);
        calls.push_back("self done");
    });
    GameEvent::AddEventListener(id, self);
    GameEvent::AddEventListener(id, Named("after"));
    GameEvent::Send(id);
    GameEvent::Send(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "self done", "after", "after"}));
}

TEST_F(GameEventTest, ALaterListenerRemovedDuringADispatchRunsOnceMore) {
    EventHandler later = Named("later");
    GameEvent::AddEventListener(id, EventHandler::Of<>([&] {
                                    calls.push_back("first");
                                    GameEvent::RemoveEventListener(id, later);
                                }));
    GameEvent::AddEventListener(id, later);
    GameEvent::Send(id);
    GameEvent::Send(id);
    // The removal is queued and the walk does not skip the entry, so later still runs in the first
    // Send and is missing from the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later", "first"}));
}

TEST_F(GameEventTest, AListenerAddedDuringADispatchRunsFromTheNextOne) {
    EventHandler added = Named("added");
    GameEvent::AddEventListener(id, EventHandler::Of<>([&] {
                                    calls.push_back("adder");
                                    GameEvent::AddEventListener(id, added);
                                }));
    GameEvent::Send(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    GameEvent::Send(id);
    // In the second Send the adder asks for the same add again and is refused as a duplicate, so
    // the list does not grow.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST_F(GameEventTest, DuringADispatchTheDuplicateTestSeesTheQueues) {
    EventHandler fresh = Named("fresh");
    EventHandler existing = Named("existing");
    bool once = false;
    GameEvent::AddEventListener(id, existing);
    GameEvent::AddEventListener(id, EventHandler::Of<>([&] {
                                    if (once) {
                                        return;
                                    }
                                    once = true;
                                    // A queued add counts as present: the second add of fresh is
                                    // refused although this dispatch does not run it yet.
                                    EXPECT_TRUE(GameEvent::AddEventListener(id, fresh));
                                    EXPECT_FALSE(GameEvent::AddEventListener(id, fresh));
                                    // A queued removal counts as absent, so existing may be added
                                    // again, but just once.
                                    GameEvent::RemoveEventListener(id, existing);
                                    EXPECT_TRUE(GameEvent::AddEventListener(id, existing)) << "removed, so addable";
                                    EXPECT_FALSE(GameEvent::AddEventListener(id, existing));
                                }));
    GameEvent::Send(id);
    calls.clear();
    GameEvent::Send(id);
    // existing runs ahead of fresh, though it was added again after it, and it runs once: the
    // removal and the new add leave no duplicate.
    EXPECT_EQ(calls, (std::vector<std::string>{"existing", "fresh"}));
}

TEST_F(GameEventTest, RemovingAnUnknownListenerLogsOnlyOutsideADispatch) {
    // An id made from text can be turned back into it for the log; the ids from NextId have no
    // text, so their message ends after the colon.
    const int named = BrineFramework::RuntimeId::ToRuntimeId("GameEventTest.unknown-removal");
    GameEvent::AddEventListener(id, Named("a"));
    GameEvent::AddEventListener(named, Named("b"));
    eng::LogCapture log;
    GameEvent::RemoveEventListener(id, Named("never added"));
    GameEvent::RemoveEventListener(named, Named("never added"));
    // An id that has had no listener is passed over in silence, which is why two lines are
    // expected and not three.
    GameEvent::RemoveEventListener(NextId(), Named("id without entry"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].second, "Delete handle failed, not exist, EventId: ");
    EXPECT_EQ(log.Lines()[1].second, "Delete handle failed, not exist, EventId: GameEventTest.unknown-removal");

    log.Clear();
    // Inside a dispatch the removal is queued, and a queued removal that finds nothing is dropped
    // without a message.
    GameEvent::AddEventListener(id, EventHandler::Of<>([&] { GameEvent::RemoveEventListener(id, Named("x")); }));
    GameEvent::Send(id);
    EXPECT_TRUE(log.Lines().empty());
    calls.clear();
    GameEvent::Send(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventTest, AFailingListenerReachesTheSenderAndLeavesTheIdIdle) {
    EventHandler added = Named("added");
    EventHandler doomed = Named("doomed");
    bool fail = true;
    GameEvent::AddEventListener(id, doomed);
    // This listener stands second: doomed has run before it, and the one added after it is cut off
    // by the exception.
    GameEvent::AddEventListener(id, EventHandler::Of<>([&] {
                                    GameEvent::AddEventListener(id, added);
                                    GameEvent::RemoveEventListener(id, doomed);
                                    if (fail) {
                                        throw std::runtime_error("listener failed");
                                    }
                                }));
    GameEvent::AddEventListener(id, Named("after the failure"));
    // The exception passes through Send to the caller, yet the queued add and removal still have
    // to be applied on the way out.
    EXPECT_THROW(GameEvent::Send(id), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"doomed"}));

    // The queued changes took effect and the id is idle: a removal now acts at once.
    EXPECT_FALSE(BrineFramework::EventDispatcher::Find(id)->IsExecute());
    EventHandler late = Named("late");
    GameEvent::AddEventListener(id, late);
    GameEvent::RemoveEventListener(id, late);
    fail = false;
    calls.clear();
    GameEvent::Send(id);
    // doomed is gone and added stands at the end. The formerly throwing listener runs here too,
    // and its repeated add and removal change nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"after the failure", "added"}));
}

TEST_F(GameEventTest, ANestedSendOfTheSameIdKeepsChangesQueuedUntilTheOuterEnds) {
    EventHandler added = Named("added");
    int depth = 0;
    GameEvent::AddEventListener(id, EventHandler::Of<>([&] {
                                    calls.push_back("outer " + std::to_string(depth));
                                    if (depth == 0) {
                                        ++depth;
                                        GameEvent::Send(id);
                                        --depth;
                                        // The nested Send has ended but the outer one is still
                                        // walking. Were the id taken for idle now, this add would
                                        // go straight into the list while the outer walk is using
                                        // it.
                                        GameEvent::AddEventListener(id, added);
                                    }
                                }));
    GameEvent::AddEventListener(id, Named("second"));
    GameEvent::Send(id);
    // Outer 0 sends again, giving outer 1 and second from the inner walk, then the outer walk
    // reaches second itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 0", "outer 1", "second", "second"}));
    calls.clear();
    ++depth; // no more nesting
    GameEvent::Send(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 1", "second", "added"}));
}

TEST_F(GameEventTest, TextNamesWorkLikeTheirIds) {
    Recorder recorder;
    const std::string name = "GameEventTest.text-" + std::to_string(id);
    EXPECT_TRUE(GameEvent::AddEventListener(name, EventHandler(&recorder, &Recorder::OnInt)));
    GameEvent::Send(BrineFramework::RuntimeId::ToRuntimeId(name), 3);
    GameEvent::Send(name, 4);
    GameEvent::RemoveEventListener(name, EventHandler(&recorder, &Recorder::OnInt));
    GameEvent::Send(name, 5);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"int 3", "int 4"}));
}

TEST_F(GameEventTest, AListenerWhoseTargetIsGoneIsSkipped) {
    eng::Delegate<void()> guarded = [&] { calls.push_back("guarded"); };
    bool alive = true;
    // The guard reads alive at each Send, so clearing the flag silences the listener without
    // removing it.
    guarded.SetGuard([&] { return alive; });
    GameEvent::AddEventListener(id, guarded);
    GameEvent::Send(id);
    alive = false;
    GameEvent::Send(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"guarded"}));
}

TEST_F(GameEventTest, TheStaticResetForgetsEveryListenerSoNoneOutlivesItsRun) {
    // Scenes are freed without their hooks between runs: a listener left behind would call into freed objects.
    Recorder recorder;
    GameEvent::AddEventListener(id, &recorder, &Recorder::OnPlain);
    GameEvent::AddEventListener(id, Named("callable"));
    // One listener is a method on a target and the other a bare callable; the reset has to forget
    // both kinds.
    eng::StaticResets::ResetAll();
    GameEvent::Send(id);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(GameEvent::AddEventListener(id, &recorder, &Recorder::OnPlain)) << "not refused as a duplicate";
    GameEvent::Send(id);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"plain"}));
}

TEST_F(GameEventTest, TheInterfaceRegistryHoldsOneObjectPerType) {
    struct Service {
        int value = 7;
    };
    Service service;
    EXPECT_EQ(GameEvent::Get<Service>(), nullptr);
    GameEvent::Mgr().RegWrapInterface<Service>(&service);
    EXPECT_EQ(GameEvent::Get<Service>()->value, 7);
    // A type is registered once; a repeat throws even when it names the same object.
    EXPECT_THROW(GameEvent::Mgr().RegWrapInterface<Service>(&service), BrineFramework::FrameworkError);
}
