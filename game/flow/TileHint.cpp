/*
 * Lights the tiles that the level proposes as a hint and puts them out again. The static
 * ShowCurrent and HideCurrent reach the TileHint that woke last, or work on the tiles directly
 * when none is alive. Both ways get their tiles from RequestTiles, share s_shown, and keep what
 * they pulsed in a list so that StopPulses can end it.
 */
#include "game/flow/TileHint.h"

#include "engine/core/StaticResets.h"
#include "engine/data/ComponentFields.h"
#include "game/board/LevelController.h"
#include "game/sdk/GameBAData.h"

using board::LevelController;
using board::PebblorBehavior;

using Marrowlight::GameSDK::GameBAData;

namespace flow {

namespace {
const eng::StaticResetEntry s_reset("TileHint", &TileHint::ResetStatics);
}

void TileHint::Register() {
    eng::RegisterWithFields<TileHint>("TileHint");
}

void TileHint::ResetStatics() {
    s_current.Reset();
    s_bareTargets.clear();
    s_shown = false;
}

void TileHint::Awake() {
    effList.clear();
    for (int i = 0; i < node()->childCount(); ++i) {
        effList.emplace_back(node()->GetChild(i));
    }
    s_current = this;
}

void TileHint::OnDestroy() {
    StopPulses(targetList);
    // Another instance may have woken since and taken over, and its registration must stay.
    if (s_current.Get() == this) {
        s_current.Reset();
    }
}

std::vector<PebblorBehavior*> TileHint::RequestTiles() {
    if (!LevelController::IsLevelLoaded()) {
        return {};
    }
    std::vector<PebblorBehavior*> tiles = LevelController::GetHintTiles();
    // The stage event goes out only when there are tiles to show.
    if (!tiles.empty()) {
        GameBAData::ExcuteStageEvent(STAGE_EVENT, 0);
    }
    return tiles;
}

void TileHint::StopPulses(std::vector<eng::Ref<PebblorBehavior>>& tiles) {
    for (const eng::Ref<PebblorBehavior>& ref : tiles) {
        if (PebblorBehavior* tile = ref.Get()) {
            tile->StopHintAnim();
        }
    }
}

bool TileHint::ShowEff() {
    targetList.clear();
    const std::vector<PebblorBehavior*> tiles = RequestTiles();
    if (tiles.empty()) {
        return false;
    }
    for (PebblorBehavior* tile : tiles) {
        targetList.emplace_back(tile);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        PebblorBehavior* tile = tiles[i];
        // Tiles past the third, or past the number of children, pulse without a marker: with five
        // tiles, indices 3 and 4 get none.
        eng::Node* marker = i < MARKERS && i < effList.size() ? effList[i].Get() : nullptr;
        if (marker != nullptr) {
            // The world position is set first, so a marker whose tile has no visual node still
            // sits on the tile.
            marker->transform().SetPosition(tile->node()->transform().position());
            marker->SetActive(true);
        }
        tile->PlayHintAnim();
        eng::Node* visual = tile->GetVisualTransform();
        if (marker != nullptr && visual != nullptr && marker->SetParent(visual, true)) {
            // It follows the pulse from the tile's own centre.
            marker->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            marker->transform().SetLocalRotation(eng::Quaternion());
            marker->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    s_shown = true;
    return true;
}

void TileHint::HideEff() {
    StopPulses(targetList);
    for (const eng::Ref<eng::Node>& ref : effList) {
        if (eng::Node* marker = ref.Get()) {
            // ShowEff may have moved the marker under a tile, so it is hidden and then brought
            // back under this node.
            marker->SetActive(false);
            (void)marker->SetParent(node(), false);
        }
    }
    s_shown = false;
}

bool TileHint::ShowCurrent() {
    if (TileHint* hint = s_current.Get()) {
        return hint->ShowEff();
    }
    StopPulses(s_bareTargets);
    s_bareTargets.clear();
    for (PebblorBehavior* tile : RequestTiles()) {
        tile->PlayHintAnim();
        s_bareTargets.emplace_back(tile);
    }
    s_shown = !s_bareTargets.empty();
    return s_shown;
}

void TileHint::HideCurrent() {
    if (TileHint* hint = s_current.Get()) {
        hint->HideEff();
    }
    // Bare pulses are stopped even with a hint node alive, as they may have started before it
    // woke.
    StopPulses(s_bareTargets);
    s_shown = false;
}

} // namespace flow
