// The base of tile effects: its kind, the hooks the tile calls, and the text it keeps in the level snapshot.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/app/TileEffectType.h"
#include "game/board/Fwd.h"

namespace board {

class TileEffect : public eng::Component {
public:
    [[nodiscard]] board::TileEffectType EffectType() const { return effectType; }

    /// Once per template when the level database initialises.
    virtual void Init() {}
    /// A tile took the effect.
    virtual void OnCreated(PebblorBehavior& tile) {}
    /// The effect is taken off its tile, before its node is destroyed.
    virtual void OnDisabled(PebblorBehavior& tile) {}
    /// The tile leaves the game, before the effect node is destroyed.
    virtual void Clear() {}
    /// The tile's free state changed.
    virtual void OnStateChanged(bool isClickable) {}
    /// A release would submit the tile; false keeps it on the board.
    [[nodiscard]] virtual bool BeforeTileSubmitted() { return true; }
    virtual void OnTileSubmitted() {}
    virtual void OnAnyTileSubmitted(bool bFromHintItem) {}
    /// The tile's draw order changed; order is 3 x the tile's order, just above it.
    virtual void OnSortingOrderChanged(int order) {}
    [[nodiscard]] virtual bool IsClickAllowed() const { return true; }
    [[nodiscard]] virtual bool IsShuffleAllowed() const { return true; }
    [[nodiscard]] virtual bool IsSubmitClearEffect() const { return false; }
    virtual void Unload() {}
    /// The effect's own state for the level snapshot; empty when it keeps none.
    [[nodiscard]] virtual std::string GetEffectData() const { return {}; }
    /// The restore's text, after the effect was applied.
    virtual void SetEffectData(const std::string& data) {}

    board::TileEffectType effectType = board::TileEffectType::None; ///< set on each effect template
    PebblorBehavior* linkedTile = nullptr;             ///< the tile this instance belongs to (a link's first tile)
};

} // namespace board
