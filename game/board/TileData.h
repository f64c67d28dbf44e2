// A tile kind: its view asset, face sprite and collection; two tiles match when they share one TileData.
#pragma once

#include <string>

namespace board {

/// Held by the level database, one per kind; the kind's index is its position in the database's array.
/// Paths: `templatePath` is the tile view asset ("Assets/GameRes/Prefabs/Tiles/..."), `face` the face
/// sprite ("Assets/GameRes/Sprites/Tiles/<name>.png"); both come from the database file as written.
class TileData {
public:
    static constexpr int GoldenActivityTileIdx = 34; ///< index of the gold-tree event's kind
    static constexpr int GoldenCollectionID = 100;   ///< collection of kinds only the event uses

    TileData() = default;
    TileData(int collectionIDIn, int indexIn) : collectionID(collectionIDIn), index(indexIn) {}

    int collectionID = 0;
    int index = -1; ///< position in the database's tile array, stored by Init
    std::string templatePath;
    std::string face;

    /// Stores the index. The kind's tile pool belongs to the tile component and is made there.
    void Init(int i) { index = i; }
    void Unload() {}

    /// index * (collectionID + 1): groups dock occupants; not unique across kinds.
    [[nodiscard]] int GetHashCode() const { return index * (collectionID + 1); }
};

} // namespace board

namespace board {

using TileData = board::TileData;

} // namespace board
