/*
 * Waits on a predicate inside a coroutine and checks how the wait ends when the predicate holds,
 * throws or is missing, when a token is cancelled, and when the task is destroyed from within.
 * Tasks are made through Until and moved on by the fixture's frames; nothing is asked before the
 * first frame.
 */
#include "engine/task/WaitUntil.h"

#include <stdexcept>

#include "TaskFixture.h"

namespace {

using eng::TaskState;

class WaitUntil : public eng::test::TaskFixture {};

// Taken by value so that the predicate lives in the coroutine frame across suspensions; a
// reference to the caller's temporary would dangle.
eng::Task<void> Until(std::function<bool()> predicate, eng::CancellationToken token = {}) {
    co_await eng::WaitUntil(std::move(predicate), token);
}

TEST_F(WaitUntil, AsksAtEachTickFromTheNextOneAndEndsInTheTickItHolds) {
    int asked = 0;
    bool ready = false;
    eng::Task<void> task = Until([&] {
        ++asked;
        return ready;
    });
    EXPECT_EQ(asked, 0);
    Frames(3);
    EXPECT_EQ(asked, 3);
    ready = true;
    Frame();
    EXPECT_EQ(task.State(), TaskState::Succeeded);
    // Frames 1 to 3 asked and got false, frame 4 got true; two extra frames must leave the count
    // at 4.
    Frames(2);
    EXPECT_EQ(asked, 4);
}

TEST_F(WaitUntil, APredicateThatThrowsOrIsMissingFailsTheTask) {
    eng::LogCapture capture;
    Until([]() -> bool { throw std::runtime_error("bad state"); }).Forget();
    eng::Task<void> missing = Until({});
    Frames(3);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "unobserved task exception: bad state"), 1);
    EXPECT_EQ(missing.State(), TaskState::Failed);
    EXPECT_EQ(std::string(eng::detail::DescribeError(missing.Exception())), "WaitUntil without a predicate");
}

TEST_F(WaitUntil, CancelEndsTheWait) {
    eng::CancellationTokenSource source;
    eng::Task<void> task = Until([] { return false; }, source.Token());
    Frame();
    source.Cancel();
    Frame();
    EXPECT_EQ(task.State(), TaskState::Cancelled);
    EXPECT_EQ(Scheduler().PendingCount(), 0);
}

TEST_F(WaitUntil, PredicateThatStopsItsOwnTaskDoesNotFreeItWhileAsked) {
    std::optional<eng::Task<void>> task;
    bool asked = false;
    task = Until([&] {
        asked = true;
        task.reset(); // frees the frame that holds this predicate
        return true;
    });
    Frame();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(task.has_value());
    EXPECT_EQ(Scheduler().PendingCount(), 0);
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
}

} // namespace
