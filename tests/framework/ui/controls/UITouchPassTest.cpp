/*
 * Checks that a UITouchPass lying over other graphics hands pointer events to what is beneath it.
 * Nodes made later on the canvas lie on top, so each test builds its stack from the bottom up and
 * adds the pass layer last. Taps are judged by the click counter of a button underneath, drags by
 * the order of events in DragRecorder and by the target the pass layer remembers between press and
 * release.
 */
#include "framework/ui/controls/UITouchPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

/// Records the drag events it gets.
class DragRecorder : public eng::Component, public eng::IInitializePotentialDragHandler, public eng::IBeginDragHandler,
                     public eng::IDragHandler, public eng::IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnInitializePotentialDrag(eng::PointerEventData&) override { events.push_back("potential"); }
    void OnBeginDrag(eng::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(eng::PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { events.push_back("end"); }
};

class UITouchPassTest : public engtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    UITouchPass* MakePass(const std::string& name) {
        // At 400 by 400 the layer covers the button, cover and list used here, so a pointer at the
        // centre meets it first.
        return MakeImage(canvas, name, {0, 0}, {400, 400})->node()->AddComponent<UITouchPass>();
    }
    eng::Node* canvas = nullptr;
    int clicks = 0;
};

TEST_F(UITouchPassTest, TapOnThePassLayerClicksTheButtonBelow) {
    MakeButton(canvas, "Button", {0, 0}, {200, 100}, &clicks);
    MakePass("Pass");
    Tap(Center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITouchPassTest, OtherPassLayersAreSkippedOnTheWayDown) {
    MakeButton(canvas, "Button", {0, 0}, {200, 100}, &clicks);
    // With two layers stacked, the upper one must not pick the lower as its target; one tap must
    // still give exactly one click, not two.
    MakePass("LowerPass");
    MakePass("UpperPass");
    Tap(Center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITouchPassTest, AGraphicWithoutAHandlerEndsTheForwarding) {
    MakeButton(canvas, "Button", {0, 0}, {200, 100}, &clicks);
    // The cover lies between button and pass layer. It handles no click but does catch the
    // pointer, so the search stops there instead of reaching the button.
    MakeImage(canvas, "Cover", {0, 0}, {300, 300});
    MakePass("Pass");
    Tap(Center());
    EXPECT_EQ(clicks, 0);

    // A cover that catches no pointer is looked through.
    canvas->Find("Cover")->GetComponent<eng::Image>()->SetRaycastTarget(false);
    Tap(Center());
    // The counter is not reset between the taps, so 1 means that only the second got through.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITouchPassTest, DragStartedOnThePassGoesToTheListBelowUntilItEnds) {
    auto* list = MakeImage(canvas, "List", {0, 0}, {300, 300})->node()->AddComponent<DragRecorder>();
    UITouchPass* pass = MakePass("Pass");

    eng::Input::InjectPointerDown(Center());
    Step();
    // The target is chosen on the press, before any movement, and kept so that the whole drag goes
    // to the same node.
    EXPECT_EQ(pass->CacheNode(), list->node());
    for (int i = 1; i <= 4; ++i) {
        eng::Input::InjectPointerMove(Center({0, 10.0f * static_cast<float>(i)}));
        Step();
    }
    EXPECT_TRUE(pass->isPicking());
    eng::Input::InjectPointerUp(Center({0, 40}));
    Step(2);

    // The first three events and the last are pinned; how many drags come between them is left
    // open.
    ASSERT_GE(list->events.size(), 4u);
    EXPECT_EQ(list->events.front(), "potential");
    EXPECT_EQ(list->events[1], "begin");
    EXPECT_EQ(list->events[2], "drag");
    EXPECT_EQ(list->events.back(), "end");
    EXPECT_FALSE(pass->isPicking());
    // The remembered target is dropped with the end of the drag, so the next press has to look for
    // its own.
    EXPECT_EQ(pass->CacheNode(), nullptr);
}

TEST_F(UITouchPassTest, SelectionEventsAreDropped) {
    UITouchPass* pass = MakePass("Pass");
    // Called directly with the select interface: the handler type alone makes PassEvent refuse,
    // whatever the callable would do.
    EXPECT_EQ(pass->PassEvent<eng::ISelectHandler>(nullptr, [](eng::ISelectHandler& h) { h.OnSelect(); }), nullptr);
}

} // namespace
