// The crate: hides the face behind the background sprite and breaks at a submit that finds it free.
#include "game/board/effects/CrateTileEffect.h"

#include "game/board/effects/EffectFx.h"

namespace board {

// Disguises a tile as a crate and gives its look back once the crate breaks. OnCreated hides the
// icon and swaps the background sprite, keeping the old one in storedSprite; RestoreTile undoes
// both for OnDisabled and Clear. Each submit on the board reaches OnAnyTileSubmitted, which plays
// the burst registered by Init and takes the effect off the tile.
bool CrateTileEffect::Register() {
    return board::effects::RegisterEffectComponent<CrateTileEffect>(TYPE_NAME);
}

void CrateTileEffect::Init() {
    particleHash = board::effects::RegisterBurst(crateParticle.Get());
}

void CrateTileEffect::OnCreated(PebblorBehavior& tile) {
    m_tile = &tile;
    iconSpriteRenderer = tile.IconSpriteRenderer();
    tileSpriteRenderer = tile.BackgroundSpriteRenderer();
    if (eng::SpriteRenderer* icon = iconSpriteRenderer.Get()) {
        icon->SetEnabled(false);
    }
    if (eng::SpriteRenderer* back = tileSpriteRenderer.Get()) {
        // Must be read before the crate sprite is set, or the crate itself would be saved as the
        // sprite to restore.
        storedSprite = back->sprite();
        back->SetSpritePath(crateTileSprite);
        back->node()->SetActive(true);
    }
}

void CrateTileEffect::OnDisabled(PebblorBehavior& /*tile*/) {
    RestoreTile(true);
}

void CrateTileEffect::Clear() {
    RestoreTile(false);
}

void CrateTileEffect::OnAnyTileSubmitted(bool /*bFromHintItem*/) {
    PebblorBehavior* tile = m_tile.Get();
    // m_tile is not reset when the effect ends, so this check stops an effect its tile no longer
    // holds from breaking again.
    if (tile == nullptr || tile->effect.Get() != this) {
        return;
    }
    if (!board::effects::IsTileClickable(tile) && !board::effects::IsBoardStuck()) {
        return;
    }
    // The burst position comes from this effect's own node, so it is read before the effect is
    // taken off.
    board::effects::PlayBurst(particleHash, board::effects::WorldPosition(node()));
    tile->DisableEffect();
    board::effects::PlayCrackSound(CRACK_SOUND);
}

void CrateTileEffect::RestoreTile(bool hideBackground) {
    if (eng::SpriteRenderer* icon = iconSpriteRenderer.Get()) {
        icon->SetEnabled(true);
    }
    if (eng::SpriteRenderer* back = tileSpriteRenderer.Get()) {
        back->SetSprite(storedSprite);
        if (hideBackground) {
            back->node()->SetActive(false);
        }
    }
    // With the references dropped, a second call, such as Clear after OnDisabled, finds no
    // renderer and cannot put an empty storedSprite on the tile.
    iconSpriteRenderer.Reset();
    tileSpriteRenderer.Reset();
    storedSprite.reset();
}

} // namespace board
