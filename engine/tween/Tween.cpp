/*
 * Reads and changes tweens through handles that hold an owner, an index and a generation instead
 * of a pointer. Calls resolve the record afresh, so a handle whose tween is gone gives a neutral
 * answer or does nothing. Playback control goes through Controllable, which turns nested tweens
 * away, while the delay and the relative flag go through Unstarted; the manager carries out
 * restarts, jumps, completion and kills. A record's position includes its delay, which the time
 * queries take off again.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/Tweens.h"

namespace eng {

using detail::RecordKind;
using detail::TweenRecord;

// A default-constructed handle has no owner and reads as gone. Callers use the pointer at once and
// do not keep it, since the record may be released later.
TweenRecord* TweenHandle::Record() const {
    return m_owner != nullptr ? m_owner->Resolve(m_index, m_generation) : nullptr;
}

// Null has two causes: a tween that is gone, which passes silently, and a nested one, which is
// logged.
TweenRecord* TweenHandle::Controllable(const char* action) const {
    TweenRecord* r = Record();
    if (r != nullptr && r->Nested()) {
        Log::Warning(std::string("tween ") + action + " refused: the tween is played by its sequence");
        return nullptr;
    }
    return r;
}

// A position above zero refuses the change even during the delay. A tween that is gone gives null
// without a log line.
TweenRecord* TweenHandle::Unstarted(const char* action, bool nestedToo) const {
    TweenRecord* r = Record();
    if (r != nullptr && ((r->Nested() && !nestedToo) || r->started || r->position > 0.0)) {
        Log::Warning(std::string("tween ") + action + " refused: the tween has started or is in a sequence");
        return nullptr;
    }
    return r;
}

bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    if (r == nullptr || r->complete) {
        return false;
    }
    // Every sequence above the tween must be playing too: a child whose own flag is set still
    // answers false while its parent is paused.
    for (const TweenRecord* p = r; p != nullptr; p = p->parent) {
        if (!p->playing) {
            return false;
        }
    }
    return true;
}

bool TweenHandle::IsComplete() const {
    const TweenRecord* r = Record();
    return r != nullptr && r->complete;
}

bool TweenHandle::IsNested() const {
    const TweenRecord* r = Record();
    return r != nullptr && r->Nested();
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (r == nullptr) {
        return 0.0f;
    }
    const double played = std::max(0.0, r->position - r->delay);
    if (includeLoops) {
        return static_cast<float>(played);
    }
    // A completed tween reports a full loop here, whatever its loop counter holds.
    if (r->complete) {
        return static_cast<float>(r->duration);
    }
    // With delay 1, duration 2, position 6 and loop 2, 5 seconds are played and 5 - 2 * 2 = 1
    // second of the current loop.
    return static_cast<float>(std::max(0.0, played - r->loop * r->duration));
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (r == nullptr) {
        return 0.0f;
    }
    if (!includeLoops) {
        return static_cast<float>(r->duration);
    }
    return r->Infinite() ? std::numeric_limits<float>::infinity() : static_cast<float>(r->duration * r->loops);
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    const float length = Duration(includeLoops);
    if (!IsActive()) {
        return 0.0f;
    }
    // A tween without length has no ratio to compute, so it jumps from 0 to 1 on completion.
    if (length <= 0.0f) {
        return IsComplete() ? 1.0f : 0.0f;
    }
    // Over all loops an endless tween divides by infinity and stays at 0; its progress shows only
    // with `includeLoops` false.
    return std::clamp(Elapsed(includeLoops) / length, 0.0f, 1.0f);
}

float TweenHandle::Delay() const {
    const TweenRecord* r = Record();
    return r != nullptr ? static_cast<float>(r->delay) : 0.0f;
}

float TweenHandle::ElapsedDelay() const {
    const TweenRecord* r = Record();
    // Stops at the full delay: a delay of 2 at position 5 answers 2.
    return r != nullptr ? static_cast<float>(std::min(r->position, r->delay)) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Record();
    if (r == nullptr) {
        return 0;
    }
    // While the tween runs, the zero-based index of the current loop equals the number of loops
    // finished.
    return r->complete ? r->loops : r->loop;
}

int TweenHandle::Loops() const {
    const TweenRecord* r = Record();
    return r != nullptr ? r->loops : 0;
}

void TweenHandle::Pause() {
    if (TweenRecord* r = Controllable("Pause")) {
        r->playing = false;
    }
}

void TweenHandle::Play() {
    if (TweenRecord* r = Controllable("Play")) {
        r->playing = true;
    }
}

void TweenHandle::Restart(bool includeDelay) {
    if (TweenRecord* r = Controllable("Restart")) {
        // The last argument is the only difference from Rewind: true resumes playing, false leaves
        // the tween paused.
        m_owner->RestartRecord(*r, includeDelay, true);
    }
}

void TweenHandle::Rewind(bool includeDelay) {
    if (TweenRecord* r = Controllable("Rewind")) {
        m_owner->RestartRecord(*r, includeDelay, false);
    }
}

void TweenHandle::Complete() {
    if (TweenRecord* r = Controllable("Complete")) {
        m_owner->CompleteRecord(*r);
    }
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* r = Controllable("Kill")) {
        m_owner->KillRecord(*r, complete);
    }
}

void TweenHandle::Goto(float seconds, bool andPlay) {
    if (TweenRecord* r = Controllable("Goto")) {
        m_owner->GotoRecord(*r, seconds, andPlay);
    }
}

void TweenHandle::ApplyEase(Ease ease, float param, float period) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        r->easeParam = param;
        r->easePeriod = period;
        // Clearing the custom curve lets a named ease replace one that was set earlier.
        r->customEase = nullptr;
    }
}

void TweenHandle::ApplyCustomEase(EaseFunction curve) {
    if (TweenRecord* r = Record()) {
        r->customEase = std::move(curve);
    }
}

void TweenHandle::ApplyDelay(float seconds) {
    if (TweenRecord* r = Unstarted("SetDelay")) {
        // Negative and NaN delays become 0.
        r->delay = seconds > 0.0f ? seconds : 0.0;
    }
}

void TweenHandle::ApplyLoops(int loops, LoopType type) {
    TweenRecord* r = Record();
    if (r == nullptr) {
        return;
    }
    // The sequence took the child's full length into its layout when it was added, so a later
    // change of loops would no longer match the timeline. A top-level tween may change its loops
    // even after starting.
    if (r->Nested()) {
        Log::Warning("tween SetLoops refused: the tween is in a sequence");
        return;
    }
    // For example, -5 means endless, 0 becomes 1 and 3 stays 3.
    r->loops = loops < 0 ? INFINITE_LOOPS : std::max(1, loops);
    r->loopType = type;
}

void TweenHandle::ApplyUnscaled(bool unscaled) {
    if (TweenRecord* r = Record()) {
        r->unscaled = unscaled;
    }
}

void TweenHandle::ApplyId(int id) {
    if (TweenRecord* r = Record()) {
        r->intId = id;
        // The flag marks the id as set, so 0 can serve as an id like any other number. Number and
        // text ids are stored apart, and setting one keeps the other.
        r->hasIntId = true;
    }
}

void TweenHandle::ApplyId(std::string_view id) {
    if (TweenRecord* r = Record()) {
        // The text is copied, so the view need only last for this call.
        r->stringId.assign(id);
        r->hasStringId = true;
    }
}

void TweenHandle::ApplyTarget(const void* target) {
    if (TweenRecord* r = Record()) {
        // Only the address is stored here, and it is not dereferenced.
        r->target = target;
    }
}

void TweenHandle::ApplyAutoKill(bool autoKill) {
    if (TweenRecord* r = Record()) {
        r->autoKill = autoKill;
    }
}

void TweenHandle::ApplyRelative(bool relative) {
    // Nested tweens are accepted because the flag concerns values and leaves the timing in the
    // sequence alone.
    TweenRecord* r = Unstarted("SetRelative", true);
    if (r == nullptr || r->relative == relative) {
        return;
    }
    r->relative = relative;
    if (r->from) {
        // Recompute the start from the end the From tween captured.
        detail::Components current{};
        for (int c = 0; c < r->count; ++c) {
            // Start plus change restores the end value: a start of 2 and a change of 3 hand 5 to
            // StartFrom.
            current[c] = r->startValue[c] + r->change[c];
        }
        detail::TweenPlayer::StartFrom(*r, current.data());
    }
}

void TweenHandle::ApplyLink(std::function<bool()> alive) {
    if (TweenRecord* r = Record()) {
        r->link = std::move(alive);
    }
}

// Each slot holds one callback, so setting it again replaces the earlier one. This works at any
// time while the record exists, even after the start or inside a sequence.
void TweenHandle::ApplyCallback(Slot slot, std::function<void()> callback) {
    TweenRecord* r = Record();
    if (r == nullptr) {
        return;
    }
    switch (slot) {
    case Slot::Start: r->onStart = std::move(callback); break;
    case Slot::Update: r->onUpdate = std::move(callback); break;
    case Slot::StepComplete: r->onStepComplete = std::move(callback); break;
    case Slot::Complete: r->onComplete = std::move(callback); break;
    case Slot::Kill: r->onKill = std::move(callback); break;
    }
}

// Without an owner nothing is turned around, but the handle is still returned so that a chain can
// continue.
Tween& Tween::From(bool relative) {
    if (m_owner != nullptr) {
        m_owner->MakeFrom(*this, relative);
    }
    return *this;
}

} // namespace eng
