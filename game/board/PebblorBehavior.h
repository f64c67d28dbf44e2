// The tile: a board piece at a grid position, of one kind, hosting at most one effect.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/ElementPosition.h"
#include "game/board/TileData.h"
#include "game/board/TileEffect.h"

class PebblorBehavior : public eng::Component {
public:
    ElementPosition elementPosition;          ///< grid position; layer 0 is the top layer
    std::shared_ptr<const TileData> tileData; ///< the kind; none before Init
    eng::Ref<TileEffect> effect;              ///< the hosted effect, or none
};
