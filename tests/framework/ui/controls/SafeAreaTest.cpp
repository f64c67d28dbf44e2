/*
 * Checks how SafeArea turns the screen's safe rectangle into anchors: top and sides follow it as
 * fractions of the screen, while the bottom anchor stays on the screen edge.
 */
#include "framework/ui/controls/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace {

using BrineFramework::SafeArea;

class SafeAreaTest : public engtest::UiFixture {};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaDownToTheBottomEdge) {
    eng::Screen::SetSize(1080, 2400);
    eng::Screen::SetSafeArea({0, 60, 1080, 2250});
    eng::Node* n = MakeRect(MakeCanvas(), "Safe", {0, 0}, {100, 100});
    n->AddComponent<SafeArea>();
    auto* rect = n->GetComponent<eng::RectTransform>();
    // The 60 pixel bottom inset is ignored, or this would be 60 / 2400 = 0.025; the top is (60 +
    // 2250) / 2400 = 0.9625.
    EXPECT_EQ(rect->anchorMin(), (eng::Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.9625f);
}

TEST_F(SafeAreaTest, RectangleIsRewrittenOnlyWhenTheAreaChanges) {
    eng::Node* n = MakeRect(MakeCanvas(), "Safe", {0, 0}, {100, 100});
    auto* safe = n->AddComponent<SafeArea>();
    auto* rect = n->GetComponent<eng::RectTransform>();
    // Anchors set by hand serve as a marker: they survive the two frames only if an unchanged area
    // is not written again.
    rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    Step(2);
    EXPECT_EQ(rect->anchorMin(), (eng::Vec2{0.2f, 0.2f})) << "the same area is not applied again";

    eng::Screen::SetSafeArea({36, 0, 648, 1500});
    Step();
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 1500.0f / 1560.0f);
    EXPECT_EQ(safe->LastSafeArea(), (eng::Rect{36, 0, 648, 1500}));
}

} // namespace
