// Array2D<T>: a rectangular grid of cells stored row by row, indexed (row, column).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Assert.h"

namespace BrineFramework {

/// The first index is the row (y), the second the column (x); cell k is row k / columns, column k % columns.
template <typename T> class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& value = T{})
        : m_rows(rows > 0 ? rows : 0), m_columns(columns > 0 ? columns : 0),
          m_cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), value) {}

    [[nodiscard]] int Rows() const { return m_rows; }
    [[nodiscard]] int Columns() const { return m_columns; }
    [[nodiscard]] int Length() const { return static_cast<int>(m_cells.size()); }
    [[nodiscard]] bool Contains(int row, int column) const {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    }

    [[nodiscard]] T& operator()(int row, int column) { return m_cells[Index(row, column)]; }
    [[nodiscard]] const T& operator()(int row, int column) const { return m_cells[Index(row, column)]; }
    /// The cell k in row order.
    [[nodiscard]] T& Cell(int k) { return m_cells[static_cast<std::size_t>(k)]; }
    [[nodiscard]] const T& Cell(int k) const { return m_cells[static_cast<std::size_t>(k)]; }
    [[nodiscard]] std::vector<T>& Cells() { return m_cells; }
    [[nodiscard]] const std::vector<T>& Cells() const { return m_cells; }

    bool operator==(const Array2D&) const = default;

private:
    [[nodiscard]] std::size_t Index(int row, int column) const {
        ENG_ASSERT(Contains(row, column), "Array2D index out of range");
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<T> m_cells;
};

} // namespace BrineFramework
