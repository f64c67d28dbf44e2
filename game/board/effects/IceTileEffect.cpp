// The ice's reaction to submits.
#include "game/board/effects/IceTileEffect.h"

#include "game/board/effects/EffectFx.h"

namespace board {

// Cracks the ice by one stage on each submit that finds its tile free, hint submits included, and
// otherwise breaks it if the board is stuck. Init supplies the burst handle that BurstHandle
// returns.
bool IceTileEffect::Register() {
    return board::effects::RegisterEffectComponent<IceTileEffect>(TYPE_NAME);
}

void IceTileEffect::Init() {
    particleHash = board::effects::RegisterBurst(hitParticle.Get());
}

void IceTileEffect::OnAnyTileSubmitted(bool /*bFromHintItem*/) {
    PebblorBehavior* tile = HostTile();
    if (tile == nullptr) {
        return;
    }
    if (board::effects::IsTileClickable(tile)) {
        Crack(board::effects::WorldPosition(node()));
    } else if (board::effects::IsBoardStuck()) {
        BreakOnStuckBoard();
    }
}

} // namespace board
