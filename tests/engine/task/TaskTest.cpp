/*
 * Describes the life of a task: it starts running when called, suspends, completes with a value,
 * an error or a cancellation, and hands that outcome to whoever awaits it. The tests also cover
 * who owns the coroutine frame, which is either the handle, whose destruction frees it, or the
 * scheduler after Forget. A failure that nobody reads is logged once. Most tests build small
 * coroutines, step frames and compare the state with the side effects left in locals.
 */
#include "engine/task/Task.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TaskFixture.h"

namespace {

using eng::TaskState;
using eng::test::FrameProbe;

// Hides eng::Task inside the tests, which is why the coroutine types carry the eng:: prefix.
class Task : public eng::test::TaskFixture {};

eng::Task<int> ValueAfter(int frames, int value) {
    co_await eng::DelayFrames(frames);
    co_return value;
}

// Waits one frame before throwing, so the failure happens in a tick and the caller gets a task
// that is still running.
eng::Task<void> Throwing(std::exception_ptr error) {
    co_await eng::NextFrame();
    std::rethrow_exception(error);
}

TEST_F(Task, RunsEagerlyUpToItsFirstSuspension) {
    std::vector<std::string> log;
    // State is passed as a pointer parameter, which is copied into the coroutine frame; a capture
    // would stay in the closure instead.
    auto body = [](std::vector<std::string>* log) -> eng::Task<void> {
        log->push_back("before");
        co_await eng::NextFrame();
        log->push_back("after");
    };
    eng::Task<void> task = body(&log);
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_EQ(task.State(), TaskState::Running);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(Task, AwaiterContinuesAtOnceOrInTheTickTheChildCompletes) {
    auto instant = []() -> eng::Task<int> { co_return 7; };
    // Takes the child by value, so the parent's frame owns it for as long as the parent lives.
    auto parent = [](eng::Task<int> child, int* seen) -> eng::Task<void> {
        *seen = co_await std::move(child);
    };
    int seen = 0;
    eng::Task<void> sync = parent(instant(), &seen);
    EXPECT_EQ(sync.State(), TaskState::Succeeded) << "a completed child is awaited without suspending";
    EXPECT_EQ(seen, 7);

    // The child needs two ticks. The parent is queued when the child completes and finishes in
    // that second tick without needing a third.
    eng::Task<void> async = parent(ValueAfter(2, 9), &seen);
    Frame();
    EXPECT_FALSE(async.IsCompleted());
    Frame();
    EXPECT_EQ(async.State(), TaskState::Succeeded) << "the parent resumes in the Tick its child completed";
    EXPECT_EQ(seen, 9);
}

TEST_F(Task, BodyOutcomeSetsTheStateAndReachesTheAwaiter) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        TaskState expected;
    };
    // A null error lets the child return normally, so one body serves all three outcomes.
    const std::vector<Case> cases = {
        {"returns", nullptr, TaskState::Succeeded},
        {"throws", std::make_exception_ptr(std::runtime_error("boom")), TaskState::Failed},
        {"cancelled", std::make_exception_ptr(eng::OperationCanceled()), TaskState::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = [](std::exception_ptr error) -> eng::Task<void> {
            co_await eng::NextFrame();
            if (error) {
                std::rethrow_exception(error);
            }
        };
        auto parent = [](eng::Task<void> inner) -> eng::Task<void> { co_await std::move(inner); };
        eng::Task<void> direct = child(c.error);
        // Needs a child of its own, because the parent takes over the task it awaits and direct
        // must stay readable.
        eng::Task<void> awaiting = parent(child(c.error));
        Frame();
        EXPECT_EQ(direct.State(), c.expected);
        EXPECT_EQ(awaiting.State(), c.expected) << "an uncaught error ends the awaiter the same way";
        // A cancelled task carries an exception too, so null is expected only in the case that
        // returns.
        EXPECT_EQ(direct.Exception() == nullptr, c.error == nullptr);
        (void)awaiting.Exception();
    }
}

TEST_F(Task, AwaiterCatchesTheChildsError) {
    auto parent = [](std::string* message) -> eng::Task<int> {
        try {
            // The temporary task lives in the parent's frame until this expression ends. Its error
            // is rethrown here, and since it is caught the parent still succeeds with 1.
            co_await Throwing(std::make_exception_ptr(std::runtime_error("load failed")));
        } catch (const std::runtime_error& e) {
            *message = e.what();
        }
        co_return 1;
    };
    std::string message;
    eng::Task<int> task = parent(&message);
    Frame();
    EXPECT_EQ(message, "load failed");
    EXPECT_EQ(task.Result(), 1);
}

TEST_F(Task, ResultsMoveOutOfATemporaryAndCopyOutOfAHeldTask) {
    // A unique_ptr cannot be copied, so awaiting this temporary compiles only if the result is
    // moved out.
    auto make = []() -> eng::Task<std::unique_ptr<int>> {
        co_await eng::NextFrame();
        co_return std::make_unique<int>(5);
    };
    auto moveOut = [&make](int* out) -> eng::Task<void> {
        std::unique_ptr<int> p = co_await make();
        *out = *p;
    };
    // Awaiting a held task leaves its result in place. The first await suspends, the second finds
    // the task completed and goes on at once, giving 4 + 4 = 8 after one frame.
    auto readTwice = [](eng::Task<int>& held, int* sum) -> eng::Task<void> {
        *sum += co_await held;
        *sum += co_await held;
    };
    int moved = 0;
    int sum = 0;
    eng::Task<int> held = ValueAfter(1, 4);
    eng::Task<void> a = moveOut(&moved);
    eng::Task<void> b = readTwice(held, &sum);
    Frame();
    EXPECT_EQ(moved, 5);
    EXPECT_EQ(sum, 8);
    EXPECT_EQ(held.Result(), 4);
}

TEST_F(Task, DestroyingAPendingTaskFreesItsFrameWithoutResumingIt) {
    bool freed = false;
    bool resumed = false;
    bool caught = false;
    auto body = [](bool* freed, bool* resumed, bool* caught) -> eng::Task<void> {
        FrameProbe probe(freed);
        try {
            co_await eng::Delay(1.0f);
            *resumed = true;
        } catch (...) {
            *caught = true;
        }
    };
    std::optional<eng::Task<void>> task = body(&freed, &resumed, &caught);
    EXPECT_EQ(Scheduler().PendingCount(), 1);
    // Destroys the suspended frame: locals such as the probe are destructed, but neither the code
    // after the await nor the catch block runs.
    task.reset();
    EXPECT_TRUE(freed);
    EXPECT_EQ(Scheduler().PendingCount(), 0);
    // Steps 2 s, past the 1 s delay, to show that no resumption was left in the queue.
    Frames(20);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(caught);
}

TEST_F(Task, AwaiterOfADestroyedTaskEndsCancelledOnTheNextTick) {
    std::optional<eng::Task<int>> child = ValueAfter(5, 1);
    // Takes the child by reference and so does not own it, which lets the test destroy the child
    // while the parent waits on it.
    auto parent = [](eng::Task<int>& inner) -> eng::Task<int> { co_return co_await inner; };
    eng::Task<int> awaiting = parent(*child);
    // The parent is not resumed inside this destructor. It is still Running on the next line and
    // sees the cancellation in the following tick.
    child.reset();
    EXPECT_EQ(awaiting.State(), TaskState::Running);
    Frame();
    EXPECT_EQ(awaiting.State(), TaskState::Cancelled);
}

TEST_F(Task, ForgottenTaskKeepsRunningUntilDoneThenItsFrameIsFreed) {
    bool freed = false;
    int steps = 0;
    auto body = [](bool* freed, int* steps) -> eng::Task<void> {
        FrameProbe probe(freed);
        for (int i = 0; i < 3; ++i) {
            co_await eng::Delay(0.5f);
            ++*steps;
        }
    };
    {
        eng::Task<void> task = body(&freed, &steps);
        // Ownership passes to the scheduler and the handle becomes empty, so leaving the block
        // destroys nothing.
        task.Forget();
        EXPECT_FALSE(task.IsValid());
    }
    EXPECT_EQ(Scheduler().OwnedCount(), 1);
    // Ten frames of 0.25 s give 2.5 s. The three waits of 0.5 s need 1.5 s, so the body ends on
    // frame 6 and its frame is freed then.
    Frames(10, 0.25f);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(freed);
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
}

TEST_F(Task, ForgottenTaskThatThrowsIsLoggedOnceAndTheLoopGoesOn) {
    eng::LogCapture capture;
    int ticks = 0;
    auto counter = [](int* ticks) -> eng::Task<void> {
        for (;;) {
            co_await eng::NextFrame();
            ++*ticks;
        }
    };
    // Started before the failing task and run alongside it; reaching 5 shows that the exception
    // did not cut a tick short.
    eng::Task<void> other = counter(&ticks);
    Throwing(std::make_exception_ptr(std::runtime_error("boom"))).Forget();
    Frames(5);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "unobserved task exception: boom"), 1);
    EXPECT_EQ(ticks, 5);
    // The counter is held by this test and was never handed to the scheduler, so only the
    // forgotten task could have been counted.
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
}

TEST_F(Task, OnlyFailuresNobodyLookedAtAreLogged) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        // Reads the exception before the task is dropped, which counts as having looked at the
        // failure.
        bool observe;
        bool forget;
        int logged;
    };
    const auto boom = std::make_exception_ptr(std::runtime_error("boom"));
    const auto canceled = std::make_exception_ptr(eng::OperationCanceled());
    const std::vector<Case> cases = {
        {"forgotten, cancelled", canceled, false, true, 0},
        {"dropped, failed", boom, false, false, 1},
        {"dropped, failed, error read", boom, true, false, 0},
        {"dropped, cancelled", canceled, false, false, 0},
        {"forgotten after it failed", boom, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case so that the count starts from zero.
        eng::LogCapture capture;
        {
            eng::Task<void> task = Throwing(c.error);
            // True only for the case forgotten after it failed: the extra frame lets the task fail
            // while the handle still holds it. The cancelled case is forgotten while still
            // waiting.
            if (c.forget && c.logged == 1) {
                Frame();
            }
            if (c.forget) {
                task.Forget();
            }
            Frame();
            if (c.observe) {
                EXPECT_TRUE(task.Exception() != nullptr);
            }
        }
        // The task has left its block by now, because an unread failure is reported when the task
        // is dropped and not when it fails.
        Frames(2);
        EXPECT_EQ(capture.Count("unobserved task exception"), c.logged);
    }
}

TEST_F(Task, ForgettingAnEmptyTaskDoesNothing) {
    // A default task has no coroutine behind it. Forget hands nothing to the scheduler, and the
    // state reads as Cancelled.
    eng::Task<void> empty;
    empty.Forget();
    EXPECT_EQ(empty.State(), TaskState::Cancelled);
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
}

TEST(TaskDeathTest, AwaitingAnEmptyTaskIsAProgrammerError) {
    // In this style the child process runs the test binary afresh up to the death statement,
    // rather than carrying on straight from a fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto parent = [](eng::Task<int>& inner) -> eng::Task<void> { (void)co_await inner; };
    // The statement runs in the child process, which has to die with this text in its error
    // output; the parent process goes on.
    EXPECT_DEATH(
        {
            eng::Task<int> empty;
            eng::Task<void> task = parent(empty);
        },
        "awaiting an empty task");
}

} // namespace
