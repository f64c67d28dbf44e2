// The current level's generator: its live board tiles and the configuration text it was made with.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/board/PebblorBehavior.h"

class LevelGenFunc {
public:
    std::vector<eng::Ref<PebblorBehavior>> m_ActTiles; ///< the live board tiles, in placement order
    std::string m_dynamicCfgStr;                       ///< the level's dynamic configuration text
};
