/*
 * Looks up cells in a layout held as nested vectors and derives counts, sets, difficulty and grid
 * sizes from them. A lookup goes from level to layer to row to cell, and a null at one step is
 * handed on to the caller. Counts are summed afresh on each call, so edits to the public vectors
 * need no refresh. Grid sizes come from the last two layers alone.
 */
#include "game/board/LevelData.h"

#include "engine/core/Assert.h"
#include "engine/core/MathUtil.h"

namespace board {

void CellData::CheckResetEffect() {
    if (Effect == TileEffectType::GoldenTree) {
        Effect = TileEffectType::None;
    }
}

bool LayerRow::operator[](int i) const {
    ENG_ASSERT(i >= 0 && i < AmountOfCells(), "cell index outside the row");
    return cells[static_cast<size_t>(i)].IsFilled;
}

CellData* LayerRow::GetCell(int i) {
    // The pointer leads into the vector, so adding or removing cells can leave it dangling.
    return i < 0 || i >= AmountOfCells() ? nullptr : &cells[static_cast<size_t>(i)];
}

const CellData* LayerRow::GetCell(int i) const {
    return i < 0 || i >= AmountOfCells() ? nullptr : &cells[static_cast<size_t>(i)];
}

int LayerRow::GetAmountOfFilledCells() const {
    int count = 0;
    for (const CellData& cell : cells) {
        count += cell.IsFilled ? 1 : 0;
    }
    return count;
}

const LayerRow& Layer::operator[](int i) const {
    ENG_ASSERT(i >= 0 && i < AmountOfRows(), "row index outside the layer");
    return rows[static_cast<size_t>(i)];
}

LayerRow* Layer::GetRow(int i) {
    return i < 0 || i >= AmountOfRows() ? nullptr : &rows[static_cast<size_t>(i)];
}

const LayerRow* Layer::GetRow(int i) const {
    return i < 0 || i >= AmountOfRows() ? nullptr : &rows[static_cast<size_t>(i)];
}

int Layer::GetAmountOfFilledCells() const {
    int count = 0;
    for (const LayerRow& row : rows) {
        count += row.GetAmountOfFilledCells();
    }
    return count;
}

Vector2Int Layer::Size() const {
    // The width is that of row 0 alone; rows of other lengths go unnoticed here.
    return rows.empty() ? Vector2Int{0, 0} : Vector2Int{rows.front().AmountOfCells(), AmountOfRows()};
}

Layer* LevelData::GetLayer(int i) {
    return i < 0 || i >= AmountOfLayers() ? nullptr : &layers[static_cast<size_t>(i)];
}

const Layer* LevelData::GetLayer(int i) const {
    return i < 0 || i >= AmountOfLayers() ? nullptr : &layers[static_cast<size_t>(i)];
}

CellData* LevelData::GetCell(const ElementPosition& position) {
    // y picks the row and x the cell within it.
    Layer* layer = GetLayer(position.layerId);
    LayerRow* row = layer != nullptr ? layer->GetRow(position.y) : nullptr;
    return row != nullptr ? row->GetCell(position.x) : nullptr;
}

const CellData* LevelData::GetCell(const ElementPosition& position) const {
    const Layer* layer = GetLayer(position.layerId);
    const LayerRow* row = layer != nullptr ? layer->GetRow(position.y) : nullptr;
    return row != nullptr ? row->GetCell(position.x) : nullptr;
}

int LevelData::GetAmountOfFilledCells() const {
    int count = 0;
    for (const Layer& layer : layers) {
        count += layer.GetAmountOfFilledCells();
    }
    return count;
}

int LevelData::SetsAmount() const {
    const int filled = GetAmountOfFilledCells();
    // Cells left over from a full three are dropped: 32 filled cells give (32 - 2) / 3 = 10 sets.
    return (filled - filled % 3) / 3;
}

float LevelData::Difficulty() const {
    float ratio = static_cast<float>(SetsAmount()) / static_cast<float>(elementsPerLevel);
    if (ratio < 1.0f) {
        ratio = 1.0f;
    }
    // With 18 sets and 8 kinds the ratio 2.25 becomes 22.5, rounds to the even 22 and gives 2.2.
    return static_cast<float>(eng::RoundHalfEven(static_cast<double>(ratio * 10.0f))) * 0.1f;
}

std::string LevelData::GetLevelCurCntStr() const {
    std::string text;
    for (int i = 0; i < AmountOfLayers(); ++i) {
        text += "l" + std::to_string(i) +
                "_num:" + std::to_string(layers[static_cast<size_t>(i)].GetAmountOfFilledCells()) + "\n";
    }
    return text;
}

Vector2Int LevelData::EvenLayerSize() const {
    // The extra parentheses keep the comma in the braces from splitting the macro argument.
    ENG_FAIL_COND_V(layers.empty(), (Vector2Int{0, 0}), "layout without layers");
    return layers.back().Size();
}

Vector2Int LevelData::OddLayerSize() const {
    ENG_FAIL_COND_V(layers.size() < 2, EvenLayerSize(), "layout with fewer than two layers");
    return layers[layers.size() - 2].Size();
}

bool LevelData::UsesEvenSize(int layerId) const {
    // C++ keeps the sign in a remainder, so the test is != 0 and not == 1: of 4 layers, layer 3
    // gives -1 (true) and layer 2 gives 0 (false).
    return (layerId - AmountOfLayers()) % 2 != 0;
}

Vector2Int LevelData::LayerGridSize(int layerId) const {
    return UsesEvenSize(layerId) ? EvenLayerSize() : OddLayerSize();
}

} // namespace board
