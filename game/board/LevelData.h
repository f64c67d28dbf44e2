// A level layout: layers of rows of cells, the parity rule for grid sizes, and the layout's values.
#pragma once

#include "game/board/ElementPosition.h"
#include "game/app/TileEffectType.h"

#include <string>
#include <vector>

namespace board {

/// One layout cell: whether a tile stands here, and its effect.
struct CellData {
    bool IsFilled = false;
    TileEffectType Effect = TileEffectType::None;

    /// A GoldenTree effect becomes None; others stay.
    void CheckResetEffect();
};

struct LayerRow {
    std::vector<CellData> cells;

    [[nodiscard]] int AmountOfCells() const { return static_cast<int>(cells.size()); }
    /// IsFilled of cell i; i must lie inside the row.
    [[nodiscard]] bool operator[](int i) const;
    /// Cell i, or nullptr outside the row.
    [[nodiscard]] CellData* GetCell(int i);
    [[nodiscard]] const CellData* GetCell(int i) const;
    [[nodiscard]] int GetAmountOfFilledCells() const;
};

struct Layer {
    std::vector<LayerRow> rows;
    float deltaX = 0.0f; ///< extra offset of this layer's tiles, in tile sizes
    float deltaY = 0.0f;

    [[nodiscard]] int AmountOfRows() const { return static_cast<int>(rows.size()); }
    /// Row i; i must lie inside.
    [[nodiscard]] const LayerRow& operator[](int i) const;
    [[nodiscard]] LayerRow* GetRow(int i);
    [[nodiscard]] const LayerRow* GetRow(int i) const;
    [[nodiscard]] int GetAmountOfFilledCells() const;
    /// (cells of row 0, number of rows); (0, 0) for a layer without rows.
    [[nodiscard]] Vector2Int Size() const;
};

/// A switch with a value (the authoring timer).
struct ToggleInt {
    bool enabled = false;
    int value = 60;
};

/// The layout asset of one level. Layer 0 is the top layer, the last one the bottom layer.
class LevelData {
public:
    std::vector<Layer> layers;
    int bottomLayerWidth = 10;  ///< authoring only
    int bottomLayerHeight = 10; ///< authoring only
    bool useInRandomizer = false;
    int elementsPerLevel = 8; ///< default number of tile kinds
    static constexpr int DEFAULT_COINS_REWARD = 20; ///< coins of a win when the layout names none
    int coinsReward = DEFAULT_COINS_REWARD;
    std::string sameColorListStr; ///< placement strategy text
    int easyHardValue = 0;        ///< 0 easy placement, else hard
    std::string editorNote;       ///< authoring only
    ToggleInt timer;              ///< authoring only
    float showLayerScale = 1.0f;
    float showLayerDeltaX = 0.0f; ///< board offset, in tile sizes
    float showLayerDeltaY = 0.0f;

    [[nodiscard]] int AmountOfLayers() const { return static_cast<int>(layers.size()); }
    [[nodiscard]] Layer* GetLayer(int i);
    [[nodiscard]] const Layer* GetLayer(int i) const;
    /// The cell at the position, or nullptr outside the layout.
    [[nodiscard]] CellData* GetCell(const ElementPosition& position);
    [[nodiscard]] const CellData* GetCell(const ElementPosition& position) const;

    [[nodiscard]] int GetAmountOfFilledCells() const;
    [[nodiscard]] int SetsAmount() const;
    /// SetsAmount / elementsPerLevel (at least 1), to one decimal with halves to even.
    [[nodiscard]] float Difficulty() const;
    /// "l{i}_num:{filled}\n" for every layer.
    [[nodiscard]] std::string GetLevelCurCntStr() const;

    /// Size of the bottom layer (n - 1); needs at least one layer.
    [[nodiscard]] Vector2Int EvenLayerSize() const;
    /// Size of layer n - 2; needs at least two layers.
    [[nodiscard]] Vector2Int OddLayerSize() const;
    /// True when layer i has the bottom layer's parity: (i - n) is odd.
    [[nodiscard]] bool UsesEvenSize(int layerId) const;
    /// The grid size of layer i by the parity rule.
    [[nodiscard]] Vector2Int LayerGridSize(int layerId) const;
    [[nodiscard]] bool IsEvenLayerBigger() const { return EvenLayerSize().x > OddLayerSize().x; }
};

} // namespace board
