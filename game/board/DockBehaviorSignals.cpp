// The dock's signals: warning pulse, state words, dock-clear effect, guide outlines, finger, long-press marker,
// gold-tree effect and the overlay position.
#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/board/DockBehavior.h"
#include "kit/audio/AudioController.h"

namespace board {

namespace {

// Shows the dock's feedback on nodes that may be missing; a missing node is skipped and the
// remaining bookkeeping still runs. Most timed effects follow one path: switch the node on, then
// let a delayed call switch it off after SignalDuration, with the tween kept in a member so a
// repeat can kill the earlier one. The warning pulse is different: it lives in m_pulse and moves
// only when AdvanceWarning is given time. IsGuiding ties the guide to that pulse, since
// StopWarning does nothing while it is set.
constexpr const char* GoldTreeEffectPath = "Assets/GameRes/Prefabs/GoldTree/GoldTreeAllCollectEff";
constexpr float OverlayZ = 1.0f;

/// Switched off and on again, so its animation starts over.
void Restart(eng::Node* n) {
    n->SetActive(false);
    n->SetActive(true);
}

/// A delayed call that switches the node off (none: nothing).
[[nodiscard]] eng::Tween HideLater(eng::Node* n, float seconds) {
    // The lambda holds a Ref rather than the raw pointer, because the node may be gone when the
    // delay ends.
    const eng::Ref<eng::Node> ref(n);
    return eng::Tweens::Main().DelayedCall(seconds, [ref] {
        if (eng::Node* target = ref.Get()) {
            target->SetActive(false);
        }
    });
}

// The slope is zero at t = 0 and t = 1, so the two halves of the pulse join without a jerk. For
// example, t = 0.25 gives 0.0625 * 2.5 = 0.156. Callers clamp t to 0..1 first.
[[nodiscard]] float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void DockBehavior::ShowFingerAnim(eng::Vec3 worldPosition) {
    // Recorded before the node check, so FingerShown reports the request even when there is no
    // finger node to show.
    m_fingerShown = true;
    m_fingerAt = worldPosition;
    eng::Node* finger = fingerAnimEff.Get();
    if (finger == nullptr) {
        return;
    }
    Restart(finger);
    finger->transform().SetPosition(worldPosition);
    m_fingerHide.Kill(); // a later hint keeps its full time
    m_fingerHide = HideLater(finger, SignalDuration);
}

bool DockBehavior::FingerShown(eng::Vec3* where) const {
    if (where != nullptr) {
        *where = m_fingerAt;
    }
    return m_fingerShown;
}

// Hiding moves the marker back under the dock, so it does not stay attached to a tile that later
// moves or goes away. Showing resets the local transform, because the new parent would otherwise
// apply the old offset.
void DockBehavior::ShowOrHideLongPressAnim(PebblorBehavior& tile, bool show) {
    eng::Node* marker = longPressAnim.Get();
    if (marker == nullptr) {
        return;
    }
    if (show) {
        eng::Node* parent = tile.GetVisualTransform() != nullptr ? tile.GetVisualTransform() : tile.node();
        (void)marker->SetParent(parent, false);
        marker->transform().SetLocal(eng::Vec3::Zero(), eng::Vec3::Zero(), eng::Vec3::One());
    } else {
        (void)marker->SetParent(node(), false);
    }
    marker->SetActive(show);
}

void DockBehavior::ShowOrHideGuide(bool show) {
    // Must be set before the pulse calls below: StopWarning returns early while it is true, so
    // hiding the guide has to clear it first.
    IsGuiding = show;
    std::vector<SlotBehavior*> slots = node()->GetComponentsInChildren<SlotBehavior>(true);
    std::stable_sort(slots.begin(), slots.end(),
                     [](const SlotBehavior* a, const SlotBehavior* b) { return a->Position().x < b->Position().x; });
    // Slots are ranked by x, not by child order. With seven slots firstLit is 5, so indices 5 and
    // 6 light up; with fewer than two slots, or when hiding, it equals the size and none do.
    const std::size_t firstLit = show && slots.size() >= 2 ? slots.size() - 2 : slots.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->ShowOrHideOutline(show && i >= firstLit);
    }
    if (show) {
        PlayWarning();
    } else {
        StopWarning();
    }
}

void DockBehavior::ShowColletAllGoldTreeEff() {
    // The effect is loaded on first use and then reused. After a failed load the Ref stays empty,
    // so the next call tries again; the voice plays either way.
    eng::Node* effect = mGoldTreeCollectEff.Get();
    if (effect == nullptr) {
        const eng::Result<eng::json::Json> doc = eng::Assets::LoadJson(GoldTreeEffectPath);
        if (doc.ok()) {
            effect = eng::InstantiateFromJson(doc.value(), goldTreeNode.Get(), GoldTreeEffectPath);
        } else {
            eng::Log::Warning(std::string("dock: no gold-tree effect at ") + GoldTreeEffectPath + ": " + doc.error());
        }
        if (effect != nullptr) {
            effect->transform().SetLocal(eng::Vec3::Zero(), eng::Vec3::Zero(), eng::Vec3::One());
            mGoldTreeCollectEff = effect;
        }
    } else {
        effect->SetActive(true);
    }
    kit::AudioController::PlaySound(kit::AudioController::Sounds().CVPerfectCollect, VoiceVolume, 1.0f);
    if (effect != nullptr) {
        m_goldTreeHide.Kill();
        m_goldTreeHide = HideLater(effect, SignalDuration);
    }
}

void DockBehavior::SetOverlayPosition() {
    node()->transform().SetPosition({defaultContainerPosition.x, defaultContainerPosition.y, OverlayZ});
}

void DockBehavior::SetDefaultPosition() {
    node()->transform().SetPosition(defaultContainerPosition);
}

void DockBehavior::PlayEffect() {
    if (boardTileCount && boardTileCount() == 0) {
        PlayClearSpineEffect();
        return;
    }
    int choice = STATE_WORD_COUNT; // no word
    if (eng::Random::Value() >= NoWordChance) {
        // The word is drawn before the throttle test, so a chooser is asked even for a word that
        // is then dropped.
        choice = stateWordChooser ? stateWordChooser() : m_stateWordPicker.Next();
    }
    const double now = eng::Time::realtimeSinceStartup();
    if (now - m_lastPlayTime < StateWordThrottle) {
        return;
    }
    m_lastPlayTime = now; // a draw of no word takes the window too
    if (choice < 0 || choice >= STATE_WORD_COUNT) {
        return;
    }
    const kit::GameSounds& sounds = kit::AudioController::Sounds();
    const std::array<kit::GameSounds::Clip, STATE_WORD_COUNT> voices{
        sounds.CVGreate, sounds.CVAwesome, sounds.CVAmazing, sounds.CVExcellent, sounds.CVPerfect};
    // The choice indexes the voices from 0 while the nodes count from 1: choice 2 plays CVAmazing
    // and shows "lv_3". The order of the array must match the node names.
    kit::AudioController::PlaySound(voices[static_cast<std::size_t>(choice)], VoiceVolume, 1.0f);
    PlayStateAnim("lv_" + std::to_string(choice + 1));
}

void DockBehavior::PlayStateAnim(const std::string& name) {
    m_stateAnimDelayTween.Kill();
    eng::Node* words = stateWordEffObject.Get();
    if (words == nullptr) {
        return;
    }
    // Filled once; a child that is not found is stored as an empty Ref and skipped when shown.
    if (m_stateWordEffDic.Empty()) {
        for (int i = 1; i <= STATE_WORD_COUNT; ++i) {
            const std::string key = "lv_" + std::to_string(i);
            m_stateWordEffDic.Insert(key, eng::Ref<eng::Node>(words->Find(key)));
        }
    }
    Restart(words);
    for (auto& [key, ref] : m_stateWordEffDic) {
        if (eng::Node* word = ref.Get()) {
            word->SetActive(key == name);
        }
    }
    const eng::Ref<eng::Node> hold(words);
    m_stateAnimDelayTween = eng::Tweens::Main().DelayedCall(SignalDuration, [hold] {
        if (eng::Node* n = hold.Get()) {
            n->SetActive(false);
            // The words are switched off as well as their parent, so the next Restart of the
            // parent does not bring back the old one.
            for (int i = 0; i < n->childCount(); ++i) {
                n->GetChild(i)->SetActive(false);
            }
        }
    });
}

void DockBehavior::PlayClearSpineEffect() {
    if (m_isClearAniming) {
        return;
    }
    eng::Node* effect = stateClearEff.Get();
    if (effect != nullptr) {
        Restart(effect);
    }
    // Set even without an effect node, so further requests are ignored for SignalDuration in that
    // case too.
    m_isClearAniming = true;
    const eng::Ref<DockBehavior> self(this);
    const eng::Ref<eng::Node> hold(effect);
    m_clearEffectEnd = eng::Tweens::Main().DelayedCall(SignalDuration, [self, hold] {
        if (DockBehavior* dock = self.Get()) {
            dock->m_isClearAniming = false;
        }
        if (eng::Node* n = hold.Get()) {
            n->SetActive(false);
        }
    });
}

// The effect needs the dock to have been seen occupied since it last played; m_canShowMatchClear
// holds that, so repeated checks on an empty dock play it once. An empty board is excluded here
// because PlayEffect handles it.
void DockBehavior::CheckShowClearEffect() {
    m_clearEffectPlayed = false;
    if (!m_rules.IsEmpty()) {
        m_canShowMatchClear = true;
    }
    const bool boardHasTiles = boardTileCount ? boardTileCount() > 0 : true;
    if (m_rules.IsEmpty() && boardHasTiles && m_canShowMatchClear) {
        m_clearEffectPlayed = true;
        m_canShowMatchClear = false;
        PlayClearSpineEffect();
    }
}

// Only switches the nodes off; pending delays and m_isClearAniming run out by themselves.
void DockBehavior::HideAnimations() {
    if (eng::Node* words = stateWordEffObject.Get()) {
        words->SetActive(false);
    }
    if (eng::Node* effect = stateClearEff.Get()) {
        effect->SetActive(false);
    }
}

void DockBehavior::CheckWarningState() {
    const int occupied = m_rules.GetOccupiedSlotsCount();
    // Testing running makes this act only on a change, so repeated checks at six or seven tiles do
    // not restart the pulse.
    if (occupied >= WarningOccupiedSlots && !m_pulse.running) {
        PlayWarning();
    } else if (occupied < WarningOccupiedSlots && m_pulse.running) {
        StopWarning();
    }
}

void DockBehavior::PlayWarning() {
    StopWarning();
    const eng::Node* background = backgroundTran.Get();
    // The pulse starts from the current scale. Outside the guide StopWarning has just set that to
    // 1; during the guide it may be mid-pulse, and starting there avoids a jump.
    m_pulse = {true, true, 0.0f, background != nullptr ? background->transform().localScale() : eng::Vec3::One()};
}

void DockBehavior::StopWarning() {
    if (IsGuiding) {
        return;
    }
    m_pulse.running = false;
    if (eng::Node* background = backgroundTran.Get()) {
        background->transform().SetLocalScale(eng::Vec3::One());
    }
}

void DockBehavior::AdvanceWarning(float dt) {
    eng::Node* background = backgroundTran.Get();
    if (!m_pulse.running || background == nullptr) {
        return;
    }
    const eng::Vec3 target = m_pulse.up ? eng::Vec3::One() * WarningScale : eng::Vec3::One();
    m_pulse.elapsed += dt;
    // Rising from 1, elapsed 0.4 of 0.8 gives t = 0.5 and a scale of 1.015.
    const float t = std::clamp(m_pulse.elapsed / WarningStepDuration, 0.0f, 1.0f);
    background->transform().SetLocalScale(eng::Vec3::Lerp(m_pulse.from, target, SmoothStep(t)));
    if (m_pulse.elapsed >= WarningStepDuration) {
        background->transform().SetLocalScale(target);
        // The next half starts from the exact target with elapsed at 0, so time beyond the step is
        // dropped and rounding does not build up.
        m_pulse = {true, !m_pulse.up, 0.0f, target};
    }
}

} // namespace board
