// Reading and writing layout files: rows of cells as text, one character per cell.
#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "game/board/LevelData.h"

#include <string>

namespace board {

/// A layout file is a JSON object with the fields of LevelData in declaration order; "layers" lists the
/// layers top first, each {"rows": [text, ...], "deltaX", "deltaY"}. A row's character per cell is '.'
/// for an empty cell, else the cell's effect number in base 36: '0' plain, '1' Unknown, '2' Crate,
/// '3' Ice, '4' Link, '5' GoldenTree, '6'..'9' and 'a'..'d' MultiLevel5..12. "timer" is
/// {"enabled", "value"}. Keys other than "layers" may be left out (they keep a new layout's values).
class LevelDataJson {
public:
    /// The layout, or a failure naming where: "<where>: layer 2, row 3, column 4: ...". Every layer must
    /// have the grid size its parity gives (at least two layers, every row as long as the grid is wide).
    [[nodiscard]] static eng::Result<LevelData> Read(const eng::json::Json& json, const std::string& where);
    [[nodiscard]] static eng::json::Json Write(const LevelData& level);
    /// Why the layers do not have the grid sizes Read requires; empty when they do.
    [[nodiscard]] static std::string GridSizeError(const LevelData& level);

    /// The cell's character; '.' for an empty cell.
    [[nodiscard]] static char CellChar(const CellData& cell);
    /// The cell of a character; none for a character no cell has.
    [[nodiscard]] static bool ParseCell(char c, CellData& cell);
};

} // namespace board
