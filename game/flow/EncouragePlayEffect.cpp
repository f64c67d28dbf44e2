/*
 * Listens to the dock and plays one of two short animations in answer. An added tile leads, after
 * CHECK_DELAY, to a check that either marks a match as pending or tries the challenge. A combined
 * match tries the praise and, if a match was pending, tries the challenge again after the same
 * delay. The two effects take turns through m_isInChallenge, which the challenge sets and the next
 * combined match clears. Awake must fill the node references before Start, which hides both
 * effects.
 */
#include "game/flow/EncouragePlayEffect.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentFields.h"
#include "framework/modules/resource/ViewAsset.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"

using board::DockBehavior;
using board::LevelController;
using board::PebblorBehavior;

namespace flow {

namespace {

/// (kind, count) in order of first appearance.
std::vector<std::pair<int, int>> Groups(const std::vector<int>& kinds) {
    // A linear search keeps that order: kinds {4, 7, 4} give (4, 2), (7, 1).
    std::vector<std::pair<int, int>> groups;
    for (int kind : kinds) {
        auto it = std::find_if(groups.begin(), groups.end(), [kind](const auto& g) { return g.first == kind; });
        if (it == groups.end()) {
            groups.emplace_back(kind, 1);
        } else {
            ++it->second;
        }
    }
    return groups;
}

// A missing tile or one without data counts as -1, so the callers' lists keep one entry per dock
// tile.
int KindOf(const PebblorBehavior* tile) {
    return tile != nullptr && tile->tileData != nullptr ? tile->tileData->index : -1;
}

} // namespace

void EncouragePlayEffect::Register() {
    eng::RegisterWithFields<EncouragePlayEffect>("EncouragePlayEffect");
}

void EncouragePlayEffect::Awake() {
    // One effect already set is enough: the node then keeps its own references and no content is
    // built.
    if (godHandEffect.Get() != nullptr || challengeEffect.Get() != nullptr) {
        return;
    }
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(CONTENT);
    // A failed load and a failed build both end as null content and share one error. The component
    // lives on without effects, which is why Start and Play test each reference.
    eng::Node* content = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(node()) : nullptr;
    if (content == nullptr) {
        eng::Log::Error("EncouragePlayEffect: cannot build " + std::string(CONTENT));
        return;
    }
    auto part = [content](const char* path) { return content->Find(path); };
    godHandEffect = part("godHandEffect");
    challengeEffect = part("challengeEffect");
    eng::Node* gh = part("godHandEffect/ghSkeleton");
    eng::Node* clg = part("challengeEffect/clgSkeleton");
    eng::Node* text = part("godHandEffect/ghText");
    ghSkeleton = gh != nullptr ? gh->GetComponent<BrineFramework::UISkeletonView>() : nullptr;
    clgSkeleton = clg != nullptr ? clg->GetComponent<BrineFramework::UISkeletonView>() : nullptr;
    ghText = text != nullptr ? text->GetComponent<eng::Text>() : nullptr;
}

void EncouragePlayEffect::Start() {
    if (eng::Node* root = godHandEffect.Get()) {
        root->SetActive(false);
    }
    if (eng::Node* root = challengeEffect.Get()) {
        root->SetActive(false);
    }
    // The handlers hold a Ref instead of this, so an event that arrives after the component is
    // gone does nothing.
    eng::Ref<EncouragePlayEffect> self(this);
    m_elementAdded = DockBehavior::ElementAdded.Connect([self](PebblorBehavior*) {
        if (EncouragePlayEffect* e = self.Get()) {
            e->OnElementAdded();
        }
    });
    m_matchCombined = DockBehavior::MatchCombined.Connect([self](const DockBehavior::Triple&) {
        if (EncouragePlayEffect* e = self.Get()) {
            e->OnMatchCombined();
        }
    });
}

void EncouragePlayEffect::OnDestroy() {
    // The events belong to the DockBehavior class and not to one dock, so they can outlive this
    // component.
    m_elementAdded.Disconnect();
    m_matchCombined.Disconnect();
}

template <class F> void EncouragePlayEffect::After(float seconds, F fn) {
    eng::Ref<EncouragePlayEffect> self(this);
    // fn receives the live component as its argument, so the callers' lambdas need no capture of
    // this.
    eng::Tweens::Main().DelayedCall(seconds, [self, fn = std::move(fn)] {
        if (EncouragePlayEffect* e = self.Get()) {
            fn(*e);
        }
    });
}

void EncouragePlayEffect::OnElementAdded() {
    After(CHECK_DELAY, [](EncouragePlayEffect& e) {
        // A triple in the dock is about to be cleared, so the challenge waits for OnMatchCombined
        // instead of judging a dock that will soon have more room.
        if (e.CheckIfHasMatch()) {
            e.m_hasPendingMatch = true;
        } else {
            e.CheckShowChallengeEffect();
        }
    });
}

void EncouragePlayEffect::OnMatchCombined() {
    // The praise goes first: it ends the challenge and starts the cool-down, and the delayed check
    // below then sees both.
    if (m_isInChallenge) {
        CheckShowGodHandEffect();
    }
    // Only a match noted by OnElementAdded schedules a check, and clearing the flag keeps it to
    // one check per note.
    if (m_hasPendingMatch) {
        m_hasPendingMatch = false;
        After(CHECK_DELAY, [](EncouragePlayEffect& e) { e.CheckShowChallengeEffect(); });
    }
}

bool EncouragePlayEffect::HasTriple(const std::vector<int>& dockKinds) {
    if (dockKinds.size() <= 2) {
        return false;
    }
    const auto groups = Groups(dockKinds);
    return std::any_of(groups.begin(), groups.end(), [](const auto& g) { return g.second >= 3; });
}

bool EncouragePlayEffect::HasPossibleMatch(const std::vector<int>& dockKinds, const std::vector<int>& boardKinds) {
    for (const auto& [kind, count] : Groups(dockKinds)) {
        const auto onBoard = std::count(boardKinds.begin(), boardKinds.end(), kind);
        // The three cases amount to count + onBoard >= 3 for a kind already in the dock. Dock {5,
        // 5, 2} with board {2, 5} passes through kind 5 (2 + 1); dock {5, 2} with board {5, 2}
        // fails, as each kind reaches only 2.
        if (count >= 3 || (count == 2 && onBoard >= 1) || (count == 1 && onBoard >= 2)) {
            return true;
        }
    }
    return false;
}

bool EncouragePlayEffect::CheckIfHasMatch() const {
    const DockBehavior* dock = LevelController::Dock.Get();
    if (dock == nullptr) {
        return false;
    }
    std::vector<int> kinds;
    for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
        kinds.push_back(KindOf(tile));
    }
    return HasTriple(kinds);
}

bool EncouragePlayEffect::CheckIfHasPossibleMatch() const {
    const DockBehavior* dock = LevelController::Dock.Get();
    if (dock == nullptr || LevelController::LevelGenFunc == nullptr) {
        return false;
    }
    std::vector<int> dockKinds;
    for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
        dockKinds.push_back(KindOf(tile));
    }
    std::vector<int> boardKinds;
    for (const PebblorBehavior* tile : LevelController::GetClickableTiles()) {
        if (tile != nullptr && tile->tileData != nullptr && tile->IsClickable()) {
            boardKinds.push_back(tile->tileData->index);
        }
    }
    return !dockKinds.empty() && HasPossibleMatch(dockKinds, boardKinds);
}

bool EncouragePlayEffect::PraiseCoolingDown() const {
    const float now = static_cast<float>(eng::Time::time());
    // The starting value of -1 means no praise yet, so nothing cools down. With a delay of 25, a
    // praise at 100 s blocks at 120 s (20 < 25) but no longer at 125 s.
    return m_lastGodHandTime > 0.0f && now - m_lastGodHandTime < delay;
}

void EncouragePlayEffect::Play(eng::Node* root, BrineFramework::UISkeletonView* view, const char* animation,
                               float speed) {
    if (root != nullptr) {
        root->SetActive(true);
    }
    if (view != nullptr) {
        // The track is cleared and the pose reset before the new animation is set, so a replay
        // doesn't start from where the last one ended.
        view->ClearTrack(0);
        view->SetToSetupPose();
        view->UpdateSkeleton(0.0f);
        view->SetAnimation(0, animation, false);
        view->SetTrackTimeScale(0, speed);
    }
    // A Ref lets the timer skip a node destroyed in the meantime; a null root leaves it nothing to
    // hide.
    eng::Ref<eng::Node> shown = root;
    eng::Tweens::Main().DelayedCall(SHOW_SECONDS, [shown] {
        if (eng::Node* r = shown.Get()) {
            r->SetActive(false);
        }
    });
}

void EncouragePlayEffect::CheckShowChallengeEffect() {
    if (!BOpenCheck || m_isInChallenge || PraiseCoolingDown()) {
        return;
    }
    const DockBehavior* dock = LevelController::Dock.Get();
    // The free slots are tested before the board is scanned: 4 free slots end the check, while 3
    // go on to the search for a reachable triple.
    if (dock == nullptr || dock->GetSlotsAvailable() > MAX_FREE_SLOTS || CheckIfHasPossibleMatch()) {
        return;
    }
    // Stays set until a combined match, so further tiles don't replay the challenge.
    m_isInChallenge = true;
    Play(challengeEffect.Get(), clgSkeleton.Get(), CHALLENGE_ANIM, 1.0f);
}

void EncouragePlayEffect::CheckShowGodHandEffect() {
    if (!BOpenCheck || !m_isInChallenge) {
        return;
    }
    if (!PraiseCoolingDown()) {
        m_lastGodHandTime = static_cast<float>(eng::Time::time());
        if (eng::Text* text = ghText.Get()) {
            text->SetText(BrineFramework::LocalizeMgr::GetString(PRAISE_TERM));
        }
        Play(godHandEffect.Get(), ghSkeleton.Get(), PRAISE_ANIM, PRAISE_SPEED);
    }
    // Cleared outside the cool-down test, so the challenge ends here even when no praise is
    // played.
    m_isInChallenge = false;
}

} // namespace flow
