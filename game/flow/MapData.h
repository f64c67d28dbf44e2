// The level map's settings: its chunk templates and the resting places of its two ends.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace flow {

class MapChunkBehavior;

/// Positions are in screen heights of the map's view: 0 its bottom edge, 1 its top edge.
struct MapData {
    std::vector<eng::Ref<MapChunkBehavior>> chunks; ///< templates, used cyclically: chunk i from template i mod count
    bool adjustForWideScreenes = true;              ///< keep the map a 9:16 portrait on wide screens
    float currentLevelVerticalOffset = 0.4f;        ///< where the current level is placed on Show
    float firstChunkMaxLevelVerticalOffset = 0.2f;  ///< highest resting place of the map's start
    float lastLevelVerticalOffset = 0.7f;           ///< lowest resting place of the first missing level
};

} // namespace flow
