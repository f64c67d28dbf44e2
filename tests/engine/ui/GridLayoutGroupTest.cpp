/*
 * Checks where GridLayoutGroup puts its cells for different start corners and axes, and how many
 * columns it chooses when only the width limits it. Panels and cells come from LayoutFixture, and
 * one Step lays them out. Positions are compared as top left corners within the panel, with y
 * running upwards, so lower rows have negative values.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engtest {
namespace {

using eng::GridLayoutGroup;
using eng::Vec2;

class GridLayoutGroupTest : public LayoutFixture {
protected:
    // The cells start at 1 x 1, so a size of 50 x 40 later on can only come from the grid.
    std::vector<eng::RectTransform*> Cells(eng::RectTransform* panel, int count) {
        std::vector<eng::RectTransform*> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(Child(panel, "Cell" + std::to_string(i), {1, 1}));
        }
        return out;
    }
    static Vec2 TopLeft(const eng::RectTransform* rt) {
        const eng::Rect r = InParent(rt);
        return {r.x, r.yMax()};
    }
};

TEST_F(GridLayoutGroupTest, CellsFillRowsFromTheStartCorner) {
    struct Case {
        const char* name;
        eng::GridCorner corner;
        eng::GridAxis axis;
        Vec2 first;
        Vec2 fourth;
        Vec2 last;
    };
    // 7 cells of 50 x 40 with spacing 10, three columns: rows of 3, 3, 1.
    const Case cases[] = {
        {"upper left by rows", eng::GridCorner::UpperLeft, eng::GridAxis::Horizontal, {0, 0}, {0, -50}, {0, -100}},
        {"upper right by rows",
         eng::GridCorner::UpperRight,
         eng::GridAxis::Horizontal,
         {120, 0},
         {120, -50},
         {120, -100}},
        {"lower left by rows", eng::GridCorner::LowerLeft, eng::GridAxis::Horizontal, {0, -100}, {0, -50}, {0, 0}},
        {"upper left by columns", eng::GridCorner::UpperLeft, eng::GridAxis::Vertical, {0, 0}, {60, 0}, {120, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel fits the grid exactly: 3 * 50 + 2 * 10 = 170 wide and 3 * 40 + 2 * 10 = 140
        // high, which leaves no spare room to align. Neighbouring cells are 60 apart across and 50
        // down, so index 3 starts the second row at (0, -50), or the second column at (60, 0) when
        // filling by columns.
        eng::RectTransform* panel = Panel({170, 140});
        auto* grid = panel->node()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({50, 40});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(eng::GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        const auto cells = Cells(panel, 7);
        Step();
        EXPECT_TRUE(eng::NearlyEqual(TopLeft(cells[0]), c.first));
        EXPECT_TRUE(eng::NearlyEqual(TopLeft(cells[3]), c.fourth));
        EXPECT_TRUE(eng::NearlyEqual(TopLeft(cells[6]), c.last));
        EXPECT_EQ(cells[0]->rect().size(), (Vec2{50, 40}));
        eng::DestroyImmediate(panel->node());
    }
}

TEST_F(GridLayoutGroupTest, FlexibleGridFitsTheWidthAndTheFitterTakesItsHeight) {
    // Padding leaves 230 - 10 = 220 units, exactly two cells and a gap: 100 + 20 + 100. Cell 1
    // then starts at 5 + 100 + 20 = 125. Cell 4 opens the third row, two steps of 50 + 5 down, at
    // -110.
    eng::RectTransform* panel = Panel({230, 10});
    auto* grid = panel->node()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({20, 5});
    grid->SetPadding({5, 5, 0, 0});
    panel->node()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(eng::FitMode::PreferredSize);
    const auto cells = Cells(panel, 5);
    Step();
    // Two columns fit in 220: three rows.
    EXPECT_FLOAT_EQ(panel->rect().height, 3 * 50 + 2 * 5);
    EXPECT_TRUE(eng::NearlyEqual(TopLeft(cells[1]), {125, 0}));
    EXPECT_TRUE(eng::NearlyEqual(TopLeft(cells[4]), {5, -110}));
}

} // namespace
} // namespace engtest
