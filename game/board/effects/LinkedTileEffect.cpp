// The link: pairing with a neighbour, the sprite between the pair, taking the pair and the snapshot text.
#include "game/board/effects/LinkedTileEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/data/Json.h"
#include "engine/scene/Transform.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/board/LevelController.h"
#include "game/board/effects/EffectFx.h"
#include "game/flow/GameController.h"
#include "kit/audio/AudioController.h"

using flow::GameController;

namespace board {

namespace {

// Joins a tile with a random neighbour so that both are taken together, with one effect instance
// serving the pair. OnCreated runs first for the host tile, picks the partner and hands it the
// same instance; from then on the other hooks read m_firstTile and secondLinkedTile, either of
// which may be null. Submitting one tile queues the other and takes the link off. A snapshot holds
// only the partner's grid position, and restoring looks that position up among the live tiles,
// with delayed retries until it is found or the tries run out.
struct LinkData {
    int secondLinkedTileLayer = 0;
    int secondLinkedTileX = 0;
    int secondLinkedTileY = 0;
    template <class V> void Visit(V& v) {
        v("secondLinkedTileLayer", secondLinkedTileLayer);
        v("secondLinkedTileX", secondLinkedTileX);
        v("secondLinkedTileY", secondLinkedTileY);
    }
};

/// The face's world position, else the tile's.
eng::Vec3 FacePosition(const PebblorBehavior& tile) {
    const eng::SpriteRenderer* icon = tile.IconSpriteRenderer();
    return board::effects::WorldPosition(icon != nullptr ? icon->node() : tile.node());
}

// A tile object can still be alive after leaving the board, so membership in the live list is what
// counts.
bool IsOnBoard(const PebblorBehavior* tile) {
    if (tile == nullptr || !LevelController::LevelGenFunc) {
        return false;
    }
    const auto& live = LevelController::LevelGenFunc->m_ActTiles;
    return std::any_of(live.begin(), live.end(), [tile](const eng::Ref<PebblorBehavior>& t) { return t == tile; });
}

// Submitted tiles are skipped even if they are still listed, so a restored link cannot pick a
// partner that has already been taken.
PebblorBehavior* LiveTileAt(const ElementPosition& position) {
    if (!LevelController::LevelGenFunc) {
        return nullptr;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        PebblorBehavior* tile = ref.Get();
        if (tile != nullptr && !tile->IsSubmitted() && tile->elementPosition == position) {
            return tile;
        }
    }
    return nullptr;
}

} // namespace

bool LinkedTileEffect::Register() {
    return board::effects::RegisterEffectComponent<LinkedTileEffect>(TYPE_NAME);
}

void LinkedTileEffect::Init() {
    particleHash = board::effects::RegisterBurst(pickUpParticle.Get());
}

void LinkedTileEffect::OnCreated(PebblorBehavior& tile) {
    // The first call fixes the host for good: the tile set by the factory, or the given tile if
    // none was set. Later calls, such as the one for the partner, leave it alone.
    if (m_firstTile.Get() == nullptr) {
        m_firstTile = linkedTile != nullptr ? linkedTile : &tile;
    }
    linkedTile = m_firstTile.Get();
    if (&tile != linkedTile) {
        return; // the partner taking this same instance
    }
    const std::vector<PebblorBehavior*> candidates = LevelController::GetNeighbourTiles(tile.elementPosition);
    if (candidates.empty()) {
        // Nobody to link with, so the effect takes itself off; callers must expect the tile to
        // hold no effect after applying one.
        tile.DisableEffect();
        return;
    }
    // The upper bound has to be exclusive for the index to stay valid: four candidates allow 0 to
    // 3.
    PebblorBehavior* second =
        candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    // Stored before the partner takes the effect, so that hooks running during ApplyEffect already
    // see the complete pair.
    secondLinkedTile = second;
    second->ApplyEffect(this);
    PlaceLinkSprite(true);
}

void LinkedTileEffect::OnDisabled(PebblorBehavior& tile) {
    PebblorBehavior* first = FirstTile();
    PebblorBehavior* other = &tile == first ? SecondTile() : first;
    // Only a partner that still holds this instance is disabled. One that has already given it up
    // or carries another effect is left alone, which also keeps the two tiles from disabling each
    // other in turn.
    if (other != nullptr && other != &tile && other->effect.Get() == this) {
        other->DisableEffect();
    }
    // A lookup still waiting would otherwise try to restore a pair that has been dissolved.
    m_retryCall.Kill();
}

bool LinkedTileEffect::BeforeTileSubmitted() {
    const DockBehavior* dock = LevelController::Dock.Get();
    if (dock == nullptr) {
        return true;
    }
    for (PebblorBehavior* tile : {FirstTile(), SecondTile()}) {
        // Two tiles of this kind in the dock plus this one make three. That tile is submitted at
        // once and false holds back the released one; if both tiles qualify, the first wins.
        if (tile != nullptr && !tile->IsSubmitted() && dock->CountTiles(*tile) == 2) {
            (void)LevelController::SubmitElement(*tile);
            return false;
        }
    }
    return true;
}

void LinkedTileEffect::OnTileSubmitted() {
    // Both tiles are read up front, before the link is taken off below.
    PebblorBehavior* first = FirstTile();
    PebblorBehavior* second = SecondTile();
    for (PebblorBehavior* tile : {first, second}) {
        // The tile whose submit led here is skipped once it is marked submitted, so the burst and
        // the queued submit go to the one left behind.
        if (tile != nullptr && !tile->IsSubmitted()) {
            board::effects::PlayBurst(particleHash, board::effects::WorldPosition(tile->node()));
            SubmitLater(*tile);
        }
    }
    // One call is enough, since OnDisabled takes the link off the other tile. The second branch
    // serves a pair whose first tile is gone or no longer holds it.
    if (first != nullptr && first->effect.Get() == this) {
        first->DisableEffect();
    } else if (second != nullptr && second->effect.Get() == this) {
        second->DisableEffect();
    }
    kit::AudioController::PlaySound(RUBBER_SOUND, board::effects::CRACK_VOLUME, 1.0f);
}

void LinkedTileEffect::SubmitLater(PebblorBehavior& tile) {
    // The delayed call keeps a weak reference, not a pointer, because the tile may be destroyed
    // before it runs.
    const eng::Ref<PebblorBehavior> ref = &tile;
    (void)eng::Tweens::Main().DelayedCall(0.0f, [ref] {
        PebblorBehavior* t = ref.GetAlive();
        // A level unloaded or a tile taken meanwhile must not send a pooled or docked tile to the dock.
        if (t != nullptr && GameController::isGameActive && !t->IsSubmitted() && IsOnBoard(t)) {
            (void)LevelController::SubmitElement(*t);
        }
    });
}

void LinkedTileEffect::OnSortingOrderChanged(int /*order*/) {
    if (FirstTile() != nullptr && SecondTile() != nullptr) {
        UpdateLinkSortingOrder();
    }
}

bool LinkedTileEffect::IsClickAllowed() const {
    const PebblorBehavior* first = FirstTile();
    const PebblorBehavior* second = SecondTile();
    // Both tiles must be free: a covered partner blocks the pair even if the tapped tile is
    // clickable. A missing tile does not block.
    return (first == nullptr || first->IsClickable()) && (second == nullptr || second->IsClickable());
}

void LinkedTileEffect::PlaceLinkSprite(bool grow) {
    PebblorBehavior* first = FirstTile();
    PebblorBehavior* second = SecondTile();
    eng::SpriteRenderer* link = linkSpriteRenderer.Get();
    if (first == nullptr || second == nullptr || link == nullptr) {
        return;
    }
    eng::Transform& t = link->node()->transform();
    // The authored scale is read only once. Later calls may come while the grow tween has the
    // sprite at zero or part size, and would take that as the full scale.
    if (!m_linkScaleKnown) {
        m_linkScale = t.localScale();
        m_linkScaleKnown = true;
    }
    const eng::Vec3 a = FacePosition(*first);
    const eng::Vec3 b = FacePosition(*second);
    const double degrees =
        std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) * 180.0 / std::numbers::pi;
    // Rounding snaps the direction to the grid, so small offsets do not tilt the sprite. A partner
    // straight above gives 90 degrees, one quarter turn and a rotation of -90; one to the right
    // gives 0; one to the left gives 180, two turns and -180.
    const int quarterTurns = eng::RoundToInt(degrees / 90.0);
    t.SetPosition((a + b) * 0.5f);
    t.SetLocalEulerAngles({0.0f, 0.0f, -90.0f * static_cast<float>(quarterTurns)});
    UpdateLinkSortingOrder();
    // An earlier grow still running would keep overwriting the scale set below.
    m_growTween.Kill();
    if (grow) {
        t.SetLocalScale(eng::Vec3::Zero());
        m_growTween = eng::DOScale(link->node(), m_linkScale, LINK_GROW_DURATION).SetEase(eng::Ease::OutBack);
    } else {
        t.SetLocalScale(m_linkScale);
    }
}

void LinkedTileEffect::UpdateLinkSortingOrder() {
    eng::SpriteRenderer* link = linkSpriteRenderer.Get();
    const PebblorBehavior* first = FirstTile();
    const PebblorBehavior* second = SecondTile();
    if (link == nullptr || first == nullptr || second == nullptr) {
        return;
    }
    const eng::SpriteRenderer* a = first->IconSpriteRenderer();
    const eng::SpriteRenderer* b = second->IconSpriteRenderer();
    // Faces at orders 12 and 15 put the link at 16. A tile without an icon renderer counts as 0.
    const int top = std::max(a != nullptr ? a->sortingOrder() : 0, b != nullptr ? b->sortingOrder() : 0);
    link->SetSortingOrder(top + 1);
}

std::string LinkedTileEffect::GetEffectData() const {
    const PebblorBehavior* second = SecondTile();
    if (second == nullptr) {
        return {};
    }
    LinkData data;
    data.secondLinkedTileLayer = second->elementPosition.layerId;
    data.secondLinkedTileX = second->elementPosition.x;
    data.secondLinkedTileY = second->elementPosition.y;
    return eng::json::ToJsonText(data);
}

void LinkedTileEffect::SetEffectData(const std::string& data) {
    if (data.empty()) {
        return;
    }
    // Kept even if it cannot be parsed, so ForceRestoreConnection later works from this same text.
    m_restoreData = data;
    if (ReadRestorePosition(data, "Failed to restore Link effect data: ")) {
        // Ends the previous chain of retries first; otherwise two would run side by side and share
        // retryCount.
        m_retryCall.Kill();
        TryRestoreConnection();
    }
}

void LinkedTileEffect::ForceRestoreConnection() {
    // The last text given for restoring wins over the current partner, which is used only if no
    // text was ever given. With neither, nothing happens.
    const std::string data = m_restoreData.empty() ? GetEffectData() : m_restoreData;
    if (data.empty()) {
        return;
    }
    if (ReadRestorePosition(data, "Failed to force restore Link connection: ")) {
        // The caller gets the full number of tries again, whatever earlier lookups used up.
        retryCount = 0;
        m_retryCall.Kill();
        TryRestoreConnection();
    }
}

bool LinkedTileEffect::ReadRestorePosition(const std::string& data, const char* errorPrefix) {
    // Parsed into a local, so text that fails leaves m_restorePosition as it was.
    LinkData read;
    const eng::Status status = eng::json::FromJsonText(data, read, eng::json::Mode::Strict);
    if (!status.ok()) {
        eng::Log::Error(errorPrefix + status.error());
        return false;
    }
    // The order here is x, y, layer, while the saved fields begin with the layer.
    m_restorePosition = {read.secondLinkedTileX, read.secondLinkedTileY, read.secondLinkedTileLayer};
    return true;
}

void LinkedTileEffect::TryRestoreConnection() {
    PebblorBehavior* first = FirstTile();
    PebblorBehavior* found = LiveTileAt(m_restorePosition);
    // A position that leads back to the first tile counts as a miss, since a tile cannot be its
    // own partner.
    if (found != nullptr && found != first) {
        PebblorBehavior* previous = SecondTile();
        if (previous != nullptr && previous != found && previous->effect.Get() == this) {
            previous->effect = nullptr; // the old partner must not take the restored pair with it
        }
        secondLinkedTile = found;
        // A restored link appears at full size at once, without the grow animation.
        PlaceLinkSprite(false);
        retryCount = 0;
        return;
    }
    ++retryCount;
    // Starting from 0, misses one to ten each schedule another lookup and the eleventh gives up:
    // ten waits of 0.1 s, about one second in all.
    if (retryCount > maxRetryCount) {
        eng::Log::Error(eng::text::Format(
            "Failed to restore Link connection after {0} retries. Target tile at ({1}, {2}, {3}) not found.",
            maxRetryCount, m_restorePosition.layerId, m_restorePosition.x, m_restorePosition.y));
        // Giving up removes the link from the first tile, unless that tile has since taken another
        // effect.
        if (first != nullptr && first->effect.Get() == this) {
            first->DisableEffect();
        }
        return;
    }
    const eng::Ref<LinkedTileEffect> self = this;
    m_retryCall = eng::Tweens::Main()
                      .DelayedCall(RESTORE_RETRY_DELAY,
                                   [self] {
                                       LinkedTileEffect* e = self.GetAlive();
                                       const PebblorBehavior* f = e != nullptr ? e->FirstTile() : nullptr;
                                       // The first tile may have lost or replaced this effect
                                       // during the wait; the chain of retries then ends here
                                       // without a further lookup.
                                       if (f != nullptr && f->effect.Get() == e) {
                                           e->TryRestoreConnection();
                                       }
                                   })
                      .SetLink(LivenessGuard());
}

} // namespace board
