/*
 * Tests a group that owns running tasks and ends them together when it is stopped or destroyed.
 * Tasks are started into the group, frames are stepped, and FrameProbe flags or a log show whether
 * a coroutine frame was freed, resumed or left alone. The last tests cover the delicate case in
 * which a task inside the group destroys that group while running, so its own frame has to last
 * until it suspends.
 */
#include "engine/task/TaskGroup.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TaskFixture.h"

namespace {

using eng::TaskState;
using eng::test::FrameProbe;

class TaskGroup : public eng::test::TaskFixture {};

eng::Task<void> Pending(bool* freed, bool* resumed, bool* caught) {
    // Built before the first suspension, so its destructor runs whether the coroutine finishes or
    // its frame is destroyed while waiting.
    FrameProbe probe(freed);
    try {
        co_await eng::Delay(1.0f);
        *resumed = true;
    } catch (...) {
        *caught = true;
    }
}

TEST_F(TaskGroup, StopAndDestructionFreePendingTasksWithoutResumingThem) {
    for (const bool byDestruction : {false, true}) {
        SCOPED_TRACE(byDestruction ? "destroyed" : "stopped");
        bool freed = false;
        bool resumed = false;
        bool caught = false;
        // Held in an optional so that one pass can destroy the group at a chosen moment while the
        // other only stops it.
        std::optional<eng::TaskGroup> group(std::in_place);
        group->Start(Pending(&freed, &resumed, &caught));
        EXPECT_EQ(group->Count(), 1);
        if (byDestruction) {
            group.reset();
        } else {
            group->Stop();
            EXPECT_EQ(group->Count(), 0);
        }
        EXPECT_TRUE(freed);
        // Twenty frames of 0.1 s make 2 s, well past the 1 s delay, so a wait left behind would
        // have fired by now.
        Frames(20);
        EXPECT_FALSE(resumed);
        EXPECT_FALSE(caught) << "no catch block runs in a freed frame";
        EXPECT_EQ(Scheduler().PendingCount(), 0);
    }
}

TEST_F(TaskGroup, StopCancelsWaitsOutsideTheGroupThatUseItsToken) {
    eng::TaskGroup group;
    auto outside = [](eng::CancellationToken token) -> eng::Task<void> { co_await eng::Delay(5.0f, {}, token); };
    // The test holds this task itself; the group can reach it only through the token.
    eng::Task<void> task = outside(group.Token());
    group.Stop();
    Frame();
    EXPECT_EQ(task.State(), TaskState::Cancelled);
    EXPECT_FALSE(group.Token().IsCancellationRequested()) << "the group goes on with a fresh token";
}

TEST_F(TaskGroup, FinishedTasksLeaveTheGroupAndTheirErrorsAreLogged) {
    eng::LogCapture capture;
    eng::TaskGroup group;
    auto fails = []() -> eng::Task<int> {
        co_await eng::NextFrame();
        throw std::runtime_error("view step failed");
    };
    group.Start(fails());
    // The closure is a temporary that dies with this statement while its coroutine goes on, which
    // works only because it captures nothing.
    group.Start([]() -> eng::Task<void> { co_await eng::DelayFrames(2); }());
    group.Start([]() -> eng::Task<void> { co_return; }());
    // The third task finished inside its own call, so it is not counted.
    EXPECT_EQ(group.Count(), 2);
    Frame();
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "unobserved task exception: view step failed"), 1);
    Frame();
    EXPECT_EQ(group.Count(), 0);
}

/// A view whose own task closes it: the group dies while one of its tasks runs.
struct View {
    std::optional<eng::TaskGroup> tasks{std::in_place};
    std::vector<std::string> log;
    void Close() { tasks.reset(); }
};

TEST_F(TaskGroup, TaskThatDestroysItsOwnGroupIsFreedOnceItSuspends) {
    View view;
    bool closerFreed = false;
    bool siblingFreed = false;
    auto closer = [](View* view, bool* freed) -> eng::Task<void> {
        FrameProbe probe(freed);
        co_await eng::Delay(0.5f);
        view->log.push_back("closing");
        // Destroys the group that owns the running coroutine. Its frame must not be freed here,
        // because the next lines still use its parameters and probe; it goes at the await that
        // follows.
        view->Close();
        view->log.push_back("still running after close");
        co_await eng::NextFrame();
        view->log.push_back("resumed after close");
    };
    auto sibling = [](View* view, bool* freed) -> eng::Task<void> {
        FrameProbe probe(freed);
        co_await eng::Delay(0.5f);
        view->log.push_back("sibling resumed");
    };
    // Closer starts first and so resumes first in the shared tick. Sibling is due in that same
    // tick but is freed before its turn, and its line never reaches the log.
    view.tasks->Start(closer(&view, &closerFreed));
    view.tasks->Start(sibling(&view, &siblingFreed));
    Frame(0.5f);
    EXPECT_TRUE(closerFreed);
    EXPECT_TRUE(siblingFreed);
    EXPECT_EQ(view.log, (std::vector<std::string>{"closing", "still running after close"}));
    Frames(3);
    EXPECT_EQ(view.log.size(), 2u);
    EXPECT_EQ(Scheduler().PendingCount(), 0);
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
}

TEST_F(TaskGroup, ChildThatDestroysTheGroupOfItsParentEndsBothWhenItSuspends) {
    View view;
    auto child = [](View* view) -> eng::Task<int> {
        co_await eng::NextFrame();
        // Destroys the group that owns the parent while the child, itself owned by the parent's
        // frame, is running. The child then returns normally, and both frames can go only once it
        // reaches its end.
        view->Close();
        co_return 1;
    };
    // Captures child by reference, so the closure has to stay alive for as long as the parent may
    // call it.
    auto parent = [&child](View* view) -> eng::Task<void> {
        const int value = co_await child(view);
        view->log.push_back("parent got " + std::to_string(value));
        co_await eng::NextFrame();
        view->log.push_back("parent resumed after close");
    };
    view.tasks->Start(parent(&view));
    Frames(3);
    EXPECT_TRUE(view.log.empty()) << "the parent was stopped while it waited for the child";
    EXPECT_EQ(Scheduler().PendingCount(), 0);
    EXPECT_EQ(Scheduler().OwnedCount(), 0);
}

} // namespace
