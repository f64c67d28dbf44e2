// Grids: children in cells of one size, filled row by row or column by column.
#pragma once

#include "engine/scene/SceneChanges.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
constexpr int EnumCount(GridCorner) {
    return 4;
}
enum class GridAxis : int { Horizontal = 0, Vertical = 1 };
constexpr int EnumCount(GridAxis) {
    return 2;
}
enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
constexpr int EnumCount(GridConstraint) {
    return 3;
}

/// Flexible fits as many cells across as the width allows; the fixed constraints set the column or
/// row count. Cells start at startCorner and run along startAxis.
class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other);

    [[nodiscard]] Vec2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size) { SceneChanges::Assign(m_cellSize, size); }
    [[nodiscard]] Vec2 spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing) { SceneChanges::Assign(m_spacing, spacing); }
    [[nodiscard]] GridCorner startCorner() const { return m_startCorner; }
    void SetStartCorner(GridCorner corner) { SceneChanges::Assign(m_startCorner, corner); }
    [[nodiscard]] GridAxis startAxis() const { return m_startAxis; }
    void SetStartAxis(GridAxis axis) { SceneChanges::Assign(m_startAxis, axis); }
    [[nodiscard]] GridConstraint constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint constraint) { SceneChanges::Assign(m_constraint, constraint); }
    [[nodiscard]] int constraintCount() const { return m_constraintCount; }
    /// At least 1.
    void SetConstraintCount(int count) { SceneChanges::Assign(m_constraintCount, count < 1 ? 1 : count); }

    [[nodiscard]] LayoutSizes CalculateSizes(RectAxis axis) const override;
    void SetLayout(RectAxis axis) override;

    template <class V> void VisitFields(V& v) {
        LayoutGroup::VisitFields(v);
        v("cellSize", m_cellSize);
        v("spacing", m_spacing);
        v("startCorner", m_startCorner);
        v("startAxis", m_startAxis);
        v("constraint", m_constraint);
        v("constraintCount", m_constraintCount);
    }
    void OnFieldsLoaded() { SetConstraintCount(m_constraintCount); }

private:
    /// Cells across and down for count children in the current rectangle.
    void CellCounts(int count, int& columns, int& rows) const;

    Vec2 m_cellSize{100.0f, 100.0f};
    Vec2 m_spacing;
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
    mutable std::vector<RectTransform*> m_children; ///< kept between frames
};

} // namespace eng
