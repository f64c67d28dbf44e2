// A tile's grid position: column, row and layer (layer 0 is the top layer).
#pragma once

struct ElementPosition {
    int x = 0;
    int y = 0;
    int layerId = 0;

    bool operator==(const ElementPosition&) const = default;
};
