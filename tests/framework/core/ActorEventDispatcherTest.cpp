/*
 * Checks a dispatcher that keeps a list of listeners per integer event id and calls those whose
 * signature fits the arguments sent. Most of the tests change that list from inside a running
 * listener: an entry removed then is marked and skipped, and the marked entries are purged once
 * the outermost dispatch of that id ends, even if a listener throws. Listeners write their names
 * into the shared calls vector, which gives the order of the calls, while ListenerCount shows what
 * stayed in the list.
 */
#include "framework/core/ActorEventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using BrineFramework::ActorEventDispatcher;
using BrineFramework::EventHandler;

namespace {

class ActorEventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetConsole(false); }
    EventHandler Named(const std::string& name) {
        // The lambda is built anew on each call, so a test that removes or re-adds a listener
        // keeps the returned handler in a variable.
        return EventHandler::Of<>([this, name] { calls.push_back(name); });
    }
    ActorEventDispatcher dispatcher;
    std::vector<std::string> calls;
    int ownerA = 0;
    int ownerB = 0;
};

} // namespace

TEST_F(ActorEventDispatcherTest, SendCallsMatchingListenersAndLogsTheOthers) {
    int sum = 0;
    dispatcher.AddEventListener(1, EventHandler::Of<int>([&](int v) { sum += v; }));
    dispatcher.AddEventListener(1, Named("plain"));
    eng::LogCapture log;
    dispatcher.SendEvent(1, 4);
    EXPECT_EQ(sum, 4);
    // The plain listener takes no argument, so sending an int passes it over and logs one error,
    // while the fitting listener is still reached.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Invalid event data type: 1"), 1);
    dispatcher.SendEvent(2, 4); // no list: nothing
}

TEST_F(ActorEventDispatcherTest, RepeatedAddsAreRefusedOrRevived) {
    EventHandler handler = Named("h");
    eng::LogCapture log;
    dispatcher.AddEventListener(1, handler);
    dispatcher.AddEventListener(1, handler);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "AddEvent hashId repeated: 1"), 1);

    // Removed and added again within one dispatch: the mark is cleared and it stays.
    dispatcher.AddEventListener(1, EventHandler::Of<>([&] {
                                    dispatcher.RemoveEventListener(1, handler);
                                    dispatcher.AddEventListener(1, handler);
                                }));
    dispatcher.SendEvent(1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "AddEvent hashId deleted, repeat add: 1"), 1);
    // Two entries remain, the lambda and the revived handler: the second add cleared the mark
    // instead of appending a third.
    EXPECT_EQ(dispatcher.ListenerCount(1), 2);
}

TEST_F(ActorEventDispatcherTest, RemovalDuringADispatchSkipsTheEntryAndPurgesAfter) {
    EventHandler later = Named("later");
    dispatcher.AddEventListener(1, EventHandler::Of<>([&] {
                                    calls.push_back("first");
                                    dispatcher.RemoveEventListener(1, later);
                                }));
    dispatcher.AddEventListener(1, later);
    eng::LogCapture log;
    dispatcher.SendEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        lines.push_back(line.second);
    }
    // The mark is logged at the removal and the purge after the walk, so these two lines show that
    // the removal was put off.
    EXPECT_EQ(lines, (std::vector<std::string>{"delay delete eventId[1]", "remove delay delete eventId[1]"}));
    EXPECT_EQ(dispatcher.ListenerCount(1), 1);
}

TEST_F(ActorEventDispatcherTest, EntriesAddedDuringADispatchWaitForTheNext) {
    EventHandler added = Named("added");
    dispatcher.AddEventListener(1, EventHandler::Of<>([&] {
                                    calls.push_back("adder");
                                    for (int i = 0; i < 20; ++i) { // enough to move the list
                                        // If the growing list moved the entry that is running, the
                                        // captures used after this loop would be read through a
                                        // dead closure, so this also checks that the running
                                        // callable survives.
                                        dispatcher.AddEventListener(1, EventHandler::Of<int>([](int) {}));
                                    }
                                    dispatcher.AddEventListener(1, added);
                                }));
    dispatcher.SendEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
}

TEST_F(ActorEventDispatcherTest, RemovingByOwnerReachesOnlyThatOwner) {
    dispatcher.AddEventListener(1, Named("a1"), &ownerA);
    dispatcher.AddEventListener(1, Named("b1"), &ownerB);
    dispatcher.AddEventListener(2, Named("a2"), &ownerA);
    dispatcher.RemoveAllListenerByOwner(&ownerA);
    dispatcher.SendEvent(1);
    dispatcher.SendEvent(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1"}));

    // During a dispatch of the id the owner's entries are only marked.
    calls.clear();
    dispatcher.AddEventListener(3, EventHandler::Of<>([&] { dispatcher.RemoveAllListenerByOwner(&ownerB); }));
    dispatcher.AddEventListener(3, Named("b3"), &ownerB);
    dispatcher.SendEvent(3);
    // Id 1 is idle while id 3 dispatches, and b1 must be gone from it too. The one entry left
    // under id 3 is the remover, which was added without an owner.
    dispatcher.SendEvent(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dispatcher.ListenerCount(3), 1);
}

TEST_F(ActorEventDispatcherTest, ANestedSendDoesNotPurgeUnderTheOuterWalk) {
    EventHandler victim = Named("victim");
    bool nested = false;
    dispatcher.AddEventListener(1, EventHandler::Of<>([&] {
                                    calls.push_back("outer");
                                    if (!nested) {
                                        nested = true;
                                        dispatcher.RemoveEventListener(1, victim);
                                        dispatcher.SendEvent(1);
                                    }
                                }));
    dispatcher.AddEventListener(1, Named("middle"));
    dispatcher.AddEventListener(1, victim);
    dispatcher.SendEvent(1);
    // The first outer marks victim and sends again; the inner walk records outer and middle and
    // skips victim, then the outer walk goes on to its own middle. A purge at the end of the inner
    // walk would shorten the list that the outer walk is still going through.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "middle", "middle"}));
    EXPECT_EQ(dispatcher.ListenerCount(1), 2);
}

TEST_F(ActorEventDispatcherTest, AFailingListenerLeavesTheIdIdle) {
    EventHandler doomed = Named("doomed");
    dispatcher.AddEventListener(1, EventHandler::Of<>([&] {
                                    dispatcher.RemoveEventListener(1, doomed);
                                    throw std::runtime_error("failed");
                                }));
    dispatcher.AddEventListener(1, doomed);
    EXPECT_THROW(dispatcher.SendEvent(1), std::runtime_error);
    // The exception leaves after doomed was marked, so a count of 1 means the purge ran on the
    // failure path as well.
    EXPECT_EQ(dispatcher.ListenerCount(1), 1);
    EventHandler late = Named("late");
    dispatcher.AddEventListener(2, late);
    dispatcher.RemoveEventListener(2, late);
    EXPECT_EQ(dispatcher.ListenerCount(2), 0);
}

TEST_F(ActorEventDispatcherTest, ClearInsideADispatchEndsItSafely) {
    dispatcher.AddEventListener(1, EventHandler::Of<>([&] { dispatcher.Clear(); }));
    dispatcher.AddEventListener(1, Named("never"));
    // The listener empties the list it is being called from, so the walk must stop without
    // touching the next entry.
    dispatcher.SendEvent(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dispatcher.ListenerCount(1), 0);
    dispatcher.AddEventListener(1, Named("again"));
    dispatcher.SendEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}
