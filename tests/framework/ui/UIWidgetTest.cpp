/*
 * Checks how widgets are built under an opened panel, found by id, hidden and destroyed. A base
 * template derives each test widget's asset path and log entries from its class name, so one-line
 * classes suffice. The fixture opens a FullA panel and then empties the shared HookLog, so the log
 * holds only what the test itself causes. Leftovers are found by comparing the log, the content
 * node's child count and the timer count with earlier values; a removed node needs a Step before
 * it is gone.
 */
#include "framework/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/core/TimerManager.h"
#include "framework/ui/UIFixture.h"

namespace fwtest {
namespace {

using BrineFramework::CreateWidget;
using BrineFramework::UIWidget;
using BrineFramework::UIWidgetBehaviour;

/// A widget asset: the root with its behaviour and one exported "Button".
std::string WidgetAsset(const std::string& name) {
    // The behaviour stands second, after the RectTransform, and its one entry finds the child by
    // the name "Button". BindComp with the indexes 0, 0 depends on this entry being first.
    const Json behaviour = {{"type", "UIWidgetBehaviour"},
                            {"m_OpElementList", Json::array({{{"m_Target", "Button"}, {"m_ComponentList", {"Button"}}}})}};
    const Json button = {{"name", "Button"},
                         {"components",
                          {{{"type", "RectTransform"}, {"sizeDelta", {100, 40}}}, {{"type", "Image"}}, {{"type", "Button"}}}}};
    const Json root = {{"name", name},
                       {"components", {{{"type", "RectTransform"}, {"sizeDelta", {200, 100}}}, behaviour}},
                       {"children", {button}}};
    return root.dump();
}

/// Records its hooks as "<Class>.<Hook>"; a timer started in OnCreating shows leaks.
template <class Self> class TestWidget : public UIWidget {
public:
    int opens = 0;
    // Runs in the middle of Create, which lets a test change the panel while this widget is still
    // being built.
    std::function<void(TestWidget&)> onCreating;

    [[nodiscard]] std::string ViewAssetPath() const override {
        return "Assets/GameRes/Prefabs/Test/" + BrineFramework::SimpleTypeName<Self>() + ".json";
    }
    [[nodiscard]] eng::Button* button() const { return m_Button.Get(); }

protected:
    void Note(const std::string& hook) const { HookLog().push_back(BrineFramework::SimpleTypeName<Self>() + "." + hook); }
    void OnBindCompsAndEvents() override {
        m_Button = BindComp<eng::Button>("m_Button", 0, 0);
        BindEvent(m_Button.Get());
    }
    // The events are unbound first, because the reference that UnbindEvent needs is cleared right
    // after.
    void OnUnbindCompsAndEvents() override {
        UnbindEvent(m_Button.Get());
        m_Button = nullptr;
    }
    // The 30 s delay outlasts the time these tests step through, so a living widget adds exactly
    // one to the timer count.
    void OnCreating() override {
        Note("OnCreating");
        (void)Delay(30.0f, [] {});
        if (onCreating) {
            onCreating(*this);
        }
    }
    void OnOpen() override {
        ++opens;
        Note("OnOpen");
    }
    void OnDestroying() override { Note("OnDestroying"); }
    void OnDestroyed() override { Note("OnDestroyed"); }

    eng::Ref<eng::Button> m_Button;
};

class CellA : public TestWidget<CellA> {};
class CellB : public TestWidget<CellB> {};
// SetUp writes no asset for this class, so it can be built only on a slot.
class NoAsset : public TestWidget<NoAsset> {};
class PanelAsWidget : public TestWidget<PanelAsWidget> {};

class UIWidgetTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        InitRoot();
        WritePanel<FullA>();
        WriteAsset("Prefabs/Test/CellA.json", WidgetAsset("CellA"));
        WriteAsset("Prefabs/Test/CellB.json", WidgetAsset("CellB"));
        panel = UI().OpenPanel<FullA>();
        // A fatal failure in SetUp keeps gtest from running the test body, which uses panel
        // unchecked.
        ASSERT_NE(panel, nullptr);
        content = panel->viewNode()->Find("Content");
        HookLog().clear();
    }
    [[nodiscard]] static int Count(const std::string& entry) {
        return static_cast<int>(std::count(HookLog().begin(), HookLog().end(), entry));
    }
    // Covers the timers of all views, waiting ones too, so a new timer counts even before it is
    // active. Tests therefore compare it with an earlier count and not with a fixed number.
    static int Timers() {
        auto& timers = BrineFramework::Timer::TimerManager::Instance();
        return timers.ActiveCount() + timers.WaitingCount();
    }

    std::shared_ptr<FullA> panel;
    eng::Node* content = nullptr;
};

// One CreateWidget call loads, builds, registers and opens the widget; without an id, the class
// name serves as the id.
TEST_F(UIWidgetTest, WidgetFromItsAssetIsKeptUnderItsClassNameOpenedOnceAndVisible) {
    std::shared_ptr<CellA> cell = CreateWidget<CellA>(*panel, content);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(panel->ExistWidget("CellA"));
    EXPECT_EQ(BrineFramework::GetWidget<CellA>(*panel), cell);
    EXPECT_EQ(BrineFramework::GetWidget<CellB>(*panel), nullptr);
    EXPECT_EQ(cell->widgetId(), "CellA");
    EXPECT_EQ(cell->parentView(), panel.get());
    EXPECT_EQ(cell->opens, 1);
    EXPECT_TRUE(cell->Visible());
    EXPECT_EQ(cell->viewNode()->parent(), content);
    EXPECT_NE(cell->widgetBehaviour(), nullptr);
    EXPECT_NE(cell->button(), nullptr);
    EXPECT_EQ(cell->Layer(), BrineFramework::PanelLayer::Block);
}

TEST_F(UIWidgetTest, DuplicateIdIsRefusedBeforeTheWidgetIsBuilt) {
    ASSERT_NE(CreateWidget<CellA>(*panel, content), nullptr);
    ASSERT_NE(CreateWidget<CellB>(*panel, "row", content), nullptr);
    const int children = content->childCount();
    const int timers = Timers();
    HookLog().clear();

    EXPECT_EQ(CreateWidget<CellA>(*panel, content), nullptr);
    // The id "row" belongs to a CellB, yet it also blocks a CellA; "row2" further down shows that
    // a class may be used twice when the ids differ.
    EXPECT_EQ(CreateWidget<CellA>(*panel, "row", content), nullptr) << "ids are unique whatever the class";
    EXPECT_TRUE(HookLog().empty()) << "no hook of a refused widget runs";
    EXPECT_EQ(content->childCount(), children) << "no node is left behind";
    EXPECT_EQ(Timers(), timers) << "no timer is left behind";
    EXPECT_EQ(m_log.Count("already has a widget 'CellA'; nothing was built"), 1);
    EXPECT_EQ(m_log.Count("already has a widget 'row'; nothing was built"), 1);
    EXPECT_NE(CreateWidget<CellA>(*panel, "row2", content), nullptr);
}

TEST_F(UIWidgetTest, IdTakenWhileTheWidgetIsBuiltDestroysTheNewWidget) {
    auto inner = std::make_shared<std::shared_ptr<CellB>>();
    auto outer = std::make_shared<CellA>();
    // The id is free when outer starts building, and OnCreating then gives it to a CellB, so a
    // check made beforehand cannot catch the clash. The test takes the two steps by hand: Create
    // succeeds, then AddBuiltWidget finds the id taken, destroys outer and leaves the CellB in
    // place.
    outer->onCreating = [this, inner](TestWidget<CellA>&) { *inner = CreateWidget<CellB>(*panel, "same", content); };
    EXPECT_TRUE(outer->Create("same", panel, content));
    EXPECT_FALSE(BrineFramework::detail::AddBuiltWidget(*panel, "same", outer));
    EXPECT_TRUE(outer->IsDestroyed());
    EXPECT_EQ(panel->GetWidget("same"), *inner);
}

TEST_F(UIWidgetTest, MissingAssetOrADeadParentBuildsNothing) {
    EXPECT_EQ(CreateWidget<NoAsset>(*panel, content), nullptr);
    EXPECT_FALSE(panel->ExistWidget("NoAsset"));
    EXPECT_EQ(Count("NoAsset.OnCreating"), 0);

    // This exists as an object, but its Create never ran; an object alone is not enough to be a
    // parent.
    auto loose = std::make_shared<FullB>();
    EXPECT_EQ(CreateWidget<CellA>(*loose, content), nullptr) << "a parent that was never created";
    EXPECT_TRUE(m_log.Contains("needs a living parent view"));
}

TEST_F(UIWidgetTest, SlotWidgetUsesTheSlotNodeAndTakesItAlongWhenDestroyed) {
    std::unique_ptr<eng::Node> slotNode = eng::Node::CreateDetached("Slot");
    slotNode->AddComponent<eng::RectTransform>();
    auto* slot = slotNode->AddComponent<UIWidgetBehaviour>();
    eng::Node* slotRaw = content->AddChild(std::move(slotNode));
    eng::Node* button = eng::Node::Create("Button", slotRaw);
    button->AddComponent<eng::RectTransform>();
    auto* exported = button->AddComponent<eng::Button>();
    // Fills by hand what an asset would list: entry 0 with component 0, the place where
    // OnBindCompsAndEvents looks for the Button.
    slot->m_OpElementList.resize(1);
    slot->m_OpElementList[0].m_Target = button;
    slot->m_OpElementList[0].m_ComponentList.emplace_back(exported);

    const eng::Ref<UIWidgetBehaviour> slotField = slot; // as a binding class holds it
    std::shared_ptr<NoAsset> widget = CreateWidget<NoAsset>(*panel, slotField.Get());
    ASSERT_NE(widget, nullptr) << "no asset is loaded for a slot";
    EXPECT_EQ(widget->viewNode(), slotRaw);
    EXPECT_EQ(slotRaw->parent(), content);
    EXPECT_EQ(widget->button(), exported);
    EXPECT_FALSE(widget->isPooledNode());

    eng::Node* elsewhere = panel->viewNode();
    // The slot's node goes with the Step. slotField then reads null, so the last CreateWidget has
    // no slot and is refused although its parent is alive.
    panel->DestroyWidget("NoAsset");
    Step();
    EXPECT_EQ(content->Find("Slot"), nullptr) << "the slot's node goes with its widget";
    EXPECT_EQ(CreateWidget<NoAsset>(*panel, elsewhere, slotField.Get()), nullptr);
    EXPECT_TRUE(m_log.Contains("has no slot to be built on"));
}

TEST_F(UIWidgetTest, SlotMovesUnderTheGivenParentAndAPanelAssetIsNoWidget) {
    std::unique_ptr<eng::Node> slotNode = eng::Node::CreateDetached("Slot");
    slotNode->AddComponent<eng::RectTransform>();
    auto* slot = slotNode->AddComponent<UIWidgetBehaviour>();
    content->AddChild(std::move(slotNode));
    eng::Node* target = panel->viewNode();
    // The slot starts under content and the call names the panel's root as parent, so building
    // moves the existing node.
    std::shared_ptr<NoAsset> widget = CreateWidget<NoAsset>(*panel, "moved", target, slot);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->viewNode()->parent(), target);

    // This asset is made for a panel and has no widget behaviour at its root, so the widget is
    // refused. After the Step, content has its old child count again.
    WriteAsset("Prefabs/Test/PanelAsWidget.json", PanelAsset("PanelAsWidget", {}));
    const int children = content->childCount();
    EXPECT_EQ(CreateWidget<PanelAsWidget>(*panel, content), nullptr);
    EXPECT_FALSE(panel->ExistWidget("PanelAsWidget"));
    Step();
    EXPECT_EQ(content->childCount(), children);
}

TEST_F(UIWidgetTest, DestroyingTheParentDestroysItsWidgetsFirstAndTheirTimers) {
    ASSERT_NE(CreateWidget<CellA>(*panel, content), nullptr);
    ASSERT_NE(CreateWidget<CellB>(*panel, content), nullptr);
    // Includes the 30 s timers of both cells, one each; the panel's destruction has to bring the
    // number down by exactly these 2. The widgets go in the order they were created, before the
    // panel's first hook.
    const int timers = Timers();
    HookLog().clear();
    ASSERT_TRUE(UI().DestroyPanel<FullA>().ok());
    // Fatal, because the indexes 0 to 4 below would read past the end of a shorter log.
    ASSERT_GE(HookLog().size(), 5u);
    EXPECT_EQ(HookLog()[0], "CellA.OnDestroying");
    EXPECT_EQ(HookLog()[1], "CellA.OnDestroyed");
    EXPECT_EQ(HookLog()[2], "CellB.OnDestroying");
    EXPECT_EQ(HookLog()[3], "CellB.OnDestroyed");
    EXPECT_EQ(HookLog()[4], "FullA.OnDestroying");
    Step();
    EXPECT_EQ(Timers(), timers - 2);
    EXPECT_FALSE(panel->HasWidgetTable());
}

TEST_F(UIWidgetTest, DestroyWidgetAndDestroySelfRemoveOnlyWhatIsThere) {
    EXPECT_FALSE(panel->ExistWidget("CellA"));
    panel->DestroyWidget("CellA"); // nothing there: nothing happens
    std::shared_ptr<CellA> a = CreateWidget<CellA>(*panel, content);
    std::shared_ptr<CellB> b = CreateWidget<CellB>(*panel, content);
    b->DestroySelf();
    EXPECT_FALSE(panel->ExistWidget("CellB"));
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(b->parentView(), nullptr);
    // This also frees the id, which the next CreateWidget<CellA> relies on.
    BrineFramework::DestroyWidget<CellA>(*panel);
    EXPECT_TRUE(a->IsDestroyed());
    ASSERT_NE(CreateWidget<CellA>(*panel, content), nullptr);
    panel->DestroyAllWidgets();
    EXPECT_FALSE(panel->ExistWidget("CellA"));
    EXPECT_FALSE(panel->HasWidgetTable());
}

TEST_F(UIWidgetTest, SetVisibleHidesTheNodeAndKeepsTheWidget) {
    std::shared_ptr<CellA> cell = CreateWidget<CellA>(*panel, content);
    // Hiding just switches the node off: the registration and the timer from OnCreating stay, so
    // SetVisible(true) can undo it.
    cell->SetVisible(false);
    EXPECT_FALSE(cell->Visible());
    EXPECT_FALSE(cell->viewNode()->activeSelf());
    EXPECT_TRUE(panel->ExistWidget("CellA"));
    EXPECT_EQ(cell->TimerCount(), 1);
    cell->SetVisible(true);
    EXPECT_TRUE(cell->Visible());
    EXPECT_TRUE(cell->viewNode()->activeSelf());
}

} // namespace
} // namespace fwtest
