/*
 * Checks the two black bars that BlackBorder creates as children when it is added to a node, and
 * that copying the node does not double them.
 */
#include "framework/ui/controls/BlackBorder.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace {

using BrineFramework::BlackBorder;

class BlackBorderTest : public engtest::UiFixture {};

TEST_F(BlackBorderTest, BarsCoverBothSidesOfTheDesignWidthAndCatchNoPointer) {
    eng::Node* border = MakeRect(MakeCanvas(), "BlackBorder", {0, 0}, {720, 1560});
    border->AddComponent<BlackBorder>();
    ASSERT_EQ(border->childCount(), 2);
    // A bar 1024 wide and centred at 872 has its inner edge at 872 - 512 = 360, half the design
    // width of 720, so it touches the design area without covering it.
    const struct {
        const char* name;
        float x;
    } bars[] = {{"lBlackImage", -872.0f}, {"rBlackImage", 872.0f}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.name);
        eng::Node* n = border->Find(bar.name);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->layer(), BlackBorder::UI_LAYER);
        auto* rect = n->GetComponent<eng::RectTransform>();
        EXPECT_EQ(rect->sizeDelta(), (eng::Vec2{1024, 2048}));
        EXPECT_EQ(rect->anchoredPosition(), (eng::Vec2{bar.x, 0}));
        auto* image = n->GetComponent<eng::Image>();
        EXPECT_EQ(image->color(), (eng::Color{0, 0, 0, 1}));
        EXPECT_FALSE(image->raycastTarget());
    }
    // The bars do not catch the pointer: the screen centre shows nothing under it.
    Step();
    EXPECT_FALSE(eng::EventSystem::Main().RaycastTop(Center({-300, 0})).isValid());
}

TEST_F(BlackBorderTest, ACopyKeepsTwoBars) {
    eng::Node* border = MakeRect(MakeCanvas(), "BlackBorder", {0, 0}, {720, 1560});
    border->AddComponent<BlackBorder>();
    // The copy brings the two bars along as children, so the copied component must not add another
    // pair.
    eng::Node* copy = eng::Instantiate(*border, border->parent());
    EXPECT_EQ(copy->childCount(), 2);
}

} // namespace
