/*
 * Checks how row and column layout groups place and size their children, and how a content size
 * fitter turns a group's preferred size into its own size. A test builds a panel, adds the group
 * and its children, then runs a layout pass, either by stepping a frame or by an immediate
 * rebuild. Results are read after that pass, since the setters only describe the layout. Panels
 * have their pivot at the top-left corner, so child positions have x growing to the right and y
 * going negative downwards.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engtest {
namespace {

using eng::Rect;

class HorizontalOrVerticalLayoutGroupTest : public LayoutFixture {};

TEST_F(HorizontalOrVerticalLayoutGroupTest, ColumnStacksChildrenAndTheFitterSizesIt) {
    eng::RectTransform* list = Panel({200, 10});
    auto* column = list->node()->AddComponent<eng::VerticalLayoutGroup>();
    column->SetPadding({5, 5, 10, 10});
    column->SetSpacing(4);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    list->node()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(eng::FitMode::PreferredSize);
    eng::RectTransform* a = Child(list, "A", {1, 1});
    eng::RectTransform* b = Child(list, "B", {1, 1});
    Prefer(a, -1, 20);
    Prefer(b, -1, 30);
    Step();
    // The fitter replaces the starting height of 10 with padding, both preferred heights and one
    // gap: 74.
    EXPECT_FLOAT_EQ(list->rect().height, 10 + 20 + 4 + 30 + 10);
    // The width is 200 less 5 of padding on each side. A starts 10 below the top and is 20 high,
    // so its bottom edge, the y of the rectangle, is at -30; B then spans -34 to -64.
    EXPECT_EQ(InParent(a), Rect(5, -30, 190, 20));
    EXPECT_EQ(InParent(b), Rect(5, -64, 190, 30));
}

TEST_F(HorizontalOrVerticalLayoutGroupTest, RowSharesSpareWidthByFlexibleSize) {
    struct Case {
        const char* name;
        bool forceExpand;
        float flexA, flexB;
        float widthA, widthB;
    };
    // 300 wide, preferred 50 and 50: 200 spare.
    const Case cases[] = {
        {"flexible 1 and 3", false, 1, 3, 100, 200},
        {"only one flexible", false, 1, -1, 250, 50},
        {"force expand counts both as 1", true, -1, -1, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RectTransform* panel = Panel({300, 40});
        auto* row = panel->node()->AddComponent<eng::HorizontalLayoutGroup>();
        row->SetChildControlWidth(true);
        row->SetChildForceExpandWidth(c.forceExpand);
        eng::RectTransform* a = Child(panel, "A", {1, 40});
        eng::RectTransform* b = Child(panel, "B", {1, 40});
        Prefer(a, 50, -1, c.flexA);
        Prefer(b, 50, -1, c.flexB);
        // Lays the panel out at once, so the loop needs no frame between cases.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
        EXPECT_FLOAT_EQ(a->rect().width, c.widthA);
        EXPECT_FLOAT_EQ(b->rect().width, c.widthB);
        // With no padding or spacing set, B starts exactly where A ends.
        EXPECT_FLOAT_EQ(InParent(b).x, c.widthA);
        eng::DestroyImmediate(panel->node());
    }
}

TEST_F(HorizontalOrVerticalLayoutGroupTest, RowShrinksTowardsMinimumWhenShort) {
    eng::RectTransform* panel = Panel({150, 40});
    auto* row = panel->node()->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetChildControlWidth(true);
    eng::RectTransform* a = Child(panel, "A", {1, 40});
    eng::RectTransform* b = Child(panel, "B", {1, 40});
    // The minimums add up to 100 and the preferred widths to 200. The panel's 150 lies halfway
    // between, so each child gets 50 plus half of the 50 between its minimum and its preferred
    // width.
    Prefer(a, 100, -1)->SetMinWidth(50);
    Prefer(b, 100, -1)->SetMinWidth(50);
    Step();
    EXPECT_FLOAT_EQ(a->rect().width, 75);
    EXPECT_FLOAT_EQ(b->rect().width, 75);
}

TEST_F(HorizontalOrVerticalLayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndAreAligned) {
    eng::RectTransform* panel = Panel({300, 100});
    auto* row = panel->node()->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    row->SetSpacing(10);
    eng::RectTransform* a = Child(panel, "A", {40, 20});
    eng::RectTransform* b = Child(panel, "B", {60, 40});
    Step();
    // 110 wide together: 95 spare on each side; each centred across.
    EXPECT_EQ(InParent(a), Rect(95, -60, 40, 20));
    // B starts after A and the gap: 95 + 40 + 10. Across the row, A has 40 free above it and B has
    // 30, which puts their bottom edges at -60 and -70.
    EXPECT_EQ(InParent(b), Rect(145, -70, 60, 40));
}

TEST_F(HorizontalOrVerticalLayoutGroupTest, IgnoredInactiveAndReversedChildren) {
    eng::RectTransform* panel = Panel({300, 20});
    auto* row = panel->node()->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    row->SetReverseArrangement(true);
    eng::RectTransform* a = Child(panel, "A", {10, 20});
    eng::RectTransform* hidden = Child(panel, "Hidden", {10, 20});
    hidden->node()->SetActive(false);
    eng::RectTransform* free = Child(panel, "Free", {10, 20});
    free->node()->AddComponent<eng::LayoutElement>()->SetIgnoreLayout(true);
    // An arbitrary place that the row would overwrite if it arranged this child.
    free->SetAnchoredPosition({123, 0});
    eng::RectTransform* b = Child(panel, "B", {10, 20});
    Step();
    // Reversed, the last child comes first. If Hidden or Free still took up room, A would be
    // pushed from 10 to 20 or 30.
    EXPECT_FLOAT_EQ(InParent(b).x, 0);
    EXPECT_FLOAT_EQ(InParent(a).x, 10);
    EXPECT_FLOAT_EQ(free->anchoredPosition().x, 123);
}

TEST_F(HorizontalOrVerticalLayoutGroupTest, NestedGroupsReportTheirPreferredSize) {
    eng::RectTransform* panel = Panel({400, 10});
    auto* column = panel->node()->AddComponent<eng::VerticalLayoutGroup>();
    column->SetChildControlHeight(true);
    column->SetChildControlWidth(true);
    column->SetChildForceExpandHeight(false);
    panel->node()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(eng::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        eng::RectTransform* rowRect = Child(panel, "Row" + std::to_string(i), {1, 1});
        auto* row = rowRect->node()->AddComponent<eng::HorizontalLayoutGroup>();
        row->SetPadding({0, 0, 2, 2});
        // The row does not control its cell, so the cell's own height counts: 30, 40 and 50, plus
        // 4 of padding per row. The rows carry no layout element, so the column has to get these
        // heights from the nested groups.
        Child(rowRect, "Cell", {50, 30 + 10.0f * i});
    }
    Step();
    EXPECT_FLOAT_EQ(panel->rect().height, 34 + 44 + 54);
}

} // namespace
} // namespace engtest
