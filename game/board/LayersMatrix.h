// The live grid of a loaded level: one LayerGrid per layout layer, mapping cells to the tiles on them.
#pragma once

#include "engine/scene/Ref.h"
#include "game/board/ElementPosition.h"
#include "game/board/Fwd.h"

#include <vector>

namespace eng {
class Node;
}

namespace board {

/// A grid cell: the tile standing in it, or none.
struct LevelElement {
    BoardTile* tile = nullptr;

    [[nodiscard]] BoardTile* Tile() const { return tile; }
    [[nodiscard]] bool State() const { return tile != nullptr; }
    void LinkTile(BoardTile* value) { tile = value; }
};

class LayerGrid {
public:
    LayerGrid(int width, int height, eng::Node* layerObject);

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    /// The tile of cell [position.x, position.y]; the position's layer is not looked at. Inside only.
    [[nodiscard]] BoardTile* operator[](const ElementPosition& position) const { return At(position.x, position.y); }
    [[nodiscard]] BoardTile* operator()(int x, int y) const { return At(x, y); }
    void Set(const ElementPosition& position, BoardTile* tile);
    /// The scene node parenting the layer's tiles; none in a model without nodes.
    [[nodiscard]] eng::Node* LayerObject() const;
    /// Destroys the layer node with the tiles still parented to it, and empties every cell.
    void Clear();
    void EmptyCells();

private:
    [[nodiscard]] BoardTile* At(int x, int y) const;

    int m_width;
    int m_height;
    std::vector<LevelElement> m_grid; ///< indexed [x * height + y]
    eng::Ref<eng::Node> m_layerObject;
};

class LayersMatrix {
public:
    /// Builds one grid per layer, sized by the parity rule. With a parent node each layer gets a node
    /// "Layer{i} size_{w}x{h}" under it; without one the grid is a model only.
    LayersMatrix(const LevelData& level, eng::Node* layersParent);
    /// No layers.
    LayersMatrix() = default;

    [[nodiscard]] int Count() const { return static_cast<int>(m_layers.size()); }
    [[nodiscard]] LayerGrid& operator[](int layerId) { return m_layers[static_cast<size_t>(layerId)]; }
    [[nodiscard]] const LayerGrid& operator[](int layerId) const { return m_layers[static_cast<size_t>(layerId)]; }
    [[nodiscard]] LayerGrid* GetLayerGrid(int layerId);
    [[nodiscard]] const LayerGrid* GetLayerGrid(int layerId) const;
    [[nodiscard]] const std::vector<LayerGrid>& Layers() const { return m_layers; }
    /// The tile at the position, or none outside the grids.
    [[nodiscard]] BoardTile* TileAt(const ElementPosition& position) const;
    /// Puts the tile in the cell of the position; false (nothing changed) outside the grids.
    bool Set(const ElementPosition& position, BoardTile* tile);

    /// The free rule: a tile of layer 0 is free; any other is free unless a tile held by a grid of a
    /// higher layer (layerId - 1 down to 0) collides with it.
    [[nodiscard]] bool IsTileUnconcealed(const BoardTile& tile) const;

    /// Clears every grid in order, then empties the list.
    void Clear();

private:
    std::vector<LayerGrid> m_layers;
};

} // namespace board
