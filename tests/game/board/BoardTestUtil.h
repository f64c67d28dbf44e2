// Helpers of the board tests: layouts written as rows of text, top layer first.
#pragma once

#include "game/board/LevelData.h"

#include <string>
#include <vector>

namespace boardtest {

/// '.' is an empty cell, 'x' a plain tile, '0'-'9' and 'a'-'d' a tile with that effect number.
inline board::LevelData MakeLevel(const std::vector<std::vector<std::string>>& layersTopFirst) {
    board::LevelData level;
    for (const auto& rows : layersTopFirst) {
        board::Layer layer;
        for (const std::string& text : rows) {
            board::LayerRow row;
            for (char c : text) {
                board::CellData cell;
                cell.IsFilled = c != '.';
                int effect = 0;
                if (c >= '0' && c <= '9') {
                    effect = c - '0';
                } else if (c >= 'a' && c <= 'd') {
                    effect = 10 + (c - 'a');
                }
                cell.Effect = static_cast<board::TileEffectType>(effect);
                row.cells.push_back(cell);
            }
            layer.rows.push_back(row);
        }
        level.layers.push_back(layer);
    }
    return level;
}

/// A block of w x h filled cells.
inline std::vector<std::string> Block(int w, int h, char c = 'x') {
    return std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), c));
}

} // namespace boardtest
