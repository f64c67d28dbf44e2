// The base of tile effects: its kind and the text it keeps in the level snapshot.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/board/TileEffectType.h"

class TileEffect : public eng::Component {
public:
    [[nodiscard]] TileEffectType EffectType() const { return effectType; }
    /// The effect's own state for the level snapshot; empty when it keeps none.
    [[nodiscard]] virtual std::string GetEffectData() const { return {}; }

    TileEffectType effectType = TileEffectType::None; ///< set on each effect template
};
