/*
 * Pins down when the scheduler resumes, orders and frees tasks. Coroutines run until they wait,
 * and a call to Tick then takes queued completions first, due waits next and finally the awaiters
 * that those waits woke. Further tests cover waits begun during a tick, Reset, tasks bound to an
 * owner check, and a Tick called from inside a task. OwnedCount and PendingCount separate the
 * tasks the scheduler holds from the waits it has to check.
 */
#include "engine/task/TaskScheduler.h"

#include <functional>
#include <string>
#include <vector>

#include "TaskFixture.h"

namespace {

using eng::Task;
using eng::test::FrameProbe;

// Hides eng::TaskScheduler inside the tests, so they go through Scheduler() or the full name.
class TaskScheduler : public eng::test::TaskFixture {};

// The wait function is a by-value parameter and lives in this frame. That keeps the captures of
// its lambda alive while the coroutine it created is suspended.
Task<void> AwaitThenMark(std::function<Task<void>()> wait, bool* resumed) {
    co_await wait();
    *resumed = true;
}

TEST_F(TaskScheduler, EveryWaitResumesOnlyFromTick) {
    eng::TaskCompletionSource<void> source;
    struct Case {
        const char* name;
        std::function<Task<void>()> wait;
        std::function<void()> complete;
    };
    // Waits that a tick ends by itself have an empty complete step; just the source needs its
    // result set from outside.
    const std::vector<Case> cases = {
        {"NextFrame", []() -> Task<void> { co_await eng::NextFrame(); }, [] {}},
        {"Delay 0", []() -> Task<void> { co_await eng::Delay(0.0f); }, [] {}},
        {"DelayFrames 1", []() -> Task<void> { co_await eng::DelayFrames(1); }, [] {}},
        {"WaitUntil true", []() -> Task<void> { co_await eng::WaitUntil([] { return true; }); }, [] {}},
        {"completion source", [source]() -> Task<void> { co_await source; }, [&source] { source.SetResult(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool resumed = false;
        Task<void> task = AwaitThenMark(c.wait, &resumed);
        c.complete();
        // Holds even for the waits whose condition is already met, such as a zero delay or a
        // predicate that is true.
        EXPECT_FALSE(resumed);
        Scheduler().Tick();
        EXPECT_TRUE(resumed);
        EXPECT_EQ(task.State(), eng::TaskState::Succeeded);
    }
}

// The log is only referred to and must outlive the task, while name and wait are kept in the frame
// because callers pass temporaries.
Task<void> Record(std::vector<std::string>& log, std::string name, std::function<Task<void>()> wait) {
    co_await wait();
    log.push_back(name);
}

TEST_F(TaskScheduler, TickResumesQueuedCompletionsThenDueWaitsThenTheAwaitersTheyWake) {
    std::vector<std::string> log;
    eng::TaskCompletionSource<void> early;
    eng::TaskCompletionSource<void> woken;
    Task<void> a = Record(log, "delay a", []() -> Task<void> { co_await eng::Delay(0.0f); });
    Task<void> b = Record(log, "awaits source set by c", [woken]() -> Task<void> { co_await woken; });
    Task<void> c = Record(log, "delay c, sets source", [woken]() mutable -> Task<void> {
        co_await eng::Delay(0.0f);
        woken.SetResult();
    });
    // Started last but logged first: its source is completed before the tick, so its resumption is
    // already queued when the tick begins.
    Task<void> d = Record(log, "source set before the tick", [early]() -> Task<void> { co_await early; });
    early.SetResult();
    // The queued source comes first, then delays a and c in starting order. Task c sets the source
    // that b awaits, so b follows at the end of the same tick.
    Scheduler().Tick();
    const std::vector<std::string> expected = {"source set before the tick", "delay a", "delay c, sets source",
                                               "awaits source set by c"};
    EXPECT_EQ(log, expected);
}

TEST_F(TaskScheduler, WaitBegunDuringATickIsCheckedFromTheNextTick) {
    int loops = 0;
    auto loop = [](int* count) -> Task<void> {
        for (;;) {
            // A zero delay is due at once. If a wait begun during a tick were checked in that
            // tick, this loop would keep the tick from ending.
            co_await eng::Delay(0.0f, eng::TimeKind::Unscaled);
            ++*count;
        }
    };
    Task<void> task = loop(&loops);
    Scheduler().Tick();
    EXPECT_EQ(loops, 1);
    Scheduler().Tick();
    Scheduler().Tick();
    EXPECT_EQ(loops, 3);
    // The fourth wait, begun during the third tick, is still outstanding.
    EXPECT_EQ(Scheduler().PendingCount(), 1);
}

TEST_F(TaskScheduler, ResetFreesEveryPendingFrameWithoutResumingIt) {
    bool delayFreed = false;
    bool sourceFreed = false;
    bool predicateFreed = false;
    bool resumed = false;
    eng::TaskCompletionSource<int> never;
    auto onDelay = [](bool* freed, bool* resumed) -> Task<void> {
        FrameProbe probe(freed);
        co_await eng::Delay(1.0f);
        *resumed = true;
    };
    auto onSource = [](bool* freed, eng::TaskCompletionSource<int> source, bool* resumed) -> Task<void> {
        FrameProbe probe(freed);
        co_await source;
        *resumed = true;
    };
    auto onPredicate = [](bool* freed, bool* resumed) -> Task<void> {
        FrameProbe probe(freed);
        co_await eng::WaitUntil([] { return false; });
        *resumed = true;
    };
    onDelay(&delayFreed, &resumed).Forget();
    onSource(&sourceFreed, never, &resumed).Forget();
    onPredicate(&predicateFreed, &resumed).Forget();
    EXPECT_EQ(Scheduler().OwnedCount(), 3);
    // The delay and the predicate have to be checked by ticks. The task awaiting the source is
    // owned but not counted here, since SetResult is what wakes it.
    EXPECT_EQ(Scheduler().PendingCount(), 2);

    Scheduler().Reset();
    EXPECT_TRUE(delayFreed);
    EXPECT_TRUE(sourceFreed);
    EXPECT_TRUE(predicateFreed);
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
    EXPECT_EQ(Scheduler().PendingCount(), 0);
    // Completing the source after its awaiter was freed must not touch the destroyed frame.
    never.SetResult(1);
    Frames(20);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskScheduler, OwnerBoundTaskIsFreedAtTheFirstTickItsOwnerIsGone) {
    bool ownerAlive = true;
    bool freed = false;
    int steps = 0;
    auto routine = [](bool* freed, int* steps) -> Task<void> {
        FrameProbe probe(freed);
        for (;;) {
            co_await eng::NextFrame();
            ++*steps;
        }
    };
    // The check is a function that the scheduler asks, so the task does not have to know its
    // owner.
    Scheduler().Start([&ownerAlive] { return ownerAlive; }, routine(&freed, &steps));
    Frames(2);
    EXPECT_EQ(steps, 2);
    ownerAlive = false;
    EXPECT_FALSE(freed);
    // The owner is checked before the task is resumed, so the frame is freed and steps stays at 2.
    Frame();
    EXPECT_TRUE(freed);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
}

TEST_F(TaskScheduler, OwnerCheckThatThrowsFreesTheTaskAndIsLogged) {
    eng::LogCapture capture;
    bool freed = false;
    auto routine = [](bool* freed) -> Task<void> {
        FrameProbe probe(freed);
        co_await eng::Delay(10.0f);
    };
    // The return type is spelled out because a body that only throws would be deduced as void. A
    // throwing check counts as an owner that is gone.
    Scheduler().Start([]() -> bool { throw std::runtime_error("owner gone"); }, routine(&freed));
    // Moves the clock by 0.1 s, far short of the 10 s delay, so the freed frame can only come from
    // the failed check.
    Frame();
    EXPECT_TRUE(freed);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "task owner check failed: owner gone"), 1);
}

TEST_F(TaskScheduler, TickFromInsideATaskIsRefused) {
    eng::LogCapture capture;
    int resumes = 0;
    auto nested = [](int* resumes) -> Task<void> {
        for (;;) {
            co_await eng::NextFrame();
            ++*resumes;
            // Called while the outer Tick is still resuming this task. It logs an error and
            // returns without resuming anything or raising the tick count.
            eng::TaskScheduler::Main().Tick();
        }
    };
    Task<void> task = nested(&resumes);
    Frame();
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(capture.Contains("TaskScheduler::Tick called"));
    EXPECT_EQ(Scheduler().TickCount(), 1);
}

} // namespace
