/*
 * Drives a tree of integer values addressed by slash-separated paths. A leaf takes its value
 * directly and notifies at once; its parents are summed later by a loop that runs on the timer
 * manager, one level per pass. The tests therefore change leaves, step game time with Pass, and
 * then read the parents. They also cover creation of nodes on demand, removal of nodes and
 * listeners, and bad paths.
 */
#include "framework/reddot/RedDotMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/core/FrameworkError.h"
#include "framework/core/TimerManager.h"

using BrineFramework::Timer;

namespace {

class RedDotMgrTest : public ::testing::Test {
protected:
    // The clock and timers are reset before the manager is built, since its recompute loop runs on
    // that timer manager and must start from a clean one.
    void SetUp() override {
        eng::Log::SetConsole(false);
        eng::Time::Reset();
        Timer::TimerManager::Instance().Reset();
        mgr = std::make_unique<RedDotMgr>();
    }
    void TearDown() override {
        // The manager goes first, while the timer manager it uses still has its state.
        mgr.reset();
        Timer::TimerManager::Instance().Reset();
    }
    /// One second of game time: one pass of the recompute loop.
    static void Pass() {
        eng::Time::Advance(1.0f);
        Timer::TimerManager::Instance().Update();
    }
    // The listener keeps a reference, so the vector must outlive every call made through it.
    TreeNode::Listener Recorder(std::vector<int>& seen) {
        return [&seen](int value) { seen.push_back(value); };
    }
    std::unique_ptr<RedDotMgr> mgr;
};

} // namespace

TEST_F(RedDotMgrTest, AskingForAPathCreatesTheNodesOnTheWayButEntersOnlyThePath) {
    // Even a read creates the missing nodes, with value 0.
    EXPECT_EQ(mgr->GetValue("a/b"), 0);
    ASSERT_EQ(mgr->Root().Children().size(), 1u);
    TreeNode* a = mgr->Root().Children()[0];
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(a->Children()[0]->FullPath(), "a/b");
    EXPECT_EQ(a->FullPath(), "a");
    // Counts descendants at every depth, a and b, while Children() above holds the direct child
    // alone.
    EXPECT_EQ(mgr->Root().ChildrenCount(), 2);
    EXPECT_FALSE(mgr->RemoveTreeNode("a")) << "a was never asked for by its path";
    EXPECT_EQ(mgr->GetTreeNode("a/b"), a->Children()[0]);
    EXPECT_EQ(mgr->GetTreeNode("a/b/c")->ToString(), "a/b/c");
}

TEST_F(RedDotMgrTest, ALeafChangeClimbsOneLevelPerPass) {
    std::vector<int> leaf, middle, top;
    mgr->AddListener("a/b/c", Recorder(leaf));
    mgr->AddListener("a/b", Recorder(middle));
    mgr->AddListener("a", Recorder(top));
    // The leaf's listener runs inside this call, so it has its 3 before any pass, while a/b still
    // reads 0. The first pass brings 3 to a/b and the second to a.
    mgr->ChangeValue("a/b/c", 3);
    EXPECT_EQ(leaf, std::vector<int>{3});
    EXPECT_EQ(mgr->GetValue("a/b"), 0);
    Pass();
    EXPECT_EQ(middle, std::vector<int>{3});
    EXPECT_EQ(mgr->GetValue("a"), 0);
    Pass();
    EXPECT_EQ(top, std::vector<int>{3});
    // Two passes have reached only the first level; the root is still untouched.
    EXPECT_EQ(mgr->Root().Value(), 0);
}

TEST_F(RedDotMgrTest, AParentHoldsTheSumOfItsChildren) {
    int notified = 0;
    mgr->NodeValueChangeCallback = [&](TreeNode*, int) { ++notified; };
    mgr->ChangeValue("a/b", 2);
    mgr->ChangeValue("a/c", 5);
    Pass();
    EXPECT_EQ(mgr->GetValue("a"), 7);
    // Two leaf changes plus one for a: both children changed before the pass, so their parent is
    // summed and notified once, with 2 + 5 = 7.
    EXPECT_EQ(notified, 3);
    std::vector<int> seen;
    mgr->AddListener("a/b", Recorder(seen));
    mgr->ChangeValue("a/b", 2);
    EXPECT_TRUE(seen.empty()) << "the same value notifies nobody";
    Pass();
    EXPECT_EQ(notified, 3);
}

TEST_F(RedDotMgrTest, ANodeWithChildrenRefusesADirectValue) {
    // Creating a/b gives a a child, which is what makes the direct change below illegal.
    mgr->ChangeValue("a/b", 2);
    eng::LogCapture log;
    mgr->ChangeValue("a", 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "不允许直接改变非叶子节点的值：a"), 1);
    // The refused 1 was not stored, and no pass has run yet to bring up the 2 from a/b.
    EXPECT_EQ(mgr->GetValue("a"), 0);
}

TEST_F(RedDotMgrTest, InvalidPathsFailWithTheirMessages) {
    struct Case {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "路径不合法，不能为空"},
        {"/a", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：/a"},
        {"a//b", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：a//b"},
        {"a/b/", "路径不合法，不能以路径分隔符结尾：a/b/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            (void)mgr->GetValue(c.path);
            ADD_FAILURE() << "no error";
        } catch (const BrineFramework::FrameworkError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // The segments before the error stay in the tree.
    EXPECT_EQ(mgr->Root().Children().size(), 1u);
}

TEST_F(RedDotMgrTest, AddingAnExistingChildIsAnError) {
    TreeNode* a = mgr->GetTreeNode("a");
    std::string b = "b";
    // The range 0 to 0 covers the whole of "b". Adding a name twice throws instead of handing back
    // the child already there.
    a->AddChild(RangeString(b, 0, 0));
    EXPECT_THROW(a->AddChild(RangeString(b, 0, 0)), BrineFramework::FrameworkError);
}

TEST_F(RedDotMgrTest, ListenersCombineAndAreRemovedOneAtATime) {
    std::vector<int> seen;
    TreeNode::Listener listener = Recorder(seen);
    EXPECT_EQ(mgr->AddListener("x", TreeNode::Listener()), nullptr);
    EXPECT_EQ(mgr->Root().Children().size(), 0u) << "no node for an empty callback";
    mgr->AddListener("x", listener);
    mgr->AddListener("x", listener);
    mgr->ChangeValue("x", 1);
    mgr->RemoveListener("x", listener);
    mgr->ChangeValue("x", 2);
    mgr->RemoveAllListener("x");
    mgr->ChangeValue("x", 3);
    // The 1 arrives twice, once per registration; removing the listener drops one of the two, so
    // the 2 arrives once; the 3 finds no listener left.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
}

TEST_F(RedDotMgrTest, RemovingALeafRecomputesItsParent) {
    int structureChanges = 0;
    mgr->NodeNumChangeCallback = [&] { ++structureChanges; };
    mgr->ChangeValue("a/b", 2);
    mgr->ChangeValue("a/c", 5);
    Pass();
    // Restarts the count so that building the tree does not mix with the removals.
    structureChanges = 0;
    // A path never asked for is reported as false and must not raise the structure count, which is
    // 1 after the real removal below.
    EXPECT_FALSE(mgr->RemoveTreeNode("never/asked"));
    EXPECT_TRUE(mgr->RemoveTreeNode("a/b"));
    EXPECT_EQ(structureChanges, 1);
    Pass();
    EXPECT_EQ(mgr->GetValue("a"), 5);
    EXPECT_TRUE(mgr->RemoveTreeNode("a/c"));
    Pass();
    EXPECT_EQ(mgr->GetValue("a"), 5) << "a node without children keeps its last value";
}

TEST_F(RedDotMgrTest, RemovingANodeForgetsItsDescendantsPaths) {
    mgr->ChangeValue("a/b/c", 4);
    (void)mgr->GetTreeNode("a/b");
    EXPECT_TRUE(mgr->RemoveTreeNode("a/b"));
    Pass(); // the dirty b is gone: nothing to recompute, nothing freed twice
    // The removal of b must also drop the entry for a/b/c; a stale one would still give the old 4.
    EXPECT_EQ(mgr->GetValue("a/b/c"), 0) << "asked again: a new node";
    // Reading a/b/c rebuilt both b and c under the surviving a.
    EXPECT_EQ(mgr->GetTreeNode("a")->ChildrenCount(), 2);
    mgr->RemoveAllTreeNode();
    EXPECT_EQ(mgr->Root().ChildrenCount(), 0);
    Pass();
}

TEST_F(RedDotMgrTest, AListenerMayRemoveItsOwnNode) {
    mgr->ChangeValue("a/b", 1);
    // The node is removed in the middle of its own notification, so the change in progress has to
    // cope with losing it. The listener is added after the first change, so only the 2 triggers
    // it.
    mgr->AddListener("a/b", [this](int) { mgr->RemoveTreeNode("a/b"); });
    mgr->ChangeValue("a/b", 2);
    Pass();
    Pass();
    EXPECT_EQ(mgr->GetTreeNode("a")->ChildrenCount(), 0);
}

TEST_F(RedDotMgrTest, AfterDisposeLeavesStillNotifyButParentsStayPut) {
    std::vector<int> seen;
    mgr->AddListener("a/b", Recorder(seen));
    mgr->Dispose();
    // Leaves notify directly and need no loop; the sum in a does, so it stays 0 through both
    // passes.
    mgr->ChangeValue("a/b", 6);
    EXPECT_EQ(seen, std::vector<int>{6});
    Pass();
    Pass();
    EXPECT_EQ(mgr->GetValue("a"), 0);
}

TEST_F(RedDotMgrTest, TheLoopSurvivesCancellingAllNormalTimers) {
    mgr->ChangeValue("a/b", 2);
    // The recompute loop is not among the timers this cancels, so one pass still carries the 2 up
    // to a.
    Timer::CancelAllRegisteredTimers();
    Pass();
    EXPECT_EQ(mgr->GetValue("a"), 2);
}
