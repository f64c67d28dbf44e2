/*
 * Runs coroutines of known length side by side and checks when the combined task ends and with
 * which state, result or error. ValueAfter and EndAfter finish on a chosen frame, and the tests
 * step to just before and then onto the expected end. WhenAll takes its tasks over, while WhenAny
 * works on the caller's vector, so losers and errors can still be read from it afterwards.
 */
#include "engine/task/WhenAll.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "TaskFixture.h"

namespace {

using eng::TaskState;

class WhenAll : public eng::test::TaskFixture {};
class WhenAny : public eng::test::TaskFixture {};

eng::Task<int> ValueAfter(int frames, int value) {
    co_await eng::DelayFrames(frames);
    co_return value;
}

// A null error means a normal end. Otherwise it is rethrown after the delay, so OperationCanceled
// leaves the task Cancelled and another exception leaves it Failed.
eng::Task<void> EndAfter(int frames, std::exception_ptr error) {
    co_await eng::DelayFrames(frames);
    if (error) {
        std::rethrow_exception(error);
    }
}

TEST_F(WhenAll, WaitsForEveryTaskAndKeepsTheirOrder) {
    std::vector<eng::Task<int>> tasks;
    tasks.push_back(ValueAfter(3, 1));
    tasks.push_back(ValueAfter(1, 2));
    // Ends without suspending, so an already completed task is mixed with ones that end on frames
    // 3 and 1.
    tasks.push_back([]() -> eng::Task<int> { co_return 3; }());
    eng::Task<std::vector<int>> all = eng::WhenAll(std::move(tasks));
    Frames(2);
    EXPECT_FALSE(all.IsCompleted());
    Frame();
    ASSERT_EQ(all.State(), TaskState::Succeeded);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(WhenAll, EndsWithTheFirstFailureOrElseCancelledAfterAllEnded) {
    eng::LogCapture capture;
    const auto late = std::make_exception_ptr(std::runtime_error("late"));
    const auto early = std::make_exception_ptr(std::runtime_error("early"));
    const auto canceled = std::make_exception_ptr(eng::OperationCanceled());
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::exception_ptr>> ends;
        TaskState expected;
        std::string what;
    };
    // In the first case "early" is thrown on frame 2 and "late" on frame 3, yet "late" wins
    // because it stands earlier in the vector. The cancellation before both loses because a
    // failure outranks it.
    const std::vector<Case> cases = {
        {"failure in argument order", {{1, canceled}, {3, late}, {2, early}}, TaskState::Failed, "late"},
        {"cancelled without failures", {{1, nullptr}, {3, canceled}}, TaskState::Cancelled, "operation canceled"},
        {"all succeed", {{3, nullptr}, {2, nullptr}}, TaskState::Succeeded, "no exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::Task<void>> tasks;
        for (const auto& [frames, error] : c.ends) {
            tasks.push_back(EndAfter(frames, error));
        }
        eng::Task<void> all = eng::WhenAll(std::move(tasks));
        // The longest delay in each case is 3 frames, so the combined task is still open after two
        // and closes on the third.
        Frames(2);
        EXPECT_FALSE(all.IsCompleted()) << "waits for the slowest task";
        Frame();
        EXPECT_EQ(all.State(), c.expected);
        EXPECT_EQ(std::string(eng::detail::DescribeError(all.Exception())), c.what);
    }
    EXPECT_EQ(capture.Count("unobserved"), 0) << "every task's error counts as observed";
}

TEST_F(WhenAll, TakesTasksOfDifferentResultTypes) {
    auto text = []() -> eng::Task<std::string> {
        co_await eng::NextFrame();
        co_return "x";
    };
    eng::Task<void> all = eng::WhenAll(ValueAfter(2, 1), text(), EndAfter(1, nullptr));
    Frame();
    EXPECT_FALSE(all.IsCompleted());
    Frame();
    EXPECT_EQ(all.State(), TaskState::Succeeded);
}

TEST_F(WhenAny, GivesTheFirstToCompleteAndLeavesTheOthersRunning) {
    std::vector<eng::Task<int>> tasks;
    tasks.push_back(ValueAfter(3, 10));
    tasks.push_back(ValueAfter(1, 20));
    eng::Task<int> any = eng::WhenAny(tasks);
    Frame();
    ASSERT_EQ(any.State(), TaskState::Succeeded);
    // The result is the index of the winner, not its value; the value 20 is read from the task
    // itself.
    EXPECT_EQ(any.Result(), 1);
    EXPECT_EQ(tasks[1].Result(), 20);
    auto awaitLoser = [](eng::Task<int>& loser) -> eng::Task<int> { co_return co_await loser; };
    // The loser has been counting since it was created, so one of its 3 frames is already spent
    // and two more finish it.
    eng::Task<int> rest = awaitLoser(tasks[0]);
    Frames(2);
    EXPECT_EQ(rest.Result(), 10);
}

TEST_F(WhenAny, AnswersAtOnceForACompletedTaskAndFailsForNone) {
    std::vector<eng::Task<int>> tasks;
    tasks.push_back(ValueAfter(5, 1));
    tasks.push_back([]() -> eng::Task<int> { co_return 2; }());
    EXPECT_EQ(eng::WhenAny(tasks).Result(), 1);
    std::vector<eng::Task<int>> none;
    eng::Task<int> empty = eng::WhenAny(none);
    EXPECT_EQ(empty.State(), TaskState::Failed);
    EXPECT_EQ(std::string(eng::detail::DescribeError(empty.Exception())), "WhenAny over no tasks");
}

TEST_F(WhenAny, AFailedTaskWinsWithoutItsErrorBeingTaken) {
    eng::LogCapture capture;
    std::vector<eng::Task<void>> tasks;
    tasks.push_back(EndAfter(1, std::make_exception_ptr(std::runtime_error("lost"))));
    tasks.push_back(EndAfter(4, nullptr));
    eng::Task<int> any = eng::WhenAny(tasks);
    Frame();
    EXPECT_EQ(any.Result(), 0);
    EXPECT_EQ(tasks[0].State(), TaskState::Failed);
    // Destroying the failed task with its exception unread is what logs it; asking for its state
    // did not count as observing.
    tasks.clear();
    EXPECT_EQ(capture.Count("unobserved task exception: lost"), 1) << "left for the caller to observe";
}

} // namespace
