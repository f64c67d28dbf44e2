// Subscription lists of the native bridge's static events.
#include "engine/native/AtomicEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the order in which handlers ran; the tests compare it whole.
std::vector<std::string> s_trace;
void A() { s_trace.push_back("a"); }
void B() { s_trace.push_back("b"); }

// One static event serves all the tests, and the handlers below reach it by name to change the
// list from inside a dispatch. SetUp must therefore empty it along with the trace.
eng::native::AtomicEvent<> s_event;
void AddsB() {
    s_trace.push_back("adder");
    s_event.Add(&B);
}
void RemovesB() {
    s_trace.push_back("remover");
    s_event.Remove(&B);
}

class AtomicEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_trace.clear();
        s_event.Clear();
    }
};

} // namespace

TEST_F(AtomicEventTest, DuplicatesRunOncePerSubscriptionAndRemovalTakesTheLastEqualOne) {
    s_event.Add(&A);
    s_event.Add(&B);
    s_event.Add(&A);
    EXPECT_EQ(s_event.CountOf(&A), 2u);
    EXPECT_TRUE(s_event.Invoke());
    EXPECT_EQ(s_trace, (std::vector<std::string>{"a", "b", "a"}));
    s_trace.clear();
    // Takes the second A, so "a", "b" remains; removing the first would leave "b", "a".
    s_event.Remove(&A);
    (void)s_event.Invoke();
    EXPECT_EQ(s_trace, (std::vector<std::string>{"a", "b"}));
    s_event.Remove(&B);
    s_event.Remove(&B); // not in the list: unchanged
    EXPECT_EQ(s_event.Count(), 1u);
}

// Invoke works on the list as it stood when the call began. An added handler first runs at the
// next dispatch, and a removed one still gets its turn in the current one.
TEST_F(AtomicEventTest, ChangesMadeDuringADispatchCountFromTheNextOne) {
    s_event.Add(&AddsB);
    (void)s_event.Invoke();
    EXPECT_EQ(s_trace, (std::vector<std::string>{"adder"}));
    s_trace.clear();
    // Drops both AddsB and the B it has just added.
    s_event.Clear();
    // Stands ahead of B, so the removal happens before B's turn comes.
    s_event.Add(&RemovesB);
    s_event.Add(&B);
    (void)s_event.Invoke();
    EXPECT_EQ(s_trace, (std::vector<std::string>{"remover", "b"}));
    s_trace.clear();
    (void)s_event.Invoke();
    EXPECT_EQ(s_trace, (std::vector<std::string>{"remover"}));
}

TEST_F(AtomicEventTest, AnEventWithoutSubscriptionsIsNotRaised) {
    EXPECT_FALSE(s_event.Invoke());
    // An empty delegate is not stored, so there is nothing to call later.
    s_event.Add(eng::Delegate<void()>());
    EXPECT_TRUE(s_event.Empty());
}

// Both lambdas do the same thing, yet removing the other one leaves the list unchanged. Code that
// wants to unsubscribe a lambda has to keep the delegate it added.
TEST_F(AtomicEventTest, LambdasAreEqualOnlyToTheirOwnCopies) {
    int calls = 0;
    eng::Delegate<void()> one = [&calls] { ++calls; };
    eng::Delegate<void()> other = [&calls] { ++calls; };
    s_event.Add(one);
    s_event.Remove(other);
    EXPECT_EQ(s_event.Count(), 1u);
    s_event.Remove(one);
    EXPECT_TRUE(s_event.Empty());
}
