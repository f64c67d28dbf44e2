/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position become a local
 * rectangle and position, and how these convert back. Further tests change the parent's size, the
 * parent itself or the local position and check which values stay and which are worked out again.
 * The last two map between screen points and local points through an overlay canvas and a camera
 * canvas. Most tests share a parent of 200 by 100 centred on the origin, so expected numbers can
 * be worked out from its corners.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "engine/camera/Camera.h"

namespace engtest {
namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using eng::Vec3;

class RectTransformTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        parent = MakeRect(nullptr, "Parent", {0, 0}, {200, 100})->GetComponent<RectTransform>();
    }
    RectTransform* Child(const char* name = "Child") {
        return eng::Node::Create(name, parent->node())->AddComponent<RectTransform>();
    }
    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;
        Vec2 local;
    };
    // The size is the anchor span times the parent's size, plus sizeDelta: stretched gives 200 -
    // 20 by 100 - 10. The rectangle is laid around the pivot, which is its local origin. The local
    // position is the anchor point plus the anchored position: for the bottom-left corner, (-100,
    // -50) + (3, 4) = (-97, -46). When the anchors are apart, the pivot picks the point between
    // them, so "pivot left" measures from x = -100.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {5, 5}, {-10, -5, 20, 10}, {5, 5}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 10}, {3, 4}, {0, 0, 20, 10}, {-97, -46}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {20, 10}, {0, 0}, {-20, -10, 20, 10}, {100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}},
        {"stretched across, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 30}, {10, 0}, {0, -15, 200, 30}, {-90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Child(c.name);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->rect(), c.rect);
        EXPECT_TRUE(eng::NearlyEqual(rt->transform().localPosition().xy(), c.local));
        EXPECT_TRUE(eng::NearlyEqual(rt->anchoredPosition(), c.anchored));
    }
}

TEST_F(RectTransformTest, OffsetsInsetAStretchedRectangle) {
    RectTransform* rt = Child();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -5});
    // Read after both setters have run: moving the top-right corner must leave the bottom-left
    // offset as it was.
    EXPECT_TRUE(eng::NearlyEqual(rt->offsetMin(), {10, 20}));
    EXPECT_TRUE(eng::NearlyEqual(rt->offsetMax(), {-30, -5}));
    // Parent spans (-100,-50)..(100,50); the child spans (-90,-30)..(70,45).
    const auto corners = rt->GetWorldCorners();
    EXPECT_TRUE(eng::NearlyEqual(corners[0], Vec3{-90, -30, 0}));
    EXPECT_TRUE(eng::NearlyEqual(corners[2], Vec3{70, 45, 0}));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* corner = Child("Corner");
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({10, 10});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* fill = Child("Fill");
    fill->Stretch();

    parent->SetSizeDelta({400, 300});
    // The parent's top-right corner is now at (200, 150), and the child keeps its distance of 5
    // from both edges.
    EXPECT_TRUE(eng::NearlyEqual(corner->transform().localPosition().xy(), {195, 145}));
    EXPECT_TRUE(eng::NearlyEqual(corner->anchoredPosition(), {-5, -5}));
    EXPECT_EQ(fill->rect(), Rect(-200, -150, 400, 300));
}

TEST_F(RectTransformTest, LocalPositionSetByOtherCodeIsReadBackAsAnchoredPosition) {
    RectTransform* rt = Child();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({10, 10});
    rt->transform().SetLocalPosition({-50, 0, 3});
    // The anchor is the parent's bottom-left corner at (-100, -50), so local (-50, 0) is (50, 50)
    // away from it.
    EXPECT_TRUE(eng::NearlyEqual(rt->anchoredPosition(), {50, 50}));
    rt->SetAnchoredPosition({0, 0});
    // Anchored positions cover x and y only; the depth of 3 set through the transform has to
    // survive.
    EXPECT_TRUE(eng::NearlyEqual(rt->transform().localPosition(), Vec3{-100, -50, 3}));
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredPositionOrWorldPlace) {
    RectTransform* other = MakeRect(nullptr, "Other", {500, 0}, {50, 50})->GetComponent<RectTransform>();
    RectTransform* rt = Child();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({10, 10});

    ASSERT_TRUE(rt->node()->SetParent(other->node(), false));
    EXPECT_TRUE(eng::NearlyEqual(rt->anchoredPosition(), {10, 10}));
    // The new parent is 50 by 50, so its bottom-left corner is at (-25, -25) and the unchanged
    // offset of 10 leads to -15.
    EXPECT_TRUE(eng::NearlyEqual(rt->transform().localPosition().xy(), {-15, -15}));

    const Vec3 world = rt->transform().position();
    ASSERT_TRUE(rt->node()->SetParent(parent->node(), true));
    EXPECT_TRUE(eng::NearlyEqual(rt->transform().position(), world));
    // The world place is (500 - 15, -15) = (485, -15). Measured from the old parent's corner at
    // (-100, -50), that is (585, 35).
    EXPECT_TRUE(eng::NearlyEqual(rt->anchoredPosition(), {585, 35}));
}

TEST_F(RectTransformTest, WorldCornersGoBottomLeftTopLeftTopRightBottomRight) {
    RectTransform* rt = Child();
    rt->SetSizeDelta({20, 10});
    rt->transform().SetLocalScale({2, 2, 1});
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    rt->SetAnchoredPosition({0, 0});
    const auto c = rt->GetWorldCorners();
    // Rotated a quarter turn: local (-10,-5) goes to (10,-20) at scale 2.
    EXPECT_TRUE(eng::NearlyEqual(c[0], Vec3{10, -20, 0}));
    // The order follows the rectangle's own corners, not their place in the world: after the turn
    // its bottom-left corner is at the lower right.
    EXPECT_TRUE(eng::NearlyEqual(c[1], Vec3{-10, -20, 0}));
    EXPECT_TRUE(eng::NearlyEqual(c[2], Vec3{-10, 20, 0}));
    EXPECT_TRUE(eng::NearlyEqual(c[3], Vec3{10, 20, 0}));
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughAnOverlayCanvasWithAScaler) {
    eng::Screen::SetSize(1440, 3120);
    eng::Node* canvasNode = MakeCanvas();
    auto* scaler = canvasNode->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    // Brings the canvas scale up to date now, because the conversions below depend on it.
    eng::Canvas::ForceUpdateCanvases();
    RectTransform* rt = MakeRect(canvasNode, "Panel", {100, 0}, {200, 200})->GetComponent<RectTransform>();

    Vec2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({1080, 1560}, local));
    // The screen centre is (720, 1560) and the canvas scale comes out at 2. The point is 360
    // pixels right of the centre, so 180 canvas units, and the panel's centre is at 100, which
    // leaves 80.
    EXPECT_TRUE(eng::NearlyEqual(local, {80, 0}, 1e-3f));
    EXPECT_TRUE(eng::NearlyEqual(rt->LocalPointToScreenPoint({-100, -100}), {720, 1360}, 1e-3f));
    // On screen the panel covers x from 720 to 1120 and y from 1360 to 1760, so this point is just
    // inside and the next is one pixel past the right edge.
    EXPECT_TRUE(rt->ContainsScreenPoint({919, 1759}));
    EXPECT_FALSE(rt->ContainsScreenPoint({1121, 1560}));
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughACameraCanvas) {
    eng::Node* camNode = eng::Node::Create("UICamera");
    // Off the origin on purpose of the check: the canvas has to follow the camera, so this offset
    // must not show in the screen positions.
    camNode->transform().SetPosition({50, 20, -1000});
    auto* camera = camNode->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(7.8f);
    eng::Node* canvasNode = MakeCanvas();
    auto* canvas = canvasNode->GetComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    eng::Canvas::ForceUpdateCanvases();
    RectTransform* rt = MakeRect(canvasNode, "Panel", {-100, 200}, {100, 100})->GetComponent<RectTransform>();

    const auto corners = rt->GetWorldCorners();
    // The panel's bottom-left corner is at (-150, 150) from the canvas centre. One canvas unit is
    // one pixel here and the screen centre is (360, 780), which gives (210, 930).
    EXPECT_TRUE(eng::NearlyEqual(camera->WorldToScreenPoint(corners[0]).xy(), {210, 930}, 1e-2f));
    Vec2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({260, 980}, local));
    EXPECT_TRUE(eng::NearlyEqual(local, {0, 0}, 1e-2f));
}

} // namespace
} // namespace engtest
