// The level services: undo, revive, shuffle and hint, and the board queries.
#include "game/board/LevelController.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/board/LayersMatrix.h"
#include "game/board/LevelScaler.h"
#include "game/board/ListRandom.h"
#include "game/board/OptimisedTilesScaleTweenCase.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"
#include "kit/tween/KitTweens.h"

using flow::GameController;

using app::EventNameDef;

namespace board {

namespace {

// Goes from cell to model to view; null when there is no generator or the cell holds no model.
PebblorBehavior* ViewAt(const ElementPosition& position) {
    if (!LevelController::LevelGenFunc) {
        return nullptr;
    }
    const board::BoardTile* model = LevelController::LevelGenFunc->Layers().TileAt(position);
    return model != nullptr ? LevelController::LevelGenFunc->ViewOf(*model) : nullptr;
}

// Collects unsubmitted tiles that pass the predicate, in list order. The result holds raw
// pointers, so work that outlasts the call should keep references, as ReturnFlight does.
template <class Pred> std::vector<PebblorBehavior*> LiveTiles(Pred pred) {
    std::vector<PebblorBehavior*> tiles;
    if (!LevelController::LevelGenFunc) {
        return tiles;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        PebblorBehavior* tile = ref.Get();
        if (tile != nullptr && !tile->IsSubmitted() && pred(*tile)) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// An id outside the layers gives null instead of indexing past them, so callers must check the
// result.
eng::Node* LayerNodeOf(int layerId) {
    if (!LevelController::LevelGenFunc) {
        return nullptr;
    }
    board::LayersMatrix& layers = LevelController::LevelGenFunc->Layers();
    return layerId >= 0 && layerId < layers.Count() ? layers[layerId].LayerObject() : nullptr;
}

/// The live tiles (views), in list order.
std::vector<PebblorBehavior*> AllLiveTiles() {
    return LiveTiles([](const PebblorBehavior&) { return true; });
}

/// Whether the generator that was current when a delayed step began is still the level's.
bool IsSameLevel(const std::weak_ptr<board::LevelGenFunc>& generator) {
    const std::shared_ptr<board::LevelGenFunc> current = generator.lock();
    // The null test matters: with the old generator freed and no level loaded, both sides would be
    // null and compare equal.
    return current != nullptr && current == LevelController::LevelGenFunc;
}

/// Puts a tile, view and model, on a cell: position with its draw order, the layer node as parent and the
/// node name of a shuffled tile.
void PlaceOnCell(PebblorBehavior& tile, const ElementPosition& p) {
    // One computed position serves both model and node, so the board's geometry and the picture
    // agree.
    const eng::Vec3 local = board::LevelScaler::GetPosition(p);
    tile.SetPosition(p);
    if (tile.boardTile != nullptr) {
        tile.boardTile->SetPosition(p);
        tile.boardTile->SetLocalPosition(local);
    }
    if (eng::Node* n = tile.node()) {
        // The parent is set first because the local position is measured from it; without a layer
        // node the tile keeps its present parent.
        if (eng::Node* layer = LayerNodeOf(p.layerId)) {
            (void)n->SetParent(layer, false);
        }
        n->transform().SetLocalPosition(local);
        n->SetName(eng::text::Format("after_l:{0}_x:{1}_y:{2}", p.layerId, p.x, p.y));
    }
}

/// The tiles of one return from the dock, and who has landed.
struct ReturnFlight {
    std::vector<eng::Ref<PebblorBehavior>> tiles;
    // One flag per tile, so a landing reported twice is counted once.
    std::vector<bool> landed;
    std::size_t landedCount = 0;
    // Weak, so tiles in the air do not keep an unloaded level alive.
    std::weak_ptr<board::LevelGenFunc> generator;
    LevelController::Callback callback;
};

// Each landing restores one tile's draw order; only the last one puts the whole group back on the
// board and runs the callback. With three tiles the count goes 1, 2, 3 and the first two landings
// stop at the size test.
void OnReturnLanded(const std::shared_ptr<ReturnFlight>& flight, std::size_t index) {
    if (flight->landed[index]) {
        return;
    }
    flight->landed[index] = true;
    if (PebblorBehavior* tile = flight->tiles[index].Get()) {
        tile->SetPosition(tile->elementPosition); // back to its board draw order
    }
    if (++flight->landedCount < flight->tiles.size()) {
        return;
    }
    // A level unloaded during the flight has freed the board these tiles belonged to.
    if (IsSameLevel(flight->generator)) {
        std::vector<PebblorBehavior*> landed;
        for (const eng::Ref<PebblorBehavior>& ref : flight->tiles) {
            if (PebblorBehavior* tile = ref.Get()) {
                landed.push_back(tile);
            }
        }
        LevelController::RevertElements(landed);
    }
    // Runs even when the level has changed, so a callback that touches the board must check for
    // itself, as ShuffleAfterRevive does.
    if (flight->callback) {
        flight->callback();
    }
}

/// The revive's shuffle; when it cannot start, the board is given back to the player as it is.
void ShuffleAfterRevive(const std::weak_ptr<board::LevelGenFunc>& generator) {
    if (!IsSameLevel(generator)) {
        return; // another level has taken over input since
    }
    // The event goes out as the before-use step: only once the shuffle is certain to run, and
    // before any cell is dealt.
    const bool started = LevelController::ReviveShuffle(
        [] { BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::ReviveShuffleComplete)); }, nullptr);
    if (!started) {
        // The board is given back as it is: the level is played again, not left stuck after the loss.
        GameController::isGameActive = true;
        RaycastController::Enable();
    }
}

/// Each tile grows from 0.01 to 1 after its own random delay (the revive's pop-in); the completion is dropped
/// when the level has changed by then.
void ScaleTilesIn(const std::vector<PebblorBehavior*>& tiles, float scaleDuration, float minDelay, float maxDelay,
                  eng::Ease ease, std::function<void()> onComplete) {
    // Held weakly, so the tween neither keeps the level alive nor reports to a later one.
    std::weak_ptr<board::LevelGenFunc> generator = LevelController::LevelGenFunc;
    auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, scaleDuration, minDelay, maxDelay);
    grow->SetEasing(ease)
        .OnComplete([generator, onComplete = std::move(onComplete)] {
            if (IsSameLevel(generator) && onComplete) {
                onComplete();
            }
        })
        .StartTween();
}

} // namespace

std::vector<PebblorBehavior*> LevelController::GetActiveTiles(bool ignoreEffects) {
    // With ignoreEffects true, tiles carrying an effect are left out; with false, effects play no
    // part.
    return LiveTiles([ignoreEffects](const PebblorBehavior& t) { return !ignoreEffects || t.effect.Get() == nullptr; });
}

std::vector<PebblorBehavior*> LevelController::GetClickableTiles() {
    return LiveTiles([](const PebblorBehavior& t) { return t.IsClickable(); });
}

// Kinds are compared by pointer, not by content. With amount 3 and five matching tiles the first
// three in list order come back; with fewer matches, all of them.
std::vector<PebblorBehavior*> LevelController::GetTilesByType(const TileData* tileData, int amount) {
    std::vector<PebblorBehavior*> tiles;
    if (!LevelGenFunc) {
        return tiles;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelGenFunc->m_ActTiles) {
        PebblorBehavior* tile = ref.Get();
        if (tile != nullptr && !tile->IsSubmitted() && tile->tileData.get() == tileData) {
            tiles.push_back(tile);
            if (static_cast<int>(tiles.size()) >= amount) {
                break;
            }
        }
    }
    return tiles;
}

PebblorBehavior* LevelController::GetTile(const ElementPosition& position) {
    return ViewAt(position);
}

std::vector<PebblorBehavior*> LevelController::GetNeighbourTiles(const ElementPosition& position) {
    std::vector<PebblorBehavior*> tiles;
    // Empty cells are dropped, so a place in the result does not tell the direction; only the
    // order up, right, bottom, left is kept.
    for (const ElementPosition& p : {position.UpNeighbourPos(), position.RightNeighbourPos(),
                                     position.BottomNeighbourPos(), position.LeftNeighbourPos()}) {
        if (PebblorBehavior* tile = ViewAt(p)) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

bool LevelController::HasNeighbourTiles(const ElementPosition& position) {
    return !GetNeighbourTiles(position).empty();
}

// Looks only for one tile that can be clicked now; it does not search for a way to finish the
// level.
bool LevelController::IsLevelCompletable() {
    if (!LevelGenFunc) {
        return false;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelGenFunc->m_ActTiles) {
        if (const PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->IsClickable()) {
            return true;
        }
    }
    return false;
}

// The callback runs on each path: at once with a false result when nothing can return, or after
// the last landing when true is answered. Only a single-tile return is held back by motion in the
// dock; larger counts go ahead.
bool LevelController::ReturnTiles(int count, Callback callback, Callback beforeUseFunc) {
    GameController::RecordLastPlayTime(false);
    DockBehavior* dock = Dock.Get();
    if (dock == nullptr || !LevelGenFunc || (count == 1 && dock->HasActiveSlotMotion())) {
        if (callback) {
            callback();
        }
        return false;
    }
    const std::vector<PebblorBehavior*> removed = dock->RemoveObjects(count);
    if (removed.empty()) {
        if (callback) {
            callback();
        }
        return false;
    }
    if (beforeUseFunc) {
        beforeUseFunc(); // only once something comes back: tiles still flying in make no use
    }
    auto flight = std::make_shared<ReturnFlight>();
    // The full list is stored before the first move starts, so even a tile that lands at once
    // cannot end the flight while others have yet to leave.
    flight->tiles.assign(removed.begin(), removed.end());
    flight->landed.assign(removed.size(), false);
    flight->generator = LevelGenFunc;
    flight->callback = std::move(callback);
    const eng::Vec2 size = board::LevelScaler::TileSize();
    for (std::size_t i = 0; i < removed.size(); ++i) {
        PebblorBehavior& tile = *removed[i];
        eng::Node* n = tile.node();
        eng::Node* layer = LayerNodeOf(tile.LayerID());
        if (n != nullptr && layer != nullptr && n->parent() != layer) {
            (void)n->SetParent(layer, true); // a dock tile restored from a snapshot has no layer node yet
        }
        const eng::Vec3 local = board::LevelScaler::GetPosition(tile.elementPosition);
        const eng::Node* parent = n != nullptr ? n->parent() : nullptr;
        // The cell position is local to the layer while the move takes a world target. Under an
        // unrotated, unscaled parent at x 10, local x 2 becomes 12.
        const eng::Vec3 target = parent != nullptr ? parent->transform().TransformPoint(local) : local;
        tile.SubmitMove(target, {size.x, size.y, 0.0f}, [flight, i] { OnReturnLanded(flight, i); });
    }
    return true;
}

void LevelController::RevertElement(PebblorBehavior& tile) {
    RevertElements({&tile});
}

// Undoes a submission for view and model, then puts the model back on the board. Geometry is set
// before AddObject, and the clickable states are worked out once at the end, when all returned
// tiles can cover others.
void LevelController::RevertElements(const std::vector<PebblorBehavior*>& tiles) {
    if (!LevelGenFunc) {
        return;
    }
    const eng::Vec2 size = board::LevelScaler::TileSize();
    for (PebblorBehavior* tile : tiles) {
        if (tile == nullptr) {
            continue;
        }
        tile->ResetSubmitState();
        board::BoardTile* model = tile->boardTile;
        // Without a model only the view's submit state is reset; nothing is added to the board.
        if (model == nullptr) {
            eng::Log::Warning("RevertElements: tile " + tile->elementPosition.ToString() + " has no board tile");
            continue;
        }
        model->ResetSubmitState();
        // A dock tile restored from a snapshot never had board geometry; the free rule needs it.
        model->SetLocalPosition(board::LevelScaler::GetPosition(model->GetElementPosition()));
        model->SetScale(size);
        if (eng::BoxCollider* collider = tile->boxCollider.Get()) {
            // The collider is 95 percent of the tile, so a size of 2 gives 1.9 and neighbouring
            // colliders do not meet at the edge.
            collider->SetSize({0.95f * size.x, 0.95f * size.y, 0.0f});
        }
        LevelGenFunc->AddObject(*model);
    }
    LevelGenFunc->UpdateClickableStates(true);
}

// The batch form of SubmitElement. Null and already submitted tiles are skipped, and a refused
// tile does not stop the rest. Clickable states are refreshed once after the loop rather than
// after every removal.
void LevelController::SubmitElements(const std::vector<PebblorBehavior*>& tiles, bool bFromHintItem) {
    DockBehavior* dock = Dock.Get();
    if (dock == nullptr || !LevelGenFunc) {
        return;
    }
    for (PebblorBehavior* tile : tiles) {
        if (tile == nullptr || tile->IsSubmitted()) {
            continue;
        }
        tile->MarkAsSubmitted(bFromHintItem);
        if (!dock->SubmitToSlot(*tile, false)) {
            tile->CancelSubmit(); // refused: the tile stays on the board
            continue;
        }
        if (tile->boardTile != nullptr) {
            tile->boardTile->MarkAsSubmitted();
            LevelGenFunc->RemoveObject(*tile->boardTile);
        }
    }
    LevelGenFunc->UpdateClickableStates(true);
}

// Input goes off first, then tiles return, then after a delay the shuffle runs. ReturnTiles calls
// back even when nothing returns, so the shuffle step that gives input back is still reached.
void LevelController::Revive() {
    RaycastController::Disable();
    std::weak_ptr<board::LevelGenFunc> generator = LevelGenFunc;
    (void)ReturnTiles(
        ReviveReturnCount,
        [generator] {
            kit::KitTweens::DelayedCall(ReviveShuffleDelay, [generator] { ShuffleAfterRevive(generator); });
        },
        nullptr);
}

// False means neither callback ran and input was left as it was, so the caller must restore it, as
// ShuffleAfterRevive does. True means input is off and isBusy is set until the pop-in ends.
bool LevelController::ReviveShuffle(Callback beforeUseFunc, Callback afterUseFunc) {
    if (isBusy || !LevelGenFunc) {
        return false;
    }
    SetAllMahjongLight();
    const std::vector<PebblorBehavior*> all = AllLiveTiles();
    std::vector<PebblorBehavior*> movable;
    std::copy_if(all.begin(), all.end(), std::back_inserter(movable),
                 [](const PebblorBehavior* t) { return t->IsShuffleAllowed(); });
    if (all.size() < 2 || movable.size() < 2) {
        LevelGenFunc->UpdateClickableStates(false); // the lit look would hide which tiles are blocked
        return false;
    }
    if (beforeUseFunc) {
        beforeUseFunc();
    }
    isBusy = true;
    RaycastController::Disable();
    // The order matters: random cells first, then the dock-aware swaps on top of them, and
    // relinking last, when the positions are final.
    DealShuffledCells(all, movable);
    SetShuffleTileSuitDock(movable);
    LevelGenFunc->RelinkTiles();
    // With a delay of at most 0.4 and a growth of 0.25, the last tile is full size by about 0.65.
    ScaleTilesIn(all, 0.25f, 0.05f, 0.4f, eng::Ease::OutSine, [afterUseFunc = std::move(afterUseFunc)] {
        RaycastController::Enable();
        isBusy = false;
        if (LevelGenFunc) {
            // Replaces the all-lit look from SetAllMahjongLight with the states that follow from
            // the new cells.
            LevelGenFunc->UpdateClickableStates(false);
        }
        BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::LoadSaveLevelAnimFinish));
        if (afterUseFunc) {
            afterUseFunc();
        }
    });
    return true;
}

// Movable tiles trade only their own cells, so no cell is used twice and fixed tiles keep theirs.
// Tiles A, B, C on cells 1, 2, 3 with the shuffled order 3, 1, 2 put A on 3, B on 1 and C on 2.
void LevelController::DealShuffledCells(const std::vector<PebblorBehavior*>& all,
                                        const std::vector<PebblorBehavior*>& movable) {
    std::vector<ElementPosition> positions;
    positions.reserve(movable.size());
    for (const PebblorBehavior* tile : movable) {
        positions.push_back(tile->elementPosition);
    }
    board::ShuffleList(positions);
    for (PebblorBehavior* tile : all) {
        if (eng::Node* n = tile->node()) {
            // Fixed tiles are hidden too, since the pop-in that follows grows the full list.
            n->transform().SetLocalScale(eng::Vec3::Zero());
        }
    }
    for (std::size_t i = 0; i < movable.size(); ++i) {
        PlaceOnCell(*movable[i], positions[i]);
    }
}

// Blocked tiles are marked clickable as well, so a call to UpdateClickableStates must follow
// before play goes on.
void LevelController::SetAllMahjongLight() {
    for (PebblorBehavior* tile : AllLiveTiles()) {
        if (eng::Node* n = tile->node()) {
            n->transform().SetLocalScale(eng::Vec3::One());
        }
        tile->SetIsClickable(true, false);
    }
}

namespace {

/// Swaps tiles of a kind into the upper layers for the dock-aware arrangement.
class DockSuitArranger {
public:
    // Keeps a reference to the caller's list, which must outlive the arranger. The layer order is
    // sorted once; swaps do not spoil it, because swapped tiles are marked used and passed over.
    explicit DockSuitArranger(const std::vector<PebblorBehavior*>& movable) : m_movable(movable), m_top(movable) {
        std::stable_sort(m_top.begin(), m_top.end(), [](const PebblorBehavior* a, const PebblorBehavior* b) {
            return a->LayerID() < b->LayerID();
        });
        for (PebblorBehavior* tile : movable) {
            const TileData* kind = tile->tileData.get();
            if (tile->IsSubmitted() || kind == nullptr) {
                continue;
            }
            auto it = std::find_if(m_groups.begin(), m_groups.end(), [kind](const auto& g) { return g.first == kind; });
            if (it == m_groups.end()) {
                m_groups.emplace_back(kind, std::vector<PebblorBehavior*>{tile});
            } else {
                it->second.push_back(tile);
            }
        }
    }

    /// Up to n swaps of a tile of the kind with the uppermost unused tile; answers the swaps made.
    int Promote(const TileData* kind, int n) {
        int swaps = 0;
        while (swaps < n) {
            PebblorBehavior* candidate = First(
                m_movable, [&](const PebblorBehavior* t) { return t->tileData.get() == kind && !t->IsSubmitted(); });
            if (candidate == nullptr) {
                break;
            }
            // The partner is the first unused tile in layer order, lowest layer id first, whatever
            // its kind.
            PebblorBehavior* partner = First(m_top, [&](const PebblorBehavior* t) { return t != candidate; });
            if (partner == nullptr) {
                break;
            }
            // Saved before the first placement, which overwrites the candidate's cell; without it
            // both tiles would end on the partner's.
            const ElementPosition a = candidate->elementPosition;
            PlaceOnCell(*candidate, partner->elementPosition);
            PlaceOnCell(*partner, a);
            // Both sides are marked, so a tile moves at most once and a later kind cannot push an
            // earlier one down again.
            m_used.insert(candidate);
            m_used.insert(partner);
            ++swaps;
        }
        return swaps;
    }

    /// Tiles of the group's kind not yet swapped.
    [[nodiscard]] int Unused(const std::vector<PebblorBehavior*>& group) const {
        // A tile used as a partner counts as used too, so a group can shrink while other kinds are
        // promoted.
        return static_cast<int>(
            std::count_if(group.begin(), group.end(), [this](PebblorBehavior* t) { return !m_used.contains(t); }));
    }

    [[nodiscard]] const std::vector<std::pair<const TileData*, std::vector<PebblorBehavior*>>>& Groups() const {
        return m_groups;
    }

private:
    template <class Pred> PebblorBehavior* First(const std::vector<PebblorBehavior*>& list, Pred pred) const {
        for (PebblorBehavior* tile : list) {
            if (!m_used.contains(tile) && pred(tile)) {
                return tile;
            }
        }
        return nullptr;
    }

    const std::vector<PebblorBehavior*>& m_movable;
    std::vector<PebblorBehavior*> m_top; ///< movable, top layer first
    // A list of pairs instead of a map keeps first-occurrence order, so the result does not depend
    // on pointer values.
    std::vector<std::pair<const TileData*, std::vector<PebblorBehavior*>>> m_groups;
    std::set<const PebblorBehavior*> m_used;
};

/// Kinds with their counts, in order of first occurrence.
using KindCounts = std::vector<std::pair<const TileData*, int>>;

void CountKind(KindCounts& counts, const TileData* kind) {
    auto it = std::find_if(counts.begin(), counts.end(), [kind](const auto& c) { return c.first == kind; });
    if (it == counts.end()) {
        counts.emplace_back(kind, 1);
    } else {
        ++it->second;
    }
}

// A kind that was never counted gives 0, which GetHintTiles uses to tell kinds absent from the
// dock.
int CountOf(const KindCounts& counts, const TileData* kind) {
    auto it = std::find_if(counts.begin(), counts.end(), [kind](const auto& c) { return c.first == kind; });
    return it == counts.end() ? 0 : it->second;
}

// Needs a current generator; GetHintTiles checks for one before calling.
bool IsFreeOnBoard(const PebblorBehavior& tile) {
    return !tile.IsSubmitted() && tile.tileData != nullptr && tile.boardTile != nullptr &&
           LevelController::LevelGenFunc->IsTileUnconcealed(*tile.boardTile);
}

} // namespace

// Acts only with exactly two docked tiles. A pair needs one more of its kind, followed by up to
// two whole triples: 1 + 3 + 3 swaps. Two different kinds need two more each, then one triple: 2 +
// 2 + 3. Either way that is at most seven.
void LevelController::SetShuffleTileSuitDock(const std::vector<PebblorBehavior*>& movable) {
    const DockBehavior* dock = Dock.Get();
    if (dock == nullptr) {
        return;
    }
    const std::vector<PebblorBehavior*> docked = dock->GetOccupiedTileIndices();
    if (docked.size() != 2) {
        return;
    }
    const TileData* a = docked[0]->tileData.get();
    const TileData* b = docked[1]->tileData.get();
    DockSuitArranger arranger(movable);
    if (a == b) {
        (void)arranger.Promote(a, 1);
        int whole = 0;
        for (const auto& [kind, group] : arranger.Groups()) {
            // A kind counts as whole only if all three swaps succeed; when partners run out, the
            // swaps already made stay.
            if (kind != a && arranger.Unused(group) >= 3 && arranger.Promote(kind, 3) == 3 && ++whole == 2) {
                break;
            }
        }
        return;
    }
    (void)arranger.Promote(a, 2);
    (void)arranger.Promote(b, 2);
    for (const auto& [kind, group] : arranger.Groups()) {
        if (kind != a && kind != b && arranger.Unused(group) >= 3) {
            (void)arranger.Promote(kind, 3);
            break;
        }
    }
}

// Answers exactly the free tiles that complete one triple with the dock, or nothing. Docked kinds
// come first, the fullest leading, so the hint needing the fewest slots is tried first.
std::vector<PebblorBehavior*> LevelController::GetHintTiles() {
    const DockBehavior* dock = Dock.Get();
    if (dock == nullptr || !LevelGenFunc) {
        return {};
    }
    KindCounts inDock;
    for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
        CountKind(inDock, tile->tileData.get());
    }
    const std::vector<PebblorBehavior*> candidates =
        LiveTiles([](const PebblorBehavior& t) { return t.effect.Get() == nullptr; });
    KindCounts onBoard;
    for (const PebblorBehavior* tile : candidates) {
        // Docked kinds are left out here because they already stand in the order; counting them
        // again would list them twice.
        if (IsFreeOnBoard(*tile) && CountOf(inDock, tile->tileData.get()) == 0) {
            CountKind(onBoard, tile->tileData.get());
        }
    }
    const auto byCount = [](const auto& l, const auto& r) { return l.second > r.second; };
    // The stable sort leaves kinds with equal counts in first-seen order.
    std::stable_sort(inDock.begin(), inDock.end(), byCount);
    std::stable_sort(onBoard.begin(), onBoard.end(), byCount);
    KindCounts order = inDock;
    for (const auto& [kind, n] : onBoard) {
        // From here the number means tiles in the dock, so board kinds enter with 0. Two A and one
        // B docked with four free C give A 2, B 1, C 0.
        order.emplace_back(kind, 0);
    }
    const int room = dock->GetSlotsAvailable();
    for (const auto& [kind, docked] : order) {
        // Those counts need 1, 2 and 3 tiles. With two free slots A and B can be tried but C is
        // skipped, since its triple would not fit.
        const int need = 3 - docked;
        if (need <= 0 || room < need) {
            continue;
        }
        // Starts afresh for each kind, so a kind with too few free tiles adds nothing to the next.
        std::vector<PebblorBehavior*> found;
        for (PebblorBehavior* tile : candidates) {
            if (tile->tileData.get() == kind && IsFreeOnBoard(*tile)) {
                found.push_back(tile);
                if (static_cast<int>(found.size()) == need) {
                    return found;
                }
            }
        }
    }
    return {};
}

} // namespace board
