/*
 * Stores which tile stands in which cell of each layer and decides from that whether a tile is
 * free to take. LayersMatrix builds one LayerGrid per layer of the level data, and tiles are then
 * linked into cells by position. Cells hold plain tile pointers and own nothing; the tiles belong
 * to the scene under each layer's node. Clearing a grid therefore has to empty its cells along
 * with destroying the node. Lookups through the matrix check the range first, while direct access
 * to a grid treats a cell outside it as an error.
 */
#include "game/board/LayersMatrix.h"

#include "engine/core/Assert.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/board/BoardTile.h"
#include "game/board/LevelData.h"

#include <string>

namespace board {

// Negative sizes become 0, because converted to size_t they would ask for an enormous vector.
// m_grid is sized from m_width and m_height, so those must stay declared before it.
LayerGrid::LayerGrid(int width, int height, eng::Node* layerObject)
    : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height),
      m_grid(static_cast<size_t>(m_width) * static_cast<size_t>(m_height)), m_layerObject(layerObject) {}

BoardTile* LayerGrid::At(int x, int y) const {
    ENG_FAIL_COND_V(!Contains(x, y), nullptr, "cell outside the layer grid");
    // Cells are stored column by column: in a grid 3 wide and 4 high, cell (2, 1) is at 2 * 4 + 1
    // = 9.
    return m_grid[static_cast<size_t>(x) * static_cast<size_t>(m_height) + static_cast<size_t>(y)].Tile();
}

void LayerGrid::Set(const ElementPosition& position, BoardTile* tile) {
    ENG_FAIL_COND(!Contains(position.x, position.y), "cell outside the layer grid");
    m_grid[static_cast<size_t>(position.x) * static_cast<size_t>(m_height) + static_cast<size_t>(position.y)].LinkTile(
        tile);
}

eng::Node* LayerGrid::LayerObject() const {
    return m_layerObject.Get();
}

void LayerGrid::Clear() {
    if (eng::Node* node = m_layerObject.Get()) {
        eng::Destroy(node);
    }
    // The node takes its tiles with it, so cells left linked would point at destroyed tiles.
    m_layerObject.Reset();
    EmptyCells();
}

void LayerGrid::EmptyCells() {
    for (LevelElement& element : m_grid) {
        element.LinkTile(nullptr);
    }
}

LayersMatrix::LayersMatrix(const LevelData& level, eng::Node* layersParent) {
    const int n = level.AmountOfLayers();
    m_layers.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        eng::Node* node = nullptr;
        if (layersParent != nullptr) {
            node = eng::Node::Create("Layer " + std::to_string(i), layersParent);
            node->transform().SetLocal(eng::Vec3::Zero(), eng::Vec3::Zero(), eng::Vec3::One());
        }
        // The node gets its final name only after this, once the size is known, for example
        // "Layer0 size_6x7".
        const Vector2Int size = level.LayerGridSize(i);
        m_layers.emplace_back(size.x, size.y, node);
        if (node != nullptr) {
            node->SetName("Layer" + std::to_string(i) + " size_" + std::to_string(size.x) + "x" +
                          std::to_string(size.y));
        }
    }
}

// Returns null for an index out of range, where operator[] does no check.
LayerGrid* LayersMatrix::GetLayerGrid(int layerId) {
    return layerId < 0 || layerId >= Count() ? nullptr : &m_layers[static_cast<size_t>(layerId)];
}

const LayerGrid* LayersMatrix::GetLayerGrid(int layerId) const {
    return layerId < 0 || layerId >= Count() ? nullptr : &m_layers[static_cast<size_t>(layerId)];
}

BoardTile* LayersMatrix::TileAt(const ElementPosition& position) const {
    const LayerGrid* grid = GetLayerGrid(position.layerId);
    // Contains is asked first because At reports an error for a cell outside the grid, while here
    // a position off the board is an ordinary question with the answer none.
    return grid != nullptr && grid->Contains(position.x, position.y) ? (*grid)[position] : nullptr;
}

// Passing a null tile empties the cell.
bool LayersMatrix::Set(const ElementPosition& position, BoardTile* tile) {
    LayerGrid* grid = GetLayerGrid(position.layerId);
    if (grid == nullptr || !grid->Contains(position.x, position.y)) {
        return false;
    }
    grid->Set(position, tile);
    return true;
}

// A tile on layer 3 is tested against the tiles of layers 2, 1 and 0, stopping at the first
// collision. Only tiles still linked in a grid can cover it, so a tile that leaves the board must
// be unlinked from its cell before this is asked again.
bool LayersMatrix::IsTileUnconcealed(const BoardTile& tile) const {
    const int layerId = tile.LayerID();
    if (layerId == 0) {
        return true;
    }
    for (int l = layerId - 1; l >= 0; --l) {
        const LayerGrid* grid = GetLayerGrid(l);
        // A tile's layer may lie beyond the layers held here; the missing ones cover nothing.
        if (grid == nullptr) {
            continue;
        }
        for (int x = 0; x < grid->Width(); ++x) {
            for (int y = 0; y < grid->Height(); ++y) {
                const BoardTile* other = (*grid)(x, y);
                if (other != nullptr && other->IsCollideWithTile(tile)) {
                    return false;
                }
            }
        }
    }
    return true;
}

void LayersMatrix::Clear() {
    // Dropping the vector alone would leave the layer nodes in the scene, since a grid holds its
    // node only by Ref.
    for (LayerGrid& grid : m_layers) {
        grid.Clear();
    }
    m_layers.clear();
}

} // namespace board
