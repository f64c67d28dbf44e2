// Views: creation and destruction order, pooled nodes, owned timers, events and widgets, field lookups, the cache.
#include "framework/ui/UIView.h"

#include <stdexcept>

#include "engine/task/Tasks.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/core/GameEvent.h"
#include "framework/core/TimerManager.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIFixture.h"
#include "framework/ui/UIWidgetBehaviour.h"

using BrineFramework::FindCompErrorCode;
using BrineFramework::UIView;
using fwtest::HookLog;
using fwtest::Json;

namespace {

constexpr int EVENT_ID = 9112001;

/// A widget view on the asset "Prefabs/Test/Cell.json" (or on a slot), recording its hooks.
class Cell : public UIView {
public:
    [[nodiscard]] std::string ViewAssetPath() const override { return "Assets/GameRes/Prefabs/Test/Cell.json"; }

protected:
    // The two indexes pick the entry in m_OpElementList and the component in its m_ComponentList,
    // so 0, 0 is the Image of "Icon" in CELL_ASSET. The name is the one FindComponent answers to.
    void OnBindCompsAndEvents() override { m_Icon = BindComp<eng::Image>("m_Icon", 0, 0); }
    void OnUnbindCompsAndEvents() override { m_Icon = nullptr; }
    void OnDestroying() override { HookLog().push_back("Cell.OnDestroying"); }
    void OnDestroyed() override { HookLog().push_back("Cell.OnDestroyed"); }

    eng::Ref<eng::Image> m_Icon;
};

// The root carries a UIWidgetBehaviour, which suits a Cell but not a panel;
// AViewThatCannotBeBuiltBindsNothing uses that to make a panel fail after its asset has loaded.
const char* CELL_ASSET = R"({"name": "Cell", "components": [{"type": "RectTransform"},
  {"type": "UIWidgetBehaviour", "m_OpElementList": [{"m_Target": "Icon", "m_ComponentList": ["Image"]}]}],
  "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";

/// Opens with one int.
class Counted : public fwtest::RecordingPanel<Counted>, public BrineFramework::IUIOpen<int> {
public:
    int opened = -1;
    void OnOpen(int value) override { opened = value; }
};

/// Takes over the node at its pool path.
class Pooled : public fwtest::RecordingPanel<Pooled> {
public:
    // Names a node "Pooled" under a root node "Pool"; a test has to put it there before Create,
    // since no asset is written for this class.
    [[nodiscard]] std::string PoolObjPath() const override { return "Pool/Pooled"; }
};

/// Awaits one second in its click task, then marks it.
class Slow : public fwtest::RecordingPanel<Slow> {
public:
    bool resumed = false;

protected:
    void OnClicked(eng::Button* button) override { UIView::OnClicked(button); }
    eng::Task<void> OnClickedAsync(eng::Button* button) override {
        // The code after the wait writes to the view, which is why the task must not outlive it.
        co_await eng::Delay(1.0f, eng::TimeKind::Scaled);
        resumed = true;
    }
};

/// Throws from its click hook.
class Throwing : public fwtest::RecordingPanel<Throwing> {
protected:
    void OnClicked(eng::Button* button) override { throw std::runtime_error("boom"); }
};

/// Binds one control of each bindable kind and records the values.
class Controls : public fwtest::RecordingPanel<Controls> {
public:
    std::vector<std::string> seen;
    eng::Ref<eng::Toggle> toggle;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::InputField> input;
    eng::Ref<eng::ScrollRect> scroll;

protected:
    // The indexes continue the list of the plain panel asset, whose entries come first: the test
    // appends Toggle, Slider, InputField and ScrollRect in that order, which gives them 2 to 5.
    // Changing the order in one place alone breaks the binding.
    void OnBindCompsAndEvents() override {
        RecordingPanel::OnBindCompsAndEvents();
        toggle = BindComp<eng::Toggle>("toggle", 2, 0);
        slider = BindComp<eng::Slider>("slider", 3, 0);
        input = BindComp<eng::InputField>("input", 4, 0);
        scroll = BindComp<eng::ScrollRect>("scroll", 5, 0);
        BindEvent(toggle.Get());
        BindEvent(slider.Get());
        BindEvent(input.Get());
        BindEvent(scroll.Get());
    }
    void OnValueChanged(eng::Toggle* t, bool isOn) override {
        seen.push_back(std::string("toggle ") + (isOn ? "on" : "off"));
    }
    // std::to_string prints six decimals, so 0.5 is recorded as "slider 0.500000"; the test builds
    // its expected text the same way.
    void OnValueChanged(eng::Slider* s, float value) override { seen.push_back("slider " + std::to_string(value)); }
    void OnValueChanged(eng::InputField* f, const std::string& text) override { seen.push_back("input " + text); }
    void OnValueChanged(eng::ScrollRect* s, eng::Vec2 position) override { seen.push_back("scroll"); }
};

class UIViewTest : public fwtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        InitRoot();
        WriteAsset("Prefabs/Test/Cell.json", CELL_ASSET);
    }
    static eng::RectTransform* PanelLayer() { return UI().GetLayerRect(BrineFramework::PanelLayer::Panel); }

    // Writes the asset for T and creates the view directly on the panel layer, without opening it.
    // The asset stays written, so a test can create further views of the class by calling Create
    // itself. The check is an EXPECT because gtest's ASSERT macros need a function returning void;
    // after a failed creation the view is still returned.
    template <class T> std::shared_ptr<T> Built(const fwtest::PanelSpec& spec = {}) {
        WritePanel<T>(spec);
        auto view = std::make_shared<T>();
        EXPECT_TRUE(view->Create(BrineFramework::SimpleTypeName<T>(), PanelLayer()));
        return view;
    }
};

// Create runs its four hooks and stops there. Destroy first finishes the widget completely, then
// runs the panel's own hooks, with OnDestroying ahead of the unbinding, so that hook still sees
// the bound fields.
TEST_F(UIViewTest, CreationAndDestructionRunTheirHooksInOrderWidgetsFirst) {
    auto panel = Built<fwtest::FullA>();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"FullA.OnInternalCreating", "FullA.OnBindCompsAndEvents",
                                                   "FullA.OnCreating", "FullA.OnInternalCreated"}))
        << "creation never opens";
    auto cell = std::make_shared<Cell>();
    ASSERT_TRUE(cell->Create("Cell", panel->viewNode()));
    ASSERT_TRUE(panel->AddWidget("Cell", cell));
    EXPECT_FALSE(panel->AddWidget("Cell", std::make_shared<Cell>())) << "ids are unique within a parent";
    // Destroy empties viewNode, so the references are taken beforehand. An eng::Ref reads as null
    // once its node is gone, which happens with the next frame step and not inside Destroy.
    eng::Ref<eng::Node> cellNode = cell->viewNode();
    eng::Ref<eng::Node> panelNode = panel->viewNode();

    HookLog().clear();
    panel->Destroy();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Cell.OnDestroying", "Cell.OnDestroyed", "FullA.OnDestroying",
                                                   "FullA.OnUnbindCompsAndEvents", "FullA.OnInternalDestroying",
                                                   "FullA.OnInternalDestroyed", "FullA.OnDestroyed"}));
    EXPECT_FALSE(panel->ExistWidget("Cell"));
    EXPECT_FALSE(panel->HasWidgetTable());
    EXPECT_EQ(panel->viewNode(), nullptr);
    EXPECT_TRUE(panel->viewId().empty());
    Step(1);
    EXPECT_EQ(cellNode.Get(), nullptr);
    EXPECT_EQ(panelNode.Get(), nullptr);
    HookLog().clear();
    panel->Destroy();
    EXPECT_TRUE(HookLog().empty()) << "a second Destroy does nothing";
}

// Open<int> finds IUIOpen<int> on Counted and passes 7 to it. There is no form for std::string, so
// the second call falls back to OnOpen without arguments and opened stays 7.
TEST_F(UIViewTest, OpenWithArgumentsReachesTheMatchingFormOnly) {
    auto counted = Built<Counted>();
    counted->Open<int>(7);
    EXPECT_EQ(counted->opened, 7);
    HookLog().clear();
    counted->Open<std::string>("seven");
    EXPECT_EQ(counted->opened, 7);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Counted.OnOpen"})) << "no matching form: the plain OnOpen";
}

TEST_F(UIViewTest, APooledNodeIsTakenOverAndParkedInsteadOfDestroyed) {
    // No asset is written for Pooled: the node at its pool path is all it needs.
    WritePanel<fwtest::FullA>();
    // A pool is built by hand: an instance of the FullA asset is placed under "Pool" and renamed,
    // so its path becomes the "Pool/Pooled" that PoolObjPath returns.
    eng::Node* pool = eng::Node::Create("Pool");
    eng::Node* node =
        UIView::LoadAsset<BrineFramework::ViewAsset>("Assets/GameRes/Prefabs/Test/FullA.json")->Instantiate(pool);
    node->SetName("Pooled");
    auto view = std::make_shared<Pooled>();
    ASSERT_TRUE(view->Create("Pooled", PanelLayer()));
    EXPECT_TRUE(view->isPooledNode());
    EXPECT_EQ(view->viewNode(), node);
    EXPECT_EQ(node->parent(), PanelLayer()->node());
    view->Destroy();
    Step(1);
    ASSERT_EQ(eng::Ref<eng::Node>(node).Get(), node) << "parked, not destroyed";
    EXPECT_EQ(node->GetComponent<eng::RectTransform>()->anchoredPosition(), (eng::Vec2{-2000.0f, 0.0f}));

    auto a = Built<fwtest::FullB>();
    auto b = std::make_shared<fwtest::FullB>();
    ASSERT_TRUE(b->Create("FullB2", PanelLayer()));
    EXPECT_FALSE(a->isPooledNode());
    EXPECT_NE(a->viewNode(), b->viewNode()) << "without a pool path every view gets its own copy";
}

// Each callback adds its own amount, so the sum tells which ones ran. Before time moves, the
// interval's first run adds 1000 and the zero delay 5: 1005. After 0.6 s the 0.5 s delay has added
// 1 and the interval, at 0.25 and 0.5, another 2000: 3006. The cancelled timer's 100 and the 2 s
// timer's 10 never appear.
TEST_F(UIViewTest, TimersBelongToTheView) {
    auto view = Built<fwtest::FullA>();
    int fired = 0;
    auto cancelled = view->Delay(0.5f, [&] { fired += 100; });
    view->Unschedule(cancelled);
    view->Delay(0.5f, [&] { ++fired; });
    auto kept = view->Delay(2.0f, [&] { fired += 10; });
    auto loop = view->Interval(
        0.25f, [](float) {}, [&] { fired += 1000; });
    EXPECT_EQ(view->Delay(0.0f, [&] { fired += 5; }), nullptr) << "no timer for an immediate call";
    EXPECT_EQ(fired, 1005) << "the interval runs once at its start";
    // The 0.5 s delay, the 2 s delay and the interval remain. The unscheduled timer has left the
    // set and the zero delay never entered it.
    EXPECT_EQ(view->TimerCount(), 3);
    StepTime(0.6);
    EXPECT_EQ(fired, 3006);
    view->Destroy();
    EXPECT_EQ(view->TimerCount(), 0);
    StepTime(3.0);
    EXPECT_EQ(fired, 3006) << "the view's destruction cancelled its timers";
    EXPECT_TRUE(kept->isCancelled());
    // Null here means refused, with a log entry, unlike the null for a zero delay, whose callback
    // has already run.
    EXPECT_EQ(view->Delay(1.0f, [&] { ++fired; }), nullptr);
    EXPECT_EQ(m_log.Count("UIView.Delay: view is destroyed"), 1);
}

TEST_F(UIViewTest, FinishedTimersLeaveTheSetOfALongLivedView) {
    auto view = Built<fwtest::FullA>();
    int fired = 0;
    auto kept = view->Delay(1000.0f, [&] { ++fired; });
    // Each pass ends three timers in three ways: the delay runs out, 0.1 s being less than the 0.2
    // s step, one interval goes through Unschedule, and the other is cancelled on the timer
    // itself, not through the view. That makes 600 ended timers besides the kept one, and they
    // must not pile up.
    for (int i = 0; i < 200; ++i) {
        view->Delay(0.1f, [&] { ++fired; });
        auto loop = view->Interval(0.05f, [](float) {}, nullptr);
        StepTime(0.2);
        view->Unschedule(loop);
        auto cancelled = view->Interval(0.05f, [](float) {}, nullptr);
        cancelled->Cancel();
    }
    EXPECT_EQ(fired, 200);
    EXPECT_LE(view->TimerCount(), 3) << "only the running timer and the last ones made are kept";
    EXPECT_FALSE(kept->isDone());
    view->Destroy();
    EXPECT_TRUE(kept->isCancelled()) << "a kept timer is still cancelled with the view";
}

// Three sends of 2 leave got at 2: the first reaches the handler, the second comes after Destroy
// has removed it, and the third after a registration that the destroyed view ignores.
TEST_F(UIViewTest, EventRegistrationsGoWithTheView) {
    auto view = Built<fwtest::FullA>();
    int got = 0;
    view->AddUIEvent(EVENT_ID, BrineFramework::EventHandler::Of<int>([&](int v) { got += v; }));
    BrineFramework::GameEvent::Send(EVENT_ID, 2);
    EXPECT_EQ(got, 2);
    view->Destroy();
    EXPECT_FALSE(view->HasEventMgr());
    BrineFramework::GameEvent::Send(EVENT_ID, 2);
    EXPECT_EQ(got, 2);
    view->AddUIEvent(EVENT_ID, BrineFramework::EventHandler::Of<int>([&](int v) { got += v; }));
    BrineFramework::GameEvent::Send(EVENT_ID, 2);
    EXPECT_EQ(got, 2) << "a destroyed view registers nothing";
}

TEST_F(UIViewTest, ABoundControlReachesItsHookUntilUnbound) {
    auto view = Built<fwtest::FullA>();
    int others = 0;
    // Put straight on the control, outside the view, to see what unbinding does to listeners the
    // view did not add.
    view->btn()->onClick += [&] { ++others; };
    view->btn()->Press();
    EXPECT_EQ(view->clicks, 1);
    EXPECT_EQ(others, 1);
    // The view drops its own reference when it unbinds, so the button is held separately. No Step
    // follows Destroy, since the node would then be gone and could not be pressed.
    eng::Ref<eng::Button> button = view->btn();
    view->Destroy();
    ASSERT_NE(button.Get(), nullptr) << "still readable this frame";
    button->Press();
    EXPECT_EQ(view->clicks, 1);
    EXPECT_EQ(others, 1) << "unbinding clears every listener of the control";
}

TEST_F(UIViewTest, ValueControlsReachTheirHooks) {
    // Component 1 of the root is the panel's behaviour. Each kind gets an entry in its element
    // list and a child of the same name, because m_Target refers to the child by name.
    Json asset = Json::parse(fwtest::PanelAsset("Controls", {}));
    Json& list = asset["components"][1]["m_OpElementList"];
    for (const char* kind : {"Toggle", "Slider", "InputField", "ScrollRect"}) {
        list.push_back({{"m_Target", kind}, {"m_ComponentList", {kind}}});
        asset["children"].push_back({{"name", kind}, {"components", {{{"type", "RectTransform"}}, {{"type", kind}}}}});
    }
    // Written by hand instead of through Built, which would write its own panel asset to this
    // path.
    WriteAsset("Prefabs/Test/Controls.json", asset.dump());
    auto view = std::make_shared<Controls>();
    ASSERT_TRUE(view->Create("Controls", PanelLayer()));
    ASSERT_NE(view->toggle.Get(), nullptr);
    // Flipping the current state guarantees a real change whatever the toggle starts with; the
    // expected text below is then read from the control.
    view->toggle->SetIsOn(!view->toggle->isOn());
    view->slider->SetValue(0.5f);
    view->input->SetText("hi");
    view->scroll->onValueChanged.Invoke(eng::Vec2{0.0f, 1.0f});
    EXPECT_EQ(view->seen, (std::vector<std::string>{view->toggle->isOn() ? "toggle on" : "toggle off",
                                                    "slider " + std::to_string(0.5f), "input hi", "scroll"}));
}

TEST_F(UIViewTest, AClickTaskDiesWithItsView) {
    // The first view proves that the task does resume when 1.2 s pass its 1 s wait; without it,
    // the false result for the closed view would show nothing.
    auto kept = Built<Slow>();
    kept->btn()->Press();
    StepTime(1.2);
    EXPECT_TRUE(kept->resumed);

    auto closed = std::make_shared<Slow>();
    ASSERT_TRUE(closed->Create("Slow2", PanelLayer()));
    closed->btn()->Press();
    // The task is still waiting at this point. The shared_ptr keeps the view object itself alive,
    // so resumed can be read afterwards.
    closed->Destroy();
    StepTime(1.2);
    EXPECT_FALSE(closed->resumed) << "the task is freed once its view is destroyed";
}

TEST_F(UIViewTest, AThrowingClickHookIsLoggedAndOtherListenersRun) {
    auto view = Built<Throwing>();
    int others = 0;
    // Added after the view has bound its own listener, so this is the call that would be lost if
    // the exception escaped from Press.
    view->btn()->onClick += [&] { ++others; };
    view->btn()->Press();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(m_log.Count("boom"), 1);
}

TEST_F(UIViewTest, FieldLookupsAnswerTheirCodes) {
    auto panel = Built<fwtest::FullA>();
    auto cell = std::make_shared<Cell>();
    ASSERT_TRUE(cell->Create("Cell", panel->viewNode()));
    ASSERT_TRUE(panel->AddWidget("Cell", cell));
    auto lonely = Built<fwtest::FullB>();

    struct Case {
        const char* name;
        const UIView* view;
        std::vector<std::string> widgets; ///< empty: FindComponent
        const char* field;
        bool asImage; ///< else as a Button
        int code;
    };
    // The codes tell where a search ended. For {"Cell", "Row"} the Cell is found but has no
    // widgets at all, so the answer is that of a view without widgets; {"Row"} on the panel, which
    // does have a widget, gives the code for an unknown id.
    const Case cases[] = {
        {"a button field", panel.get(), {}, "m_Button", false, FindCompErrorCode::OK},
        {"the wrong kind", panel.get(), {}, "m_Button", true, FindCompErrorCode::ERROR_CAST_TYPE},
        {"no name", panel.get(), {}, "", false, FindCompErrorCode::COMP_DEFINE_IS_NULL_OR_EMPTY},
        {"no such field", panel.get(), {}, "m_Nothing", false, FindCompErrorCode::NOT_EXIST_THIS_COMPONENT},
        {"a widget's field", panel.get(), {"Cell"}, "m_Icon", true, FindCompErrorCode::OK},
        {"a view without widgets",
         lonely.get(),
         {"Cell"},
         "m_Icon",
         true,
         FindCompErrorCode::NOT_EXIST_ANY_CHILD_WIDGET},
        {"an unknown widget", panel.get(), {"Row"}, "m_Icon", true, FindCompErrorCode::NOT_EXIST_THIS_CHILD_WIDGET},
        {"a widget of a widget",
         panel.get(),
         {"Cell", "Row"},
         "m_Icon",
         true,
         FindCompErrorCode::NOT_EXIST_ANY_CHILD_WIDGET},
    };
    // Real components of an unrelated node fill the output pointers before each lookup, so a
    // failed lookup that left its output untouched would be caught: the pointer must be null
    // unless the code is OK.
    eng::Node* stale = eng::Node::Create("Stale");
    auto* staleImage = stale->AddComponent<eng::Image>();
    auto* staleButton = stale->AddComponent<eng::Button>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Image* image = staleImage;
        eng::Button* button = staleButton;
        int code = 0;
        if (c.asImage) {
            code = c.widgets.empty() ? c.view->FindComponent(c.field, image)
                                     : c.view->FindWidgetComponent(c.widgets, c.field, image);
            EXPECT_EQ(image != nullptr, code == FindCompErrorCode::OK);
        } else {
            code = c.widgets.empty() ? c.view->FindComponent(c.field, button)
                                     : c.view->FindWidgetComponent(c.widgets, c.field, button);
            EXPECT_EQ(button != nullptr, code == FindCompErrorCode::OK);
        }
        EXPECT_EQ(code, c.code);
    }
    eng::Image* image = nullptr;
    EXPECT_EQ(panel->FindWidgetComponent({}, "m_Icon", image), FindCompErrorCode::WIDGETS_ID_IS_NULL_OR_EMPTY);
    panel->Destroy();
    eng::Button* button = nullptr;
    // The field name is still known after Destroy but nothing is behind it, so the code is that of
    // a failed cast and not NOT_EXIST_THIS_COMPONENT.
    EXPECT_EQ(panel->FindComponent("m_Button", button), FindCompErrorCode::ERROR_CAST_TYPE) << "the field is empty now";
}

TEST_F(UIViewTest, TheSharedCacheLoadsAPathOnceUntilAViewIsDestroyed) {
    WritePanel<fwtest::FullA>();
    const std::string path = "Assets/GameRes/Prefabs/Test/FullA.json";
    auto first = UIView::LoadAsset<BrineFramework::ViewAsset>(path);
    // Copies the handle out of the cache entry, since the entry disappears when the cache is
    // emptied and the handle is still needed.
    const auto handle = *UIView::cacheAssets().Find(path);
    EXPECT_EQ(UIView::LoadAsset<BrineFramework::ViewAsset>(path), first);
    EXPECT_EQ(*UIView::cacheAssets().Find(path), handle) << "the second load is served from the cache";

    // FullB has nothing to do with FullA's path: the cache is shared by all views, and destroying
    // one of them empties the whole of it.
    Built<fwtest::FullB>()->Destroy();
    EXPECT_EQ(UIView::cacheAssets().Size(), 0) << "a view's destruction forgets the cache";
    EXPECT_TRUE(handle->IsValid()) << "without releasing what it held";
    (void)UIView::LoadAsset<BrineFramework::ViewAsset>(path);
    EXPECT_NE(*UIView::cacheAssets().Find(path), handle) << "the next load goes to the resource module again";

    EXPECT_EQ(UIView::LoadAsset<BrineFramework::ViewAsset>("Assets/GameRes/Prefabs/Test/None.json"), nullptr);
    EXPECT_FALSE(UIView::cacheAssets().Contains("Assets/GameRes/Prefabs/Test/None.json"));
    const auto second = *UIView::cacheAssets().Find(path);
    // Unlike the emptying above, this releases the handles too, so the one copied out before turns
    // invalid.
    UIView::Clear();
    EXPECT_FALSE(second->IsValid()) << "Clear releases";
    EXPECT_EQ(UIView::cacheAssets().Size(), 0);
    EXPECT_EQ(UIView::LoadSprite("Common", "none"), "");
}

// Two failures at different depths: first there is no asset to load, then one loads but lacks the
// panel behaviour. Both must end without a single recorded hook.
TEST_F(UIViewTest, AViewThatCannotBeBuiltBindsNothing) {
    auto missing = std::make_shared<fwtest::Missing>();
    EXPECT_FALSE(missing->Create("Missing", PanelLayer()));
    EXPECT_FALSE(missing->IsCreated());
    EXPECT_EQ(missing->viewNode(), nullptr);
    EXPECT_TRUE(m_log.Contains("cannot load the view asset 'Assets/GameRes/Prefabs/Test/Missing.json'"));

    WriteAsset("Prefabs/Test/Missing.json", CELL_ASSET);
    // Counted before the second attempt, so a copy left in the scene would show; the Step lets a
    // node given up for destruction really go.
    const int roots = eng::SceneManager::GetActiveScene().rootCount();
    EXPECT_FALSE(missing->Create("Missing", PanelLayer())) << "a panel needs a panel behaviour";
    EXPECT_TRUE(HookLog().empty());
    Step(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().rootCount(), roots) << "the copy that could not be used is gone";
}

TEST_F(UIViewTest, CreateAsyncLoadsOverFramesAndReportsAMissingAsset) {
    WritePanel<fwtest::FullA>();
    auto view = std::make_shared<fwtest::FullA>();
    // Loading takes frames, so right after the call the task is open and no hook has run. Two
    // steps are enough for it to finish, also for a missing asset, which gives a false result and
    // a log entry.
    eng::Task<bool> task = view->CreateAsync("FullA", PanelLayer());
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(HookLog().empty());
    Step(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_TRUE(view->IsCreated());

    auto missing = std::make_shared<fwtest::Missing>();
    eng::Task<bool> failed = missing->CreateAsync("Missing", PanelLayer());
    Step(2);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_FALSE(failed.Result());
    EXPECT_EQ(m_log.Count("Failed to load prefab: Assets/GameRes/Prefabs/Test/Missing.json"), 1);
}

} // namespace
