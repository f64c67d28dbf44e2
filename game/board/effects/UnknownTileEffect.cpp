// The hidden face: remembers the tile's face, shows the question mark, and puts the face back.
#include "game/board/effects/UnknownTileEffect.h"

#include "game/board/PebblorBehavior.h"
#include "game/board/effects/EffectFx.h"

namespace board {

bool UnknownTileEffect::Register() {
    return board::effects::RegisterEffectComponent<UnknownTileEffect>(TYPE_NAME);
}

void UnknownTileEffect::OnCreated(PebblorBehavior& tile) {
    m_tile = &tile;
    spriteRenderer = tile.IconSpriteRenderer();
    if (eng::SpriteRenderer* icon = spriteRenderer.Get()) {
        storedSprite = icon->sprite();
        icon->SetSpritePath(unknownSprite);
    }
}

void UnknownTileEffect::OnDisabled(PebblorBehavior& /*tile*/) {
    RestoreFace();
}

void UnknownTileEffect::Clear() {
    RestoreFace();
}

void UnknownTileEffect::OnTileSubmitted() {
    // Taking the effect off puts the face back, so it shows while the tile flies to the dock.
    if (PebblorBehavior* tile = m_tile.Get(); tile != nullptr && tile->effect.Get() == this) {
        tile->DisableEffect();
    }
}

void UnknownTileEffect::RestoreFace() {
    if (eng::SpriteRenderer* icon = spriteRenderer.Get()) {
        icon->SetSprite(storedSprite);
    }
    spriteRenderer.Reset();
    storedSprite.reset();
}

} // namespace board
