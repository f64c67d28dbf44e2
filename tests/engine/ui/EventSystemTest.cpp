/*
 * Drives the event system with injected pointer input and checks which nodes hear about it and in
 * what order. Input is injected first and handled in the next Step, so several injections before
 * one Step belong to the same frame. Recorder components write what they receive into one shared
 * list, and buttons count their clicks. Positions are given as offsets from the screen centre
 * through Center, so half of a rect's size tells whether a point hits it.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/camera/Camera.h"
#include "engine/ui/RectMask2D.h"

namespace engtest {
namespace {

using eng::Vec2;

/// Records every pointer event it gets as "<node>.<event>".
class Recorder : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler, public eng::IPointerEnterHandler, public eng::IPointerExitHandler,
                 public eng::IBeginDragHandler, public eng::IDragHandler, public eng::IEndDragHandler,
                 public eng::IDropHandler, public eng::IScrollHandler {
public:
    // Has to be set before the first event arrives, since Add writes through it unchecked; Record
    // takes care of that.
    std::vector<std::string>* log = nullptr;
    // The click is recorded before the throw, so the list still shows that the handler ran.
    bool throwOnClick = false;

    void OnPointerDown(eng::PointerEventData&) override { Add("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Add("up"); }
    void OnPointerClick(eng::PointerEventData&) override {
        Add("click");
        if (throwOnClick) {
            throw std::runtime_error("boom");
        }
    }
    void OnPointerEnter(eng::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(eng::PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(eng::PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(eng::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { Add("endDrag"); }
    void OnDrop(eng::PointerEventData&) override { Add("drop"); }
    void OnScroll(eng::PointerEventData&) override { Add("scroll"); }

private:
    void Add(const char* what) { log->push_back(node()->name() + "." + what); }
};

class EventSystemTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Recorders made here share one list, which makes the order across nodes visible. A Recorder
    // also handles drags and scrolling, so a recorded node can take those from a child. Calling
    // this twice on one node adds two recorders, and both write their entries.
    Recorder* Record(eng::Node* n) {
        auto* r = n->AddComponent<Recorder>();
        r->log = &events;
        return r;
    }
    eng::Node* canvas = nullptr;
    std::vector<std::string> events;
};

// The button reaches 50 to each side and 25 up and down: (40, 20) lies inside and (60, 0) outside.
TEST_F(EventSystemTest, TapOnAButtonClicksIt) {
    int clicks = 0;
    MakeButton(canvas, "Ok", {0, 0}, {100, 50}, &clicks);
    Tap(Center({40, 20}));
    EXPECT_EQ(clicks, 1);
    Tap(Center({60, 0})); // outside
    EXPECT_EQ(clicks, 1);
}

// The release still goes to A, where the press began, and only then does the hover move on to B.
// The pointer jumps together with the release, with no move in an earlier frame, so no drag starts
// either.
TEST_F(EventSystemTest, DownAndUpOnDifferentTargetsGiveNoClick) {
    Record(MakeImage(canvas, "A", {-100, 0}, {80, 80})->node());
    Record(MakeImage(canvas, "B", {100, 0}, {80, 80})->node());
    eng::Input::InjectPointerDown(Center({-100, 0}));
    Step();
    eng::Input::InjectPointerUp(Center({100, 0}));
    Step();
    const std::vector<std::string> expected = {"A.enter", "A.down", "A.up", "A.exit", "B.enter"};
    EXPECT_EQ(events, expected);
}

TEST_F(EventSystemTest, TopmostTargetWinsBySortingOrderThenHierarchy) {
    struct Case {
        const char* name;
        int firstOrder;
        int secondOrder;
        const char* winner;
    };
    const Case cases[] = {
        {"same order: later in the hierarchy is on top", 0, 0, "Second"},
        {"higher sorting order is on top", 10, 0, "First"},
        {"negative orders sort below", -1, 0, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases; without this, events[0] would still name the first
        // winner.
        events.clear();
        eng::Node* first = MakeCanvas("CanvasA", c.firstOrder);
        eng::Node* second = MakeCanvas("CanvasB", c.secondOrder);
        Record(MakeImage(first, "First", {}, {100, 100})->node());
        Record(MakeImage(second, "Second", {}, {100, 100})->node());
        Tap(Center());
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0], std::string(c.winner) + ".enter");
        eng::DestroyImmediate(first);
        eng::DestroyImmediate(second);
        // Runs one frame with both canvases gone before the next case builds its own.
        Step();
    }
}

// Panel comes before Later in the hierarchy, so by that order alone Later would be on top. The
// popup's sorting order of 1 lifts its content above the rest of the canvas, which has a lower
// order.
TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingDrawsAboveLaterSiblings) {
    eng::Node* panel = MakeRect(canvas, "Panel", {}, {300, 300});
    eng::Node* popup = MakeCanvas("Popup", 1, panel);
    Record(MakeImage(popup, "InPopup", {}, {100, 100})->node());
    Record(MakeImage(canvas, "Later", {}, {100, 100})->node());
    Tap(Center());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "InPopup.enter");
}

TEST_F(EventSystemTest, CameraSpaceCanvasIsHitThroughItsCamera) {
    eng::Node* camNode = eng::Node::Create("UICamera");
    camNode->transform().SetPosition({0, 0, -1000});
    auto* camera = camNode->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(7.8f);
    eng::Node* root = MakeCanvas("UICanvas", 0);
    auto* c = root->GetComponent<eng::Canvas>();
    c->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(camera);
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    // 1080/720 and 2340/1560 are both 1.5, so the factor doesn't depend on the match setting. The
    // button's centre moves to (150, -300) pixels from the screen centre (540, 1170), and half its
    // size becomes 75 x 45. An x offset of 70 is thus a hit and 80 a miss. The Step further down
    // has to place the canvas before the taps.
    eng::Screen::SetSize(1080, 2340); // 1.5 x the reference
    int clicks = 0;
    MakeButton(root, "Play", {100, -200}, {100, 60}, &clicks);
    Step();
    Tap({540 + 150 + 70, 1170 - 300 + 40}); // inside: 75 x 45 pixels from the centre at most
    EXPECT_EQ(clicks, 1);
    Tap({540 + 150 + 80, 1170 - 300});
    EXPECT_EQ(clicks, 1);
}

// The icon lies on top and is what the pointer hits, but it handles no clicks, so the click goes
// up to the button above it in the hierarchy.
TEST_F(EventSystemTest, HandlersAreFoundUpTheParents) {
    int clicks = 0;
    eng::Button* button = MakeButton(canvas, "Button", {}, {200, 100}, &clicks);
    eng::Image* icon = MakeImage(button->node(), "Icon", {}, {50, 50});
    (void)icon;
    Tap(Center());
    EXPECT_EQ(clicks, 1);
}

// Two buttons of the same size overlap, and the group holds only the upper one. A group that
// doesn't block lets the ray through to the lower button, whatever its interactable flag says. One
// that blocks but isn't interactable still takes the hit, so neither button clicks.
TEST_F(EventSystemTest, CanvasGroupsDecideWhatTapsReach) {
    struct Case {
        const char* name;
        bool interactable;
        bool blocksRaycasts;
        int topClicks;
        int bottomClicks;
    };
    const Case cases[] = {
        {"open group", true, true, 1, 0},
        {"not blocking: taps pass through", true, false, 0, 1},
        {"not interactable: the button swallows the tap", false, true, 0, 0},
        {"hidden panel", false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = MakeCanvas("Root");
        int bottom = 0;
        int top = 0;
        MakeButton(root, "Bottom", {}, {200, 200}, &bottom);
        eng::Node* panel = MakeRect(root, "Panel", {}, {400, 400});
        auto* group = panel->AddComponent<eng::CanvasGroup>();
        group->SetInteractable(c.interactable);
        group->SetBlocksRaycasts(c.blocksRaycasts);
        eng::Button* button = MakeButton(panel, "Top", {}, {200, 200}, &top);
        Step();
        // The button's own setting was never touched; the answer comes from the group above it.
        EXPECT_EQ(button->IsInteractable(), c.interactable);
        Tap(Center());
        EXPECT_EQ(top, c.topClicks);
        EXPECT_EQ(bottom, c.bottomClicks);
        eng::DestroyImmediate(root);
    }
}

TEST_F(EventSystemTest, NonRaycastTargetsAndMaskedOutPartsAreNotHit) {
    int clicks = 0;
    MakeButton(canvas, "Below", {}, {600, 600}, &clicks);
    eng::Image* deco = MakeImage(canvas, "Decoration", {}, {600, 600});
    deco->SetRaycastTarget(false);
    // The mask shows only 50 units to each side of the centre. A tap at x = 200 misses the visible
    // part of the item and reaches Below, through the decoration, which takes no raycasts. A tap
    // at (10, 10) hits the item, so the click count stays at 1.
    eng::Node* viewport = MakeRect(canvas, "Viewport", {}, {100, 100});
    viewport->AddComponent<eng::RectMask2D>();
    Record(MakeImage(viewport, "Item", {0, 0}, {400, 400})->node());

    Tap(Center({200, 0})); // the item reaches here but is clipped
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());
    Tap(Center({10, 10}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events.empty());
}

// Cover has no handlers and still keeps the tap from the button: the topmost hit decides, even if
// nothing there reacts. Only when the overlay's raycaster is switched off does the tap get
// through.
TEST_F(EventSystemTest, DisabledRaycasterTakesItsCanvasOutOfRaycasts) {
    int clicks = 0;
    MakeButton(canvas, "Below", {}, {200, 200}, &clicks);
    eng::Node* overlay = MakeCanvas("Overlay", 10);
    MakeImage(overlay, "Cover", {}, {720, 1560});
    auto* raycaster = overlay->AddComponent<eng::GraphicRaycaster>();
    Tap(Center());
    EXPECT_EQ(clicks, 0);
    raycaster->SetEnabled(false);
    Tap(Center());
    EXPECT_EQ(clicks, 1);
}

// Five pixels don't start a drag, thirty do. The move that crosses the threshold gives both
// beginDrag and the first drag, and the next move one more drag. On release the order is up, drop,
// endDrag; the list is its own drop target because the pointer is still over it, and no click
// follows.
TEST_F(EventSystemTest, DragPastTheThresholdCancelsTheClick) {
    eng::Node* list = MakeImage(canvas, "List", {}, {400, 400})->node();
    Record(list);
    eng::Input::InjectPointerDown(Center());
    Step();
    eng::Input::InjectPointerMove(Center({5, 0})); // within the threshold
    Step();
    eng::Input::InjectPointerMove(Center({30, 0}));
    Step();
    eng::Input::InjectPointerMove(Center({60, 0}));
    Step();
    eng::Input::InjectPointerUp(Center({60, 0}));
    Step();
    const std::vector<std::string> expected = {"List.enter", "List.down",  "List.beginDrag", "List.drag",
                                               "List.drag",  "List.up",    "List.drop",      "List.endDrag"};
    EXPECT_EQ(events, expected);
}

// The button takes the press, but the drag goes to the nearest parent that handles drags, here
// Scroll. The start of the drag ends the button's press. At (0, 40) the pointer is still over the
// button, which reaches up to 50, so the missing click is due to the drag and not to leaving the
// button.
TEST_F(EventSystemTest, DragHandlerAboveThePressedNodeTakesTheDragAndEndsThePress) {
    eng::Node* scroll = MakeImage(canvas, "Scroll", {}, {400, 400})->node();
    Record(scroll);
    int clicks = 0;
    eng::Button* item = MakeButton(scroll, "Item", {}, {100, 100}, &clicks);
    eng::Input::InjectPointerDown(Center());
    Step();
    EXPECT_TRUE(item->isPointerDown());
    eng::Input::InjectPointerMove(Center({0, 40}));
    Step();
    EXPECT_FALSE(item->isPointerDown());
    eng::Input::InjectPointerUp(Center({0, 40}));
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(std::find(events.begin(), events.end(), "Scroll.endDrag"), events.end());
}

// Enter and exit run from the child up to the parent. Going from Left to Right leaves Parent
// hovered, so Parent gets neither an exit nor a second enter; its exit comes only when the pointer
// leaves the whole area.
TEST_F(EventSystemTest, HoverSendsExitThenEnterUpToTheCommonParent) {
    eng::Node* parent = MakeImage(canvas, "Parent", {}, {400, 400})->node();
    Record(parent);
    Record(MakeImage(parent, "Left", {-100, 0}, {100, 100})->node());
    Record(MakeImage(parent, "Right", {100, 0}, {100, 100})->node());
    eng::Input::InjectPointerMove(Center({-100, 0}));
    Step();
    eng::Input::InjectPointerMove(Center({100, 0}));
    Step();
    eng::Input::InjectPointerMove(Center({0, 1000}));
    Step();
    const std::vector<std::string> expected = {"Left.enter", "Parent.enter", "Left.exit",
                                               "Right.enter", "Right.exit", "Parent.exit"};
    EXPECT_EQ(events, expected);
}

TEST_F(EventSystemTest, PressedNodeDestroyedBeforeTheReleaseGetsNothingMore) {
    int clicks = 0;
    eng::Button* b = MakeButton(canvas, "Gone", {}, {100, 100}, &clicks);
    eng::Input::InjectPointerDown(Center());
    Step();
    eng::Destroy(b->node());
    // Destroy is deferred, so this frame has to end before the release comes; by then the pressed
    // node is gone.
    Step();
    eng::Input::InjectPointerUp(Center());
    Step(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, HandlersMayFreeTheNodesTheyAreToldAbout) {
    // Phase hooks are no component hooks, so DestroyImmediate frees at once here.
    eng::Node* panel = MakeImage(canvas, "Panel", {}, {300, 300})->node();
    eng::Button* close = MakeButton(panel, "Close", {}, {100, 100});
    // Frees the panel and with it the very button whose onClick is running, so neither the button
    // nor the event code may touch them after the call returns.
    close->onClick += [panel] { eng::DestroyImmediate(panel); };
    Tap(Center());
    EXPECT_EQ(canvas->childCount(), 0);

    eng::Node* other = MakeImage(canvas, "Other", {}, {100, 100})->node();
    Record(other);
    Step();
    eng::Input::InjectPointerMove(Center());
    Step();
    // Freed while the pointer is still over it. The next move finds the hovered node gone and must
    // drop it without an exit call.
    eng::DestroyImmediate(other);
    eng::Input::InjectPointerMove(Center({1, 1}));
    Step();
    EXPECT_EQ(events.size(), 1u); // the enter; no exit to a freed node
}

// Both recorders sit on the same node. A count of two clicks shows that the throw from the first
// didn't keep the second from running. The capture has to exist before the tap to see the logged
// message.
TEST_F(EventSystemTest, HandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    eng::LogCapture capture;
    eng::Node* n = MakeImage(canvas, "Thrower", {}, {100, 100})->node();
    Record(n)->throwOnClick = true;
    Record(n);
    Tap(Center());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Thrower.click"), 2);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(EventSystemTest, ScrollGoesToTheHandlerUnderThePointer) {
    Record(MakeImage(canvas, "List", {}, {400, 400})->node());
    // The move puts the pointer over the list in the same frame in which the scroll arrives; a
    // scroll goes to what lies under the pointer.
    eng::Input::InjectPointerMove(Center());
    eng::Input::InjectScroll({0, 2});
    Step();
    EXPECT_NE(std::find(events.begin(), events.end(), "List.scroll"), events.end());
}

TEST_F(EventSystemTest, DisablingReleasesAPressInProgress) {
    eng::Button* b = MakeButton(canvas, "Held", {}, {100, 100});
    eng::Input::InjectPointerDown(Center());
    Step();
    ASSERT_TRUE(b->isPointerDown());
    // No Step follows: switching the event system off has to end the press and the hover within
    // the call, since it will handle no later release.
    eng::EventSystem::Main().SetEnabled(false);
    EXPECT_FALSE(b->isPointerDown());
    EXPECT_FALSE(b->isPointerInside());
}

// Lists images that have no handlers as well. The nearest hit comes first and has the greater
// depth, and of two siblings the later one is nearer.
TEST_F(EventSystemTest, RaycastAllListsHitsNearestFirst) {
    MakeImage(canvas, "Back", {}, {300, 300});
    MakeImage(canvas, "Front", {}, {100, 100});
    std::vector<eng::RaycastResult> hits;
    eng::EventSystem::Main().RaycastAll(Center(), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node.Get()->name(), "Front");
    EXPECT_EQ(hits[1].node.Get()->name(), "Back");
    EXPECT_GT(hits[0].depth, hits[1].depth);
}

} // namespace
} // namespace engtest
