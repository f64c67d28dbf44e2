#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::Vec2;
using eng::Vec3;

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, RootCanvasCoversTheScreenInScaledUnits) {
    eng::Screen::SetSize(1080, 1920);
    eng::Node* n = MakeCanvas();
    auto* scaler = n->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(0.0f);
    eng::Canvas::ForceUpdateCanvases();

    auto* rt = n->GetComponent<eng::RectTransform>();
    EXPECT_TRUE(eng::NearlyEqual(rt->rect().size(), {720, 1280}, 1e-3f));
    const auto corners = rt->GetWorldCorners();
    EXPECT_TRUE(eng::NearlyEqual(corners[0], Vec3{0, 0, 0}, 1e-2f));
    EXPECT_TRUE(eng::NearlyEqual(corners[2], Vec3{1080, 1920, 0}, 1e-2f));
    EXPECT_FLOAT_EQ(n->GetComponent<eng::Canvas>()->scaleFactor(), 1.5f);
}

TEST_F(CanvasTest, ScreenResizeIsFollowedByTheNextFrame) {
    eng::Node* n = MakeCanvas();
    eng::RectTransform* fill = MakeRect(n, "Fill", {}, {})->GetComponent<eng::RectTransform>();
    fill->Stretch();
    eng::Screen::SetSize(800, 600);
    Step();
    EXPECT_TRUE(eng::NearlyEqual(fill->rect().size(), {800, 600}));
    EXPECT_TRUE(eng::NearlyEqual(fill->transform().position().xy(), {400, 300}));
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
    eng::Node* root = MakeCanvas("Root", 5);
    eng::Node* inner = eng::Node::Create("Inner", root);
    inner->AddComponent<eng::RectTransform>();
    auto* innerCanvas = inner->AddComponent<eng::Canvas>();
    innerCanvas->SetSortingOrder(40);

    EXPECT_FALSE(innerCanvas->isRootCanvas());
    EXPECT_EQ(innerCanvas->rootCanvas(), root->GetComponent<eng::Canvas>());
    EXPECT_EQ(innerCanvas->effectiveSortingOrder(), 5);
    innerCanvas->SetOverrideSorting(true);
    EXPECT_EQ(innerCanvas->effectiveSortingOrder(), 40);
}

TEST_F(CanvasTest, DisablingAnOuterCanvasMakesTheInnerOneARoot) {
    eng::Node* root = MakeCanvas("Root");
    eng::Node* inner = MakeCanvas("Inner", 0, root);
    auto* innerCanvas = inner->GetComponent<eng::Canvas>();
    EXPECT_FALSE(innerCanvas->isRootCanvas());
    root->GetComponent<eng::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(innerCanvas->isRootCanvas());
}

} // namespace
} // namespace engtest
