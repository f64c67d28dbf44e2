/*
 * Checks scrolling of a list by position, drag, inertia and mouse wheel, and how a drag affects a
 * button inside it. Input is injected and consumed by stepping frames, after which the tests read
 * the content's anchored position. That y is 0 at the top of the list and grows as the list
 * scrolls down, up to 1000 - 300 = 700 at the end.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::ScrollRect;
using eng::Vec2;

/// A 200 x 300 viewport showing the top of a 200 x 1000 content list.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::Node* canvas = MakeCanvas();
        eng::Node* view = MakeImage(canvas, "Scroll View", {}, {200, 300})->node();
        view->AddComponent<eng::RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = MakeRect(view, "Content", {}, {200, 1000})->GetComponent<eng::RectTransform>();
        // Anchors and pivot lie on the top edge, so the anchored y is directly the distance
        // scrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged += [this](Vec2 p) { positions.push_back(p); };
    }
    // Each move gets its own frame, so the number of steps sets the drag speed. The last step
    // lands exactly on the target, and the cast keeps the fraction from being an integer division.
    void Drag(Vec2 from, Vec2 to, int steps) {
        eng::Input::InjectPointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            eng::Input::InjectPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Step();
        }
        eng::Input::InjectPointerUp(to);
        Step();
    }
    ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    std::vector<Vec2> positions;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    // The normalized value runs against the anchored y: 1 is y = 0, 0 is y = 700 and 0.5 is y =
    // 350.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 350.0f, 1e-3f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaCarriesItOn) {
    Drag(Center({0, -100}), Center({0, 100}), 10);
    const float released = content->anchoredPosition().y;
    // Dragged up by 200; the looser bound leaves room for a part of the drag that does not move
    // the content.
    EXPECT_GT(released, 150.0f);
    EXPECT_GT(scroll->velocity().y, 0.0f);
    StepTime(0.5);
    const float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released);
    StepTime(5.0);
    // An exact zero: the glide has to come to a stop, not just become very slow.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(content->anchoredPosition().y, 700.0f + 0.5f);
}

TEST_F(ScrollRectTest, InertiaRunsOnUnscaledTime) {
    Drag(Center({0, -100}), Center({0, 100}), 10);
    eng::Time::SetTimeScale(0.0f);
    const float released = content->anchoredPosition().y;
    StepTime(0.5);
    EXPECT_GT(content->anchoredPosition().y, released);
    // The time scale is set by a static call and is not tied to this fixture, so it is put back
    // for whatever runs next.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterOverscroll) {
    Drag(Center({0, 100}), Center({0, 0}), 5); // pull down past the top
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    EXPECT_GT(content->anchoredPosition().y, -100.0f); // the rubber band gives less than the drag
    StepTime(2.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
    scroll->SetMovementType(eng::MovementType::Clamped);
    Drag(Center({0, 100}), Center({0, -50}), 5);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    // Without inertia the content stays where the drag leaves it, so the check sees the clamp
    // alone. The drag of over 2000 goes far past the 700 available.
    scroll->SetInertia(false);
    Drag(Center({0, -140}), Center({0, 2000}), 5);
    EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 1e-3f);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivity) {
    scroll->SetScrollSensitivity(30.0f);
    // Puts the pointer over the view first, so the wheel has something to act on.
    eng::Input::InjectPointerMove(Center());
    eng::Input::InjectScroll({0, -2}); // towards the user: further down the list
    Step();
    // Two notches at a sensitivity of 30 move the list by 60.
    EXPECT_NEAR(content->anchoredPosition().y, 60.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ButtonInsideTheListClicksOnTapButNotAfterADrag) {
    int clicks = 0;
    eng::Button* item = MakeButton(content->node(), "Item", {0, -50}, {200, 100}, &clicks);
    // Anchored to the top of the content, the button covers 50 to 150 above the centre of the
    // view, so the tap at 100 hits its middle.
    item->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1}); // 50 below the top
    Tap(Center({0, 100}));
    EXPECT_EQ(clicks, 1);
    // Both ends lie in the area the button covered, so it is the drag, not leaving the button,
    // that holds back the click.
    Drag(Center({0, 100}), Center({0, 60}), 4);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engtest
