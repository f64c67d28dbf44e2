/*
 * Measures a grid of equal cells and places the children in it. CalculateSizes reports the space
 * needed per axis, and SetLayout works in two passes: the horizontal one only sizes the children,
 * the vertical one positions them on both axes. Flexible grids derive their counts from the
 * current rectangle, so the width has to be settled before the vertical size and pass are
 * requested. Both methods refill m_children as a scratch list.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {
namespace {

// Rounds up, so a partly filled line counts as a line: 7 children in lines of 3 give (7 + 3 - 1) /
// 3 = 3.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

/// Cells of size cell with spacing that fit in length.
int Fitting(float length, float cell, float spacing) {
    if (cell + spacing <= 0.0f) {
        return INT_MAX;
    }
    // n cells have only n - 1 gaps, hence the extra spacing on the length: 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being rounded down,
    // and at least one cell is reported however short the length.
    return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}

} // namespace

// m_children is left out because it is refilled before each use.
GridLayoutGroup::GridLayoutGroup(const GridLayoutGroup& other)
    : LayoutGroup(other), m_cellSize(other.m_cellSize), m_spacing(other.m_spacing), m_startCorner(other.m_startCorner),
      m_startAxis(other.m_startAxis), m_constraint(other.m_constraint), m_constraintCount(other.m_constraintCount) {}

LayoutSizes GridLayoutGroup::CalculateSizes(RectAxis axis) const {
    RectChildren(m_children);
    const int count = static_cast<int>(m_children.size());
    if (axis == RectAxis::Horizontal) {
        int minColumns = 1;
        // A flexible grid prefers a roughly square shape: 10 children have a root of about 3.16
        // and so ask for 4 columns, while the minimum stays at 1.
        int preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        if (m_constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = m_constraintCount;
        } else if (m_constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, m_constraintCount);
        }
        const float pad = static_cast<float>(padding().horizontal());
        const float step = m_cellSize.x + m_spacing.x;
        // Each step includes a spacing, so the one after the last column is taken off. With
        // padding 20, cells of 100 and spacing 10, 4 columns need 20 + 440 - 10 = 450.
        return {pad + step * static_cast<float>(minColumns) - m_spacing.x,
                pad + step * static_cast<float>(std::max(minColumns, preferredColumns)) - m_spacing.x, -1.0f};
    }
    int rows = 0;
    if (m_constraint == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(count, m_constraintCount);
    } else if (m_constraint == GridConstraint::FixedRowCount) {
        rows = m_constraintCount;
    } else {
        // Uses the width the rectangle has now; a different width can change the row count and
        // with it the height.
        const float width = OwnRect().width - static_cast<float>(padding().horizontal());
        rows = CeilDiv(count, Fitting(width, m_cellSize.x, m_spacing.x));
    }
    const float space = static_cast<float>(padding().vertical()) +
                        (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
    return {space, space, -1.0f};
}

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    columns = 1;
    rows = 1;
    if (m_constraint == GridConstraint::FixedColumnCount) {
        columns = m_constraintCount;
        rows = count > columns ? CeilDiv(count, columns) : 1;
    } else if (m_constraint == GridConstraint::FixedRowCount) {
        rows = m_constraintCount;
        columns = count > rows ? CeilDiv(count, rows) : 1;
    } else {
        const Rect r = OwnRect();
        // These are the cells that would fit, regardless of count; SetLayout clamps them to what
        // the children fill.
        columns = Fitting(r.width - static_cast<float>(padding().horizontal()), m_cellSize.x, m_spacing.x);
        rows = Fitting(r.height - static_cast<float>(padding().vertical()), m_cellSize.y, m_spacing.y);
    }
}

void GridLayoutGroup::SetLayout(RectAxis axis) {
    RectChildren(m_children);
    const std::vector<RectTransform*>& children = m_children;
    const int count = static_cast<int>(children.size());
    if (axis == RectAxis::Horizontal) {
        for (RectTransform* child : children) {
            // The zero offsets are placeholders that the vertical pass overwrites.
            SetChildAlongAxis(*child, RectAxis::Horizontal, 0.0f, m_cellSize.x);
            SetChildAlongAxis(*child, RectAxis::Vertical, 0.0f, m_cellSize.y);
        }
        return;
    }
    if (count == 0) {
        return;
    }
    int columns = 1;
    int rows = 1;
    CellCounts(count, columns, rows);
    const bool alongRows = m_startAxis == GridAxis::Horizontal;
    const int perLine = std::max(1, alongRows ? columns : rows);
    // For 7 children and 3 columns filled along rows, perLine is 3 and lines is 3. If 5 rows would
    // fit, usedRows is clamped to 3, so alignment considers only occupied rows.
    const int lines = CeilDiv(count, perLine);
    const int usedColumns = alongRows ? std::clamp(columns, 1, count) : std::clamp(columns, 1, lines);
    const int usedRows = alongRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, count);
    const Vec2 required{static_cast<float>(usedColumns) * m_cellSize.x +
                            static_cast<float>(usedColumns - 1) * m_spacing.x,
                        static_cast<float>(usedRows) * m_cellSize.y + static_cast<float>(usedRows - 1) * m_spacing.y};
    const Vec2 start{StartOffset(RectAxis::Horizontal, required.x), StartOffset(RectAxis::Vertical, required.y)};
    const int corner = static_cast<int>(m_startCorner);
    for (int i = 0; i < count; ++i) {
        // With 3 per line, child 5 lands at column 2, row 1 along rows, and at column 1, row 2
        // along columns.
        int x = alongRows ? i % perLine : i / perLine;
        int y = alongRows ? i / perLine : i % perLine;
        // Relies on the GridCorner values: odd ones are the right corners, 2 and 3 the lower ones.
        // With 3 used columns, a right corner turns column 0 into 2.
        if (corner % 2 == 1) {
            x = usedColumns - 1 - x;
        }
        if (corner / 2 == 1) {
            y = usedRows - 1 - y;
        }
        SetChildAlongAxis(*children[i], RectAxis::Horizontal,
                          start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(x), m_cellSize.x);
        SetChildAlongAxis(*children[i], RectAxis::Vertical,
                          start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(y), m_cellSize.y);
    }
}

} // namespace eng
