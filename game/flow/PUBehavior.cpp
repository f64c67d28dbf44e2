// The power-up behaviours.
#include "game/flow/PUBehavior.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/OptimisedTilesScaleTweenCase.h"
#include "game/board/RaycastController.h"
#include "game/flow/PUUIBehavior.h"
#include "kit/tween/KitTweens.h"

using board::DockBehavior;
using board::LevelController;
using board::OptimisedTilesScaleTweenCase;
using board::PebblorBehavior;
using board::RaycastController;
using board::TileData;

namespace flow {

namespace {

// Carries out the four power-up effects that PUController::UsePowerUp starts through Activate.
// Init narrows the shared settings to the kind's own type. Hint, shuffle and undo refuse to start
// while LevelController::isBusy is set, then raise both that global flag and their own busy flag,
// and lower them in a callback once the effect has run. Because a callback can outlive the
// component or the level, it holds an eng::Ref or weak pointer instead of a bare one. The extra
// slot has no callback and stays busy until its reset.
template <class T> std::shared_ptr<T> Typed(const std::shared_ptr<PUSettings>& settings) {
    return std::dynamic_pointer_cast<T>(settings);
}

/// The kind the hint completes and how many tiles it needs; no kind when there is nothing to complete.
std::pair<const TileData*, int> HintTarget(const DockBehavior& dock) {
    // A started group needs only the rest of its triple: two tiles in the dock give 3 - 2 = 1
    // more.
    if (const auto group = dock.Rules().GetHintSlots(); group && !group->empty()) {
        return {group->front().kind, 3 - static_cast<int>(group->size())};
    }
    const std::vector<PebblorBehavior*> plain = LevelController::GetActiveTiles(true);
    if (plain.empty()) {
        return {nullptr, 3};
    }
    // The draw is over tiles, not kinds, so a kind with more tiles in the list is more likely to
    // be chosen.
    const PebblorBehavior* chosen =
        plain[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(plain.size())))];
    return {chosen->tileData.get(), 3};
}

// Collects plain pointers to the tiles that still exist, skipping references whose tile is gone.
// The caller must have checked that LevelGenFunc is set.
std::vector<PebblorBehavior*> LiveTiles() {
    std::vector<PebblorBehavior*> tiles;
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        if (PebblorBehavior* tile = ref.Get()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

} // namespace

// The dirty mark is set before the button is told, so a redraw triggered from there already finds
// it.
void PUBehavior::SetBusy(bool busy) {
    m_isBusy = busy;
    m_isDirty = true;
    if (PUUIBehavior* button = m_bindBehaviour.Get()) {
        button->UpdateBtnStateShow();
    }
}

void PUBehavior::BindButton(PUUIBehavior* button) {
    m_bindBehaviour = eng::Ref<PUUIBehavior>(button);
}

void PUHintBehavior::Init() {
    m_customSettings = Typed<PUHintSettings>(m_settings);
}

// All refusals come before the first change, so a refused hint leaves the board and its own busy
// state as they were.
bool PUHintBehavior::Activate(const Action& beforeUseFunc) {
    DockBehavior* dock = LevelController::Dock.Get();
    if (LevelController::isBusy || dock == nullptr || !LevelController::LevelGenFunc) {
        return false;
    }
    const auto [kind, needed] = HintTarget(*dock);
    // The dock must have room for every tile sent: one free slot is enough to complete a pair,
    // while a fresh kind needs three.
    if (kind == nullptr || dock->GetSlotsAvailable() < needed) {
        return false;
    }
    SetBusy(true);
    if (beforeUseFunc) {
        beforeUseFunc();
    }
    LevelController::isBusy = true;
    const std::vector<PebblorBehavior*> tiles = LevelController::GetTilesByType(kind, needed);
    // The chosen tiles may be covered on the board, so they are made clickable before being
    // submitted.
    for (PebblorBehavior* tile : tiles) {
        tile->DisableEffect();
        tile->SetIsClickable(true, false);
    }
    LevelController::SubmitElements(tiles, true);
    eng::Ref<PUHintBehavior> self(this);
    // The handle is kept so that ResetBehavior can kill the call; otherwise a hint from an
    // unloaded level could clear the busy flag during the next one.
    m_delayedCall = kit::KitTweens::DelayedCall(
        BUSY_TIME,
        [self] {
            if (PUHintBehavior* hint = self.Get()) {
                hint->SetBusy(false);
            }
            // Stands outside the check above, so the global flag is released even when the
            // component no longer exists.
            LevelController::isBusy = false;
        },
        true);
    return true;
}

void PUHintBehavior::ResetBehavior() {
    m_delayedCall.Kill();
    for (eng::Tween& tween : m_tweens) {
        tween.Kill();
    }
    m_tweens.clear();
    SetBusy(false);
}

void PUShuffleBehavior::Init() {
    m_customSettings = Typed<PUShuffleSettings>(m_settings);
}

bool PUShuffleBehavior::Activate(const Action& beforeUseFunc) {
    if (LevelController::isBusy || !LevelController::LevelGenFunc) {
        return false;
    }
    LevelController::SetAllMahjongLight();
    // Two lists are needed: only the candidates may change cells, but every live tile takes part
    // in the grow animation.
    const std::vector<PebblorBehavior*> all = LiveTiles();
    if (all.size() < 2) {
        return false;
    }
    std::vector<PebblorBehavior*> candidates = all;
    // Walks from the back, so an erase moves only entries already checked. With three tiles the
    // indices are 2, 1, 0, and the test before the decrement stops the unsigned index from
    // wrapping.
    for (std::size_t i = candidates.size(); i-- > 0;) {
        if (!candidates[i]->IsShuffleAllowed()) {
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A single tile has no other cell to go to, so a permutation needs at least two.
    if (candidates.size() < 2) {
        return false;
    }
    if (beforeUseFunc) {
        beforeUseFunc();
    }
    SetBusy(true);
    LevelController::isBusy = true;
    // Input stays off until the grow animation completes, so no tile can be picked while it is
    // still scaling.
    RaycastController::Disable();
    LevelController::DealShuffledCells(all, candidates);
    // The tiles have changed cells, so their links are rebuilt before anything relies on them.
    LevelController::LevelGenFunc->RelinkTiles();
    const PUShuffleSettings defaults;
    const PUShuffleSettings& s = m_customSettings ? *m_customSettings : defaults;
    // Held weakly, so the animation neither keeps an unloaded level alive nor mistakes a newly
    // loaded one for its own.
    std::weak_ptr<board::LevelGenFunc> generator = LevelController::LevelGenFunc;
    eng::Ref<PUShuffleBehavior> self(this);
    auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(all, s.scaleTime, s.scaleMinDelay, s.scaleMaxDelay);
    grow->SetEasing(s.scaleEasingType)
        .OnComplete([generator, self] {
            // The second test matters when no level is loaded: the expired pointer and
            // LevelGenFunc are then both null and compare equal.
            if (generator.lock() != LevelController::LevelGenFunc || !LevelController::LevelGenFunc) {
                return; // the level was unloaded meanwhile; its reset has freed the power-up
            }
            RaycastController::Enable();
            if (PUShuffleBehavior* shuffle = self.Get()) {
                shuffle->SetBusy(false);
            }
            LevelController::isBusy = false;
            LevelController::LevelGenFunc->UpdateClickableStates(false);
        })
        .StartTween();
    return true;
}

void PUUndoBehavior::Init() {
    m_customSettings = Typed<PUUndoSettings>(m_settings);
}

bool PUUndoBehavior::Activate(const Action& beforeUseFunc) {
    if (LevelController::isBusy) {
        return false;
    }
    SetBusy(true);
    RaycastController::Disable();
    LevelController::isBusy = true;
    eng::Ref<PUUndoBehavior> self(this);
    // Without typed settings one tile is returned.
    const int count = m_customSettings ? m_customSettings->revertElementsCount : 1;
    // The result of ReturnTiles becomes that of Activate, and so decides whether UsePowerUp takes
    // one from the stored amount.
    return LevelController::ReturnTiles(
        count,
        [self] {
            if (PUUndoBehavior* undo = self.Get()) {
                undo->SetBusy(false);
            }
            RaycastController::Enable();
            LevelController::isBusy = false;
        },
        beforeUseFunc);
}

void PUExtraSlotBehavior::Init() {
    m_customSettings = Typed<PUExtraSlotSettings>(m_settings);
}

bool PUExtraSlotBehavior::Activate(const Action& beforeUseFunc) {
    DockBehavior* dock = LevelController::Dock.Get();
    if (dock == nullptr) {
        return false; // no level: nothing to add the slot to
    }
    // Nothing here clears the flag again, so UsePowerUp refuses a second slot until ResetBehavior
    // runs.
    SetBusy(true);
    if (beforeUseFunc) {
        beforeUseFunc();
    }
    dock->AddExtraSlot();
    return true;
}

PUTimer::PUTimer(float duration, std::function<void()> onCompleted)
    : m_duration(duration), m_startTime(static_cast<float>(eng::Time::time())) {
    // The callback captures this, which is why the destructor kills the call and the timer cannot
    // be copied.
    m_delayedCall = kit::KitTweens::DelayedCall(duration, [this, onCompleted = std::move(onCompleted)] {
        m_isActive = false;
        if (onCompleted) {
            onCompleted();
        }
    });
}

// The elapsed share of the duration: 5 seconds into a 20-second timer gives 0.25. A duration of
// zero or less counts as finished, which also avoids dividing by zero.
float PUTimer::State() const {
    return m_duration > 0.0f ? (static_cast<float>(eng::Time::time()) - m_startTime) / m_duration : 1.0f;
}

// Rounds to the nearest second instead of cutting off: 2.6 seconds left reads "3" and 2.4 reads
// "2". Time past the end is held at "0".
std::string PUTimer::Seconds() const {
    const float left = m_duration - (static_cast<float>(eng::Time::time()) - m_startTime);
    return std::to_string(static_cast<int>(std::lround(std::max(left, 0.0f))));
}

// Kills the pending call, so onCompleted does not run for a timer stopped early.
void PUTimer::Disable() {
    m_delayedCall.Kill();
    m_isActive = false;
}

} // namespace flow
