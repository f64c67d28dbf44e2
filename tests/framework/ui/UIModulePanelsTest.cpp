// The panel table and stack: opening by class, stacking, closing, failures, asynchronous opens, pooled nodes.
#include <algorithm>

#include "engine/task/Tasks.h"
#include "framework/core/GameEvent.h"
#include "framework/core/TimerManager.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIFixture.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIWidgetBehaviour.h"

using BrineFramework::PanelLayer;
using BrineFramework::PanelOpenType;
using BrineFramework::UIPanel;
using BrineFramework::UIPanelShowState;
using fwtest::HookLog;

namespace {

constexpr int EVENT_ID = 9110001;

/// Owns a timer, a loop, an event registration and a child cell from its creation on.
class Owner : public fwtest::RecordingPanel<Owner> {
public:
    // Raised by both the delay and the loop, so a value of 0 shows that neither of them ran.
    int delayed = 0;
    int events = 0;
    // Weak reference to the child cell's node, readable after the panel has closed; it turns null
    // when the node is destroyed.
    eng::Ref<eng::Node> cellNode;

protected:
    // Runs after the panel's node exists and its components are bound, so viewNode() can be
    // searched here. What is started through the panel's own Delay, Interval, AddUIEvent and
    // AddWidget is released when the panel closes.
    void OnCreating() override {
        Delay(5.0f, [this] { ++delayed; });
        Interval(
            1.0f, [](float) {}, [this] { ++delayed; }, false, false);
        AddUIEvent(EVENT_ID, BrineFramework::EventHandler::Of<>([this] { ++events; }));
        auto cell = std::make_shared<BrineFramework::UIView>();
        eng::Node* slot = viewNode()->Find("Content");
        auto* behaviour = slot->AddComponent<BrineFramework::UIWidgetBehaviour>();
        cellNode = slot;
        // A failed assertion returns from this function at once, so a cell that could not be
        // created is never added to the panel.
        ASSERT_TRUE(cell->Create("Cell", viewNode(), behaviour));
        // Handing the cell to the panel ties its life to the panel's: closing removes the entry
        // and destroys the cell's node.
        AddWidget("Cell", cell);
    }
};

/// Takes over a node of the UI root.
class UIRankView : public fwtest::RecordingPanel<UIRankView> {
public:
    // The full path from the scene root down to the node to take over. The last part must match
    // the node's name exactly, which is why the pooling test renames its node before opening.
    [[nodiscard]] std::string PoolObjPath() const override {
        return "UIRoot/UICanvas/UILayerRoot/Layer6-Panel/UIRankView";
    }
};

class UIModulePanelsTest : public fwtest::UIFixture {
protected:
    // Writes a plain file for each panel class used here. A test that needs a background writes
    // the file again before it first opens the panel, as the loader may keep what it has read.
    void SetUp() override {
        UIFixture::SetUp();
        InitRoot();
        WritePanel<fwtest::FullA>();
        WritePanel<fwtest::FullB>();
        WritePanel<fwtest::FullC>({.type = 4});
        WritePanel<fwtest::PopupA>({.type = 1});
        WritePanel<fwtest::PopupB>({.type = 1});
        WritePanel<fwtest::Toast>({.type = 2});
        WritePanel<fwtest::TipsA>({.type = 2});
    }
    // Ids from the bottom of the stack to the top, so the last entry is the panel opened last.
    static std::vector<std::string> StackIds() {
        std::vector<std::string> ids;
        for (const auto& p : UI().PanelStack()) {
            ids.push_back(p->panelId());
        }
        return ids;
    }
    // Every state other than Hidden counts as shown, including one in which a panel is still
    // appearing.
    static bool Shown(const std::shared_ptr<UIPanel>& p) { return p->showState() != UIPanelShowState::Hidden; }
};

TEST_F(UIModulePanelsTest, FullScreenPanelsHideTheStackAndClosingShowsTheNearestBelow) {
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    auto popupA = UI().OpenPanel<fwtest::PopupA>();
    EXPECT_TRUE(Shown(fullA)) << "a popup hides nothing";
    auto fullB = UI().OpenPanel<fwtest::FullB>();
    EXPECT_FALSE(Shown(fullA));
    EXPECT_FALSE(Shown(popupA)) << "popups are hidden by a full-screen open too";
    auto popupB = UI().OpenPanel<fwtest::PopupB>();
    EXPECT_TRUE(Shown(fullB));
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullA", "PopupA", "FullB", "PopupB"}));

    ASSERT_TRUE(UI().ClosePanel<fwtest::PopupB>().ok());
    EXPECT_TRUE(Shown(fullB));
    // The walk down from the top meets PopupA first, passes over it because it is a popup, and
    // shows FullA. It ends there, so PopupA stays hidden although it lies above the panel now
    // shown.
    ASSERT_TRUE(UI().ClosePanel<fwtest::FullB>().ok());
    EXPECT_TRUE(Shown(fullA)) << "the nearest non-popup below";
    EXPECT_FALSE(Shown(popupA)) << "popups between stay hidden";
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullA", "PopupA"}));
    // Hidden panels stay in the table; only closing takes them out.
    EXPECT_EQ(UI().Panels().Size(), 2U);
}

TEST_F(UIModulePanelsTest, ClosingAPanelBelowTheTopTakesOnlyItsOwnEntry) {
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    auto fullB = UI().OpenPanel<fwtest::FullB>();
    auto popupA = UI().OpenPanel<fwtest::PopupA>();
    // FullA is at the bottom and hidden. Its entry has to be found by panel, since simply popping
    // the top would remove PopupA.
    ASSERT_TRUE(UI().ClosePanel<fwtest::FullA>().ok());
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullB", "PopupA"}));
    EXPECT_TRUE(Shown(fullB));
    EXPECT_TRUE(Shown(popupA));
    EXPECT_EQ(UI().PanelStack().back(), popupA);

    // Opening FullC hides FullB and PopupA. When PopupA is then closed from the middle, the walk
    // finds FullC on top and already shown, so it goes no further and FullB is left hidden.
    auto fullC = UI().OpenPanel<fwtest::FullC>();
    ASSERT_TRUE(UI().ClosePanel<fwtest::PopupA>().ok());
    EXPECT_FALSE(Shown(fullB)) << "the walk starts at the top, which is shown already";
    EXPECT_TRUE(Shown(fullC));
}

TEST_F(UIModulePanelsTest, ASingleOpenOfAnOpenClassReturnsItAndOpensItAgain) {
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    auto fullB = UI().OpenPanel<fwtest::FullB>();
    const int order = fullA->sortingOrder();
    // Cleared so that the log holds just the second open. OnOpen alone in it shows that the panel
    // was not built again.
    HookLog().clear();
    auto again = UI().OpenPanel<fwtest::FullA>();
    EXPECT_EQ(again, fullA);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"FullA.OnOpen"}));
    EXPECT_FALSE(Shown(fullA)) << "it keeps its visibility";
    EXPECT_EQ(fullA->sortingOrder(), order);
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullA", "FullB"}));
    // The panel is looked up by id before the layer plays a part, so asking for Top neither moves
    // it nor makes a second one.
    EXPECT_EQ(UI().OpenPanel<fwtest::FullA>(PanelLayer::Top, PanelOpenType::Single), fullA)
        << "the layer is ignored for an open id";
}

TEST_F(UIModulePanelsTest, PanelsOfOtherLayersStayOutOfTheStack) {
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    auto toast = UI().OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    auto tips = UI().OpenPanel<fwtest::TipsA>(PanelLayer::Tips, PanelOpenType::Single);
    EXPECT_EQ(toast->viewNode()->parent(), UI().GetLayerRect(PanelLayer::Top)->node());
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullA"}));
    EXPECT_TRUE(Shown(fullA));
    // Hidden by hand so that a walk of the stack would be noticed: if closing the toast triggered
    // one, FullA would be shown again.
    fullA->SetVisible(false);
    ASSERT_TRUE(UI().ClosePanel(toast->panelId()).ok());
    EXPECT_FALSE(Shown(fullA)) << "closing another layer's panel shows nothing";
    EXPECT_TRUE(UI().ExistPanel<fwtest::TipsA>());
}

TEST_F(UIModulePanelsTest, OpenAndCloseRunTheHooksInOrderAndOnFinishBeforeTheBackgroundIsChosen) {
    // Both panels want the background, so closing the popup has a next owner and the moment of the
    // new choice can be observed.
    WritePanel<fwtest::FullA>({.hasBg = true});
    WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true});
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    HookLog().clear();
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"PopupA.OnInternalCreating", "PopupA.OnBindCompsAndEvents",
                                                   "PopupA.OnCreating", "PopupA.OnInternalCreated", "PopupA.OnOpen"}));
    // The blocker is fetched while the popup owns it, because the callback below looks at its
    // parent during the close.
    BrineFramework::UIBlocker* blocker = BrineFramework::UIBlocker::Existing();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->node()->parent(), popup->viewNode());

    HookLog().clear();
    bool parkedDuringFinish = false;
    ASSERT_TRUE(UI().ClosePanel<fwtest::PopupA>([&] {
                        HookLog().push_back("onFinish");
                        // Evaluated inside the callback, since afterwards the blocker already
                        // belongs to FullA. When onFinish runs, the panel is out of the table and
                        // destroyed, and the blocker is parked, so a callback may open the same
                        // class again.
                        parkedDuringFinish = !UI().ExistPanel<fwtest::PopupA>() && popup->IsDestroyed() &&
                                             blocker->node()->parent() == UI().UILayerRoot()->node() &&
                                             !blocker->node()->activeSelf();
                    })
                    .ok());
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"PopupA.OnDestroying", "PopupA.OnUnbindCompsAndEvents",
                                                   "PopupA.OnInternalDestroying", "PopupA.OnInternalDestroyed",
                                                   "PopupA.OnDestroyed", "onFinish"}));
    EXPECT_TRUE(parkedDuringFinish);
    EXPECT_EQ(blocker->node()->parent(), fullA->viewNode()) << "chosen again after onFinish";
}

TEST_F(UIModulePanelsTest, AnIdNotInTheTableFailsAndChangesNothing) {
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    // The shared pointer keeps the closed panel object alive. The last three cases call it after
    // its id has left the table.
    ASSERT_TRUE(popup->CloseSelf().ok());
    struct Case {
        const char* name;
        std::function<bool()> call; ///< true when the call reported success
    };
    const Case cases[] = {
        {"ClosePanel", [] { return UI().ClosePanel("Nobody").ok(); }},
        {"ClosePanel<T>", [] { return UI().ClosePanel<fwtest::FullB>().ok(); }},
        {"DestroyPanel", [] { return UI().DestroyPanel("Nobody").ok(); }},
        {"SetPanelVisible", [] { return UI().SetPanelVisible("Nobody", false).ok(); }},
        {"GetPanel", [] { return UI().GetPanel("Nobody") != nullptr; }},
        {"CloseSelf of a closed panel", [&] { return popup->CloseSelf().ok(); }},
        {"DestroySelf of a closed panel", [&] { return popup->DestroySelf().ok(); }},
        {"SetSelfVisible of a closed panel", [&] { return popup->SetSelfVisible(false).ok(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied on each turn, so the count of 1 means this call reported the error
        // exactly once.
        m_log.Clear();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(m_log.Count(eng::LogLevel::Error, "not found"), 1);
        EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullA"}));
        EXPECT_TRUE(Shown(fullA));
    }
}

TEST_F(UIModulePanelsTest, CloseSelfRunsTheExtraActionLastAndOnlyWhenAsked) {
    struct Case {
        bool ask;
        bool set;
        std::vector<std::string> calls;
    };
    // The last case asks for the extra action with none set: that must be accepted and just leave
    // onFinish.
    const Case cases[] = {
        {true, true, {"onFinish", "extra"}}, {false, true, {"onFinish"}}, {true, false, {"onFinish"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ask) + std::to_string(c.set));
        std::vector<std::string> calls;
        // The panel of the last turn was closed, so this builds a new one, and no closeExtraAct is
        // carried over from the turn before.
        auto panel = UI().OpenPanel<fwtest::FullA>();
        if (c.set) {
            panel->closeExtraAct = [&] {
                // Records a different word if the panel is still in the table, so the comparison
                // fails when the extra action runs before the close is complete.
                calls.push_back(UI().ExistPanel<fwtest::FullA>() ? "extra while open" : "extra");
            };
        }
        ASSERT_TRUE(panel->CloseSelf([&] { calls.push_back("onFinish"); }, c.ask).ok());
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(UIModulePanelsTest, DestroyAllPanelEmptiesTheTableAndLeavesOthersAlone) {
    // Called on an empty table first, which must do nothing.
    UI().DestroyAllPanel();
    EXPECT_EQ(UI().Panels().Size(), 0U);
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    auto toast = UI().OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    // Created directly under a layer, so it never enters the table that DestroyAllPanel goes
    // through.
    auto byHand = std::make_shared<fwtest::FullC>();
    ASSERT_TRUE(byHand->Create("Debug", UI().GetLayerRect(PanelLayer::GM)));
    // The read after DestroyAllPanel must give exactly one more than this one. A counter set back
    // to 0 would fall short of that, and ids built from it could then repeat.
    const std::uint32_t next = UI().NameIndex() + 1;

    UI().DestroyAllPanel();
    EXPECT_EQ(UI().Panels().Size(), 0U);
    EXPECT_TRUE(UI().PanelStack().empty());
    // The shared pointers keep the objects readable after their nodes are gone. Idle shows that
    // they were destroyed outright, without passing through a closing animation.
    for (const auto& p : std::vector<std::shared_ptr<UIPanel>>{fullA, popup, toast}) {
        EXPECT_TRUE(p->IsDestroyed());
        EXPECT_EQ(p->animState(), BrineFramework::UIPanelAnimState::Idle) << "no close step";
    }
    EXPECT_FALSE(byHand->IsDestroyed()) << "a panel built outside the table is not touched";
    EXPECT_EQ(UI().NameIndex(), next) << "the counter goes on";
    EXPECT_EQ(UI().OpenPanel<fwtest::FullB>()->sortingOrder(), 0) << "the stack starts again";
}

TEST_F(UIModulePanelsTest, APanelThatCannotBeBuiltLeavesTheTableAsItWas) {
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    // A synchronous open reports failure by a null result and a log entry. The asynchronous one
    // below fails its task with an exception instead.
    EXPECT_EQ(UI().OpenPanel<fwtest::Missing>(), nullptr);
    EXPECT_TRUE(m_log.Contains("panel 'Missing' could not be built"));
    EXPECT_EQ(UI().OpenPanel<fwtest::Missing>(PanelLayer::Top, PanelOpenType::Multiple), nullptr);

    eng::Task<std::shared_ptr<fwtest::Missing>> task = UI().OpenPanelAsync<fwtest::Missing>();
    Step(3);
    ASSERT_EQ(task.State(), eng::TaskState::Failed);
    EXPECT_FALSE(UI().IsInputLocked()) << "the lock is off when the caller hears of the failure";
    try {
        std::rethrow_exception(task.Exception());
    } catch (const BrineFramework::FrameworkError& e) {
        EXPECT_NE(std::string(e.what()).find("Missing"), std::string::npos) << e.what();
    }
    EXPECT_EQ(UI().Panels().Keys(), (std::vector<std::string>{"FullA"}));
    // The failed opens must not have hidden FullA, so the stack may only be changed once the new
    // panel has been built.
    EXPECT_TRUE(Shown(fullA));
    // Two of the three failed opens were Single and took no value from the counter. Only the
    // Multiple one did, so the next value is 1.
    EXPECT_EQ(UI().NameIndex(), 1U) << "the failed Multiple open used up counter value 0";
}

TEST_F(UIModulePanelsTest, AnAsynchronousOpenLocksInputUntilThePanelIsUp) {
    eng::Task<std::shared_ptr<fwtest::FullA>> task = UI().OpenPanelAsync<fwtest::FullA>();
    EXPECT_TRUE(UI().IsInputLocked());
    // The id is entered only when the panel is up, so a second open during loading cannot find the
    // first one here.
    EXPECT_FALSE(UI().ExistPanel<fwtest::FullA>()) << "neither in the table nor the stack while it loads";
    int frames = 0;
    // Limited to 10 frames, so an open that never ends fails the state check below instead of
    // hanging the run.
    while (!task.IsCompleted() && frames < 10) {
        EXPECT_TRUE(UI().IsInputLocked());
        Step();
        ++frames;
    }
    ASSERT_EQ(task.State(), eng::TaskState::Succeeded);
    EXPECT_FALSE(UI().IsInputLocked());
    EXPECT_TRUE(UI().ExistPanel<fwtest::FullA>());
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "FullA.OnOpen"), 1);

    // The panel is already in the table, so there is nothing to load: the task is complete on
    // return, gives the same object and runs OnOpen a second time.
    eng::Task<std::shared_ptr<fwtest::FullA>> again = UI().OpenPanelAsync<fwtest::FullA>();
    ASSERT_TRUE(again.IsCompleted()) << "an open Single class completes at once";
    EXPECT_EQ(again.Result(), task.Result());
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "FullA.OnOpen"), 2);
}

TEST_F(UIModulePanelsTest, OverlappingAsynchronousOpensShareOneLockSwitch) {
    // FullA's asset is cached, so its open ends at once while the other one still loads.
    ASSERT_NE(BrineFramework::UIView::LoadAsset<BrineFramework::ViewAsset>("Assets/GameRes/Prefabs/Test/FullA.json"),
              nullptr);
    auto slow = UI().OpenPanelAsync<fwtest::FullB>();
    EXPECT_TRUE(UI().IsInputLocked());
    auto quick = UI().OpenPanelAsync<fwtest::FullA>();
    ASSERT_TRUE(quick.IsCompleted());
    EXPECT_FALSE(slow.IsCompleted());
    // The lock is a plain on/off switch and not a count. Two opens switch it on, and the first to
    // finish switches it off, even though FullB is still loading.
    EXPECT_FALSE(UI().IsInputLocked()) << "the open that ended first switched the lock off";
    Step(3);
    ASSERT_TRUE(slow.IsCompleted());
    EXPECT_FALSE(UI().IsInputLocked());
    // Stack order follows the order in which opens finish, not the order of the calls: FullB was
    // asked for first but lands above FullA.
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullA", "FullB"}));
}

TEST_F(UIModulePanelsTest, TwoOpensOfOneSingleClassAtOnceLeaveOnePanel) {
    auto a = UI().OpenPanelAsync<fwtest::FullA>();
    auto b = UI().OpenPanelAsync<fwtest::FullA>();
    // The synchronous open does not wait for the two that are loading, so it enters the table
    // first. When the others finish they find the id taken, drop their own copy and return this
    // panel.
    auto c = UI().OpenPanel<fwtest::FullA>();
    Step(4);
    ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
    EXPECT_EQ(a.Result(), c);
    EXPECT_EQ(b.Result(), c);
    // Counts the nodes under the layer, as a leftover copy would show up there but not in the
    // table or the stack.
    EXPECT_EQ(UI().GetLayerRect(PanelLayer::Panel)->node()->childCount(), 1) << "the later copies were destroyed";
    Step();
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"FullA"}));
}

TEST_F(UIModulePanelsTest, ACancelledAsynchronousOpenBuildsNothing) {
    eng::CancellationTokenSource source;
    auto task = UI().OpenPanelAsync<fwtest::FullA>(source.Token());
    // Cancelled before any frame has passed. The task ends as Cancelled and not Failed, the lock
    // is lifted all the same, and the empty hook log shows that creation never began.
    source.Cancel();
    Step(4);
    EXPECT_EQ(task.State(), eng::TaskState::Cancelled);
    EXPECT_FALSE(UI().IsInputLocked());
    EXPECT_FALSE(UI().ExistPanel<fwtest::FullA>());
    EXPECT_EQ(UI().GetLayerRect(PanelLayer::Panel)->node()->childCount(), 0);
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(UIModulePanelsTest, ATappedPanelReachesItsHookAndClosingReleasesWhatItOwns) {
    WritePanel<Owner>();
    // Other timers may already be running, so the count is compared with this starting value and
    // not with 0.
    const int timersBefore = BrineFramework::Timer::TimerManager::Instance().ActiveCount();
    auto panel = UI().OpenPanel<Owner>();
    Step(2);
    EXPECT_GT(BrineFramework::Timer::TimerManager::Instance().ActiveCount(), timersBefore);
    fwtest::Tap(fwtest::CentreOf(panel->btn()->node()));
    EXPECT_EQ(panel->clicks, 1);
    BrineFramework::GameEvent::Send(EVENT_ID);
    EXPECT_EQ(panel->events, 1);

    // Taken before the close, as a weak reference that can tell later whether the panel's node was
    // destroyed.
    eng::Ref<eng::Node> root = panel->viewNode();
    ASSERT_TRUE(panel->CloseSelf().ok());
    EXPECT_FALSE(panel->ExistWidget("Cell"));
    // Sent again after the close: events stays at 1 only if the registration was removed, because
    // the panel object itself is still held here.
    BrineFramework::GameEvent::Send(EVENT_ID);
    EXPECT_EQ(panel->events, 1) << "the registration went with the panel";
    // Six seconds go past both the 5 second delay and several rounds of the 1 second loop, so a
    // timer that survived would have raised delayed.
    StepTime(6.0);
    EXPECT_EQ(panel->delayed, 0) << "its timers were cancelled";
    EXPECT_EQ(BrineFramework::Timer::TimerManager::Instance().ActiveCount(), timersBefore);
    EXPECT_EQ(root.Get(), nullptr);
    EXPECT_EQ(panel->cellNode.Get(), nullptr) << "the child widget's node went too";
}

TEST_F(UIModulePanelsTest, APooledPanelNodeIsParkedAndTakenAgain) {
    eng::Node* layer = UI().GetLayerRect(PanelLayer::Panel)->node();
    // The node is built by hand and named to fit PoolObjPath. UIRankView has no panel file of its
    // own, so opening it can only work by taking over this node.
    eng::Node* node =
        BrineFramework::UIView::LoadAsset<BrineFramework::ViewAsset>("Assets/GameRes/Prefabs/Test/FullA.json")
            ->Instantiate(layer);
    node->SetName("UIRankView");
    auto first = UI().OpenPanel<UIRankView>();
    ASSERT_NE(first, nullptr) << "no asset of its own is needed";
    EXPECT_EQ(first->viewNode(), node);
    ASSERT_TRUE(UI().ClosePanel<UIRankView>().ok());
    Step();
    // Closing must not destroy a pooled node. Wrapping the pointer in a Ref checks that the node
    // is still alive before it is used below.
    ASSERT_EQ(eng::Ref<eng::Node>(node).Get(), node);
    // A parked node is moved 2000 units to the left, and stays in the scene where the path can
    // find it again.
    EXPECT_EQ(node->GetComponent<eng::RectTransform>()->anchoredPosition(), (eng::Vec2{-2000.0f, 0.0f}));

    auto second = UI().OpenPanel<UIRankView>();
    // Only the node is reused. The panel object is new on each open, so no state of the first one
    // carries over.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->viewNode(), node);
    EXPECT_EQ(node->transform().localPosition(), (eng::Vec3{0.0f, 0.0f, 0.0f}));
    // Taking the node again has to undo the parking offset, or the panel would open 2000 units to
    // the left.
    EXPECT_EQ(node->GetComponent<eng::RectTransform>()->anchoredPosition(), (eng::Vec2{0.0f, 0.0f}));
}

} // namespace
