// A tile kind: two tiles match when they refer to the same TileData.
#pragma once

class TileData {
public:
    static constexpr int GoldenActivityTileIdx = 34;
    static constexpr int GoldenCollectionID = 100;

    int collectionID = 0; ///< the art set the kind belongs to
    int index = 0;        ///< the kind's position in the level database's tile array
};
