/*
 * Tests a source that callback code completes by hand while coroutines await it. Copies of a
 * source share one outcome, so a test keeps one copy to complete and gives others to its awaiters.
 * Setting a result changes the source's state at once but only queues the awaiters, which resume
 * in a scheduler tick; that is why the checks come both before and after Tick.
 */
#include "engine/task/TaskCompletionSource.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "TaskFixture.h"

namespace {

using eng::TaskState;

class TaskCompletionSource : public eng::test::TaskFixture {};

// Takes the source by value, so the coroutine frame holds its own copy and keeps the shared state
// alive while it waits.
eng::Task<int> AwaitSource(eng::TaskCompletionSource<int> source) {
    co_return co_await source;
}

TEST_F(TaskCompletionSource, EveryAwaiterResumesOnTheTickAfterTheCallback) {
    eng::TaskCompletionSource<int> source;
    eng::Task<int> first = AwaitSource(source);
    eng::Task<int> second = AwaitSource(source);
    eng::Task<int> viaTask = source.Task();
    source.SetResult(42);
    EXPECT_EQ(source.State(), TaskState::Succeeded);
    EXPECT_FALSE(first.IsCompleted()) << "never resumed inside SetResult";
    Scheduler().Tick();
    EXPECT_EQ(first.Result(), 42);
    EXPECT_EQ(second.Result(), 42);
    EXPECT_EQ(viaTask.Result(), 42);
    // No tick follows, so the value must be there as soon as the call returns.
    eng::Task<int> late = AwaitSource(source);
    EXPECT_EQ(late.Result(), 42) << "a completed source is awaited without suspending";
}

TEST_F(TaskCompletionSource, FailureAndCancellationReachTheAwaiters) {
    struct Case {
        const char* name;
        std::function<void(eng::TaskCompletionSource<int>&)> complete;
        TaskState expected;
    };
    const std::vector<Case> cases = {
        {"exception", [](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("x"))); },
         TaskState::Failed},
        {"canceled", [](auto& s) { s.SetCanceled(); }, TaskState::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TaskCompletionSource<int> source;
        eng::Task<int> awaiting = AwaitSource(source);
        c.complete(source);
        EXPECT_EQ(source.State(), c.expected);
        Scheduler().Tick();
        // The exception read that follows marks the failure as observed, so dropping the task does
        // not log it.
        EXPECT_EQ(awaiting.State(), c.expected);
        (void)awaiting.Exception();
    }
}

TEST_F(TaskCompletionSource, CompletesOnceAndLogsALaterSet) {
    eng::LogCapture capture;
    eng::TaskCompletionSource<std::string> source;
    EXPECT_TRUE(source.TrySetResult("first"));
    EXPECT_FALSE(source.TrySetResult("second"));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_TRUE(capture.Lines().empty()) << "Try forms stay quiet";
    source.SetResult("third");
    // A null exception is reported as such even though the source is already complete, so each of
    // the two messages is counted once.
    source.SetException(nullptr);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "already completed"), 1);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "without an exception"), 1);
    eng::Task<std::string> task = source.Task();
    EXPECT_EQ(task.Result(), "first");
}

TEST_F(TaskCompletionSource, SetDuringATickResumesTheAwaiterLaterInThatTickNotInsideTheCall) {
    std::vector<std::string> log;
    eng::TaskCompletionSource<void> source;
    auto waiter = [](eng::TaskCompletionSource<void> source, std::vector<std::string>* log) -> eng::Task<void> {
        co_await source;
        log->push_back("awaiter resumed");
    };
    auto setter = [](eng::TaskCompletionSource<void> source, std::vector<std::string>* log) -> eng::Task<void> {
        co_await eng::NextFrame();
        source.SetResult();
        log->push_back("after SetResult");
    };
    // The waiter has to be suspended on the source before the setter completes it, or it would
    // pass straight through.
    eng::Task<void> a = waiter(source, &log);
    eng::Task<void> b = setter(source, &log);
    // The setter resumes first, sets the result and logs its own line. The waiter, queued by that
    // call, then runs before the same tick ends.
    Scheduler().Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"after SetResult", "awaiter resumed"}));
}

TEST_F(TaskCompletionSource, CallbackOutlivingEveryAwaiterIsHarmless) {
    std::function<void()> callback;
    {
        eng::TaskCompletionSource<int> source;
        std::optional<eng::Task<int>> awaiting = AwaitSource(source);
        // The captured copy keeps the shared state alive after the block. The lambda is mutable
        // because SetResult changes that copy.
        callback = [source]() mutable { source.SetResult(1); };
        // Frees the awaiting frame while it is still registered, so the later SetResult must find
        // no awaiter to resume.
        awaiting.reset();
    }
    callback();
    Frame();
    EXPECT_EQ(Scheduler().PendingCount(), 0);
}

} // namespace
