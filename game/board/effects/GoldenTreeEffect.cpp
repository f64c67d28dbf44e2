// The golden tree's reaction to submits.
#include "game/board/effects/GoldenTreeEffect.h"

#include "engine/scene/Node.h"
#include "game/board/effects/EffectFx.h"

namespace board {

// Advances the tree one stage for a player's own submit while its tile is free, and breaks it when
// the board is stuck. Init supplies the burst handle, and StageBurstPosition picks where each
// stage's burst plays.
bool GoldenTreeEffect::Register() {
    return board::effects::RegisterEffectComponent<GoldenTreeEffect>(TYPE_NAME);
}

void GoldenTreeEffect::Init() {
    particleHash = board::effects::RegisterBurst(hitParticle.Get());
}

void GoldenTreeEffect::OnAnyTileSubmitted(bool bFromHintItem) {
    PebblorBehavior* tile = HostTile();
    if (tile == nullptr) {
        return;
    }
    // A hint submit or a tile already submitted does not end the matter here: it still reaches the
    // stuck-board check below.
    if (board::effects::IsTileClickable(tile) && !bFromHintItem && !tile->IsSubmitted()) {
        Crack(StageBurstPosition(stage));
    } else if (board::effects::IsBoardStuck()) {
        BreakOnStuckBoard();
    }
}

eng::Vec3 GoldenTreeEffect::StageBurstPosition(int stageIndex) const {
    const eng::Node* self = node();
    const eng::Node* at = nullptr;
    // With three paths, stages 0 to 2 are looked up; stage 3, or a path that finds no node, uses
    // the effect's own position.
    if (self != nullptr && stageIndex >= 0 && stageIndex < static_cast<int>(dstPosTrans.size())) {
        at = self->Find(dstPosTrans[static_cast<size_t>(stageIndex)]);
    }
    return board::effects::WorldPosition(at != nullptr ? at : self);
}

} // namespace board
