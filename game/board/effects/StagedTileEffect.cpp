// Stage overlay, cracks and the stage text of the level snapshot.
#include "game/board/effects/StagedTileEffect.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/scene/Object.h"
#include "game/board/effects/EffectFx.h"

namespace board {

namespace {

// Steps a tile's overlay through a list of sprites, one per crack, and saves and restores the
// position as JSON. OnCreated has to run first, since it stores the tile and the icon renderer
// that later calls work from. The stage index is the shared state: Crack raises it, SetEffectData
// replaces it after a range check, and ShowStage turns it into a sprite. Crack and
// BreakOnStuckBoard act only while HostTile finds this effect still on the tile.
struct StageData {
    int stage = 0;
    template <class V> void Visit(V& v) { v("stage", stage); }
};

} // namespace

void StagedTileEffect::OnCreated(PebblorBehavior& tile) {
    m_tile = &tile;
    iconSpriteRenderer = tile.IconSpriteRenderer();
    stage = 0;
    ShowStage();
    OnSortingOrderChanged(0);
}

void StagedTileEffect::OnDisabled(PebblorBehavior& /*tile*/) {
    board::effects::StopShake(shakeTweenCase);
}

void StagedTileEffect::Clear() {
    board::effects::StopShake(shakeTweenCase);
    eng::Destroy(node());
}

// The passed order is ignored: the overlay takes the icon's current order plus one, so 5 gives 6.
// The icon must have its new order before this call.
void StagedTileEffect::OnSortingOrderChanged(int /*order*/) {
    const eng::SpriteRenderer* icon = iconSpriteRenderer.Get();
    if (eng::SpriteRenderer* overlay = Overlay(); overlay != nullptr && icon != nullptr) {
        overlay->SetSortingOrder(icon->sortingOrder() + 1);
    }
}

std::string StagedTileEffect::GetEffectData() const {
    StageData data;
    data.stage = stage;
    return eng::json::ToJsonText(data);
}

void StagedTileEffect::SetEffectData(const std::string& data) {
    StageData read;
    const eng::Status status = eng::json::FromJsonText(data, read, eng::json::Mode::Strict);
    if (!status.ok()) {
        eng::Log::Error(std::string(RestoreErrorPrefix()) + status.error());
        return;
    }
    if (read.stage < 0 || read.stage >= static_cast<int>(stageSprites.size())) {
        // A stage without a sprite would leave the overlay wrong: keep what the tile shows.
        eng::Log::Error(std::string(RestoreErrorPrefix()) + "stage " + std::to_string(read.stage) + " has no sprite (" +
                        std::to_string(stageSprites.size()) + " stages)");
        return;
    }
    stage = read.stage;
    ShowStage();
}

PebblorBehavior* StagedTileEffect::HostTile() const {
    PebblorBehavior* tile = m_tile.Get();
    return tile != nullptr && tile->effect.Get() == this ? tile : nullptr;
}

void StagedTileEffect::Crack(eng::Vec3 burstPosition) {
    PebblorBehavior* tile = HostTile();
    if (tile == nullptr) {
        return;
    }
    // With three sprites, the first two cracks show stages 1 and 2; the third makes stage 3, which
    // equals the list size, and takes the effect off.
    ++stage;
    board::effects::PlayBurst(BurstHandle(), burstPosition);
    if (stage < static_cast<int>(stageSprites.size())) {
        ShowStage();
        // The running shake ends first, because the next line overwrites the only handle to it.
        board::effects::StopShake(shakeTweenCase);
        shakeTweenCase = board::effects::ShakeTile(*tile);
    } else {
        tile->DisableEffect();
    }
    board::effects::PlayCrackSound(CRACK_SOUND);
}

void StagedTileEffect::BreakOnStuckBoard() {
    if (PebblorBehavior* tile = HostTile()) {
        board::effects::PlayBurst(BurstHandle(), board::effects::WorldPosition(node()));
        tile->DisableEffect();
    }
}

// An index outside the list, as with an empty list on creation, leaves the overlay's sprite
// unchanged.
void StagedTileEffect::ShowStage() {
    eng::SpriteRenderer* overlay = Overlay();
    if (overlay != nullptr && stage >= 0 && stage < static_cast<int>(stageSprites.size())) {
        overlay->SetSpritePath(stageSprites[static_cast<size_t>(stage)]);
    }
}

} // namespace board
