/*
 * Checks the size that ContentSizeFitter gives a panel from its text or its layout element, one
 * axis at a time. The panels come from LayoutFixture, and the fitted size is read after a Step.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "engine/ui/Text.h"

namespace engtest {
namespace {

class ContentSizeFitterTest : public LayoutFixture {};

// The 12 characters take 10 units each at font size 20, half the size, which gives 120; one line
// is 1.2 * 20 = 24 high. Corner 1 is the top left and must not move while the panel grows.
TEST_F(ContentSizeFitterTest, LabelGrowsToItsTextAroundItsPivot) {
    eng::RectTransform* rt = Panel({10, 10});
    auto* label = rt->node()->AddComponent<eng::Text>();
    label->SetFontSize(20);
    label->SetText("coins: 1,200");
    auto* fitter = rt->node()->AddComponent<eng::ContentSizeFitter>();
    fitter->SetHorizontalFit(eng::FitMode::PreferredSize);
    fitter->SetVerticalFit(eng::FitMode::PreferredSize);
    const eng::Vec3 topLeft = rt->GetWorldCorners()[1];
    Step();
    EXPECT_FLOAT_EQ(rt->rect().width, 120);
    EXPECT_FLOAT_EQ(rt->rect().height, 24);
    EXPECT_TRUE(eng::NearlyEqual(rt->GetWorldCorners()[1], topLeft));
}

// Twelve characters as wide as the font size need 240 units, so a width of 100 holds five per
// line: lines of 5, 5 and 2.
TEST_F(ContentSizeFitterTest, WrappedLabelTakesTheHeightOfItsLinesAtAFixedWidth) {
    eng::RectTransform* rt = Panel({100, 10});
    auto* label = rt->node()->AddComponent<eng::Text>();
    label->SetFontSize(20);
    label->SetText("一二三四五六七八九十一二");
    rt->node()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(eng::FitMode::PreferredSize);
    Step();
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    EXPECT_FLOAT_EQ(rt->rect().height, 3 * 24);
}

TEST_F(ContentSizeFitterTest, LayoutElementWinsByPriorityAndUnconstrainedLeavesTheSize) {
    eng::RectTransform* rt = Panel({10, 10});
    rt->node()->AddComponent<eng::Text>()->SetText("abc");
    Prefer(rt, 77, -1);
    auto* fitter = rt->node()->AddComponent<eng::ContentSizeFitter>();
    fitter->SetHorizontalFit(eng::FitMode::PreferredSize);
    Step();
    EXPECT_FLOAT_EQ(rt->rect().width, 77);
    EXPECT_FLOAT_EQ(rt->rect().height, 10);
    // Neither the text nor the layout element asks for a minimum width, so the fitted width drops
    // from 77 to 0.
    fitter->SetHorizontalFit(eng::FitMode::MinSize);
    Step();
    EXPECT_FLOAT_EQ(rt->rect().width, 0);
}

} // namespace
} // namespace engtest
