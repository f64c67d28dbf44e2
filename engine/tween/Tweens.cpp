/*
 * Keeps tween records in a pool of fixed blocks and drives them from Update. The make methods fill
 * an acquired record and return a handle of index and generation; the record waits in a pending
 * list until the next Update merges it into the active one. There each playing root record is
 * stepped through a TweenPlayer, while nested records are moved by their sequence. A kill marks
 * the record and runs its kill callbacks; a later update pass recycles it and raises the
 * generation, which makes old handles stale. Control calls raise the epoch, so a walk already
 * running stops.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenRecord.h"
#include "engine/core/StaticResets.h"

namespace eng {

using detail::RecordKind;
using detail::RecordState;
using detail::TweenRecord;
using detail::ValueMode;

namespace {

/// Runs a kill callback from a moved-out copy so it may replace its own slot.
void FireKill(TweenRecord& r) {
    for (const detail::SequenceChild& child : r.children) {
        FireKill(*child.record);
    }
    if (r.onKill) {
        std::function<void()> fn = std::move(r.onKill);
        r.onKill = nullptr;
        fn();
    }
}

} // namespace

Tweens::Tweens() = default;
// Defined here because destroying the blocks needs the complete TweenRecord.
Tweens::~Tweens() = default;

// Blocks stay where they are when the pool grows, so a record reference remains valid while
// callbacks make new tweens. The index must be below m_recordCount.
TweenRecord& Tweens::At(std::uint32_t index) const { return m_blocks[index / BLOCK_SIZE][index % BLOCK_SIZE]; }

Tweens& Tweens::Main() {
    static Tweens instance;
    return instance;
}

TweenRecord& Tweens::Acquire(RecordKind kind) {
    std::uint32_t index = 0;
    if (m_free.empty()) {
        if (m_recordCount % BLOCK_SIZE == 0) {
            m_blocks.push_back(std::make_unique<TweenRecord[]>(BLOCK_SIZE));
        }
        index = m_recordCount++;
        At(index).index = index;
    } else {
        index = m_free.back();
        m_free.pop_back();
    }
    TweenRecord& r = At(index);
    r.state = RecordState::Alive;
    r.kind = kind;
    r.ease = kind == RecordKind::Sequence ? Ease::Linear : m_defaultEase;
    // New records go to the pending list because a callback may make one while Update walks
    // m_active; the first step comes with the next update.
    m_pending.push_back(index);
    ++m_alive;
    return r;
}

TweenRecord* Tweens::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= m_recordCount) {
        return nullptr;
    }
    TweenRecord* r = &At(index);
    // A killed record resolves to null at once, even before recycling changes its generation.
    return r->generation == generation && r->state == RecordState::Alive ? r : nullptr;
}

Tween Tweens::HandleOf(const TweenRecord& r) { return Tween(this, r.index, r.generation); }

Tween Tweens::MakeTweener(int count, Getter getter, Setter setter, const float* end, float duration) {
    TweenRecord& r = Acquire(RecordKind::Tweener);
    r.count = count;
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    std::copy(end, end + count, r.endValue.begin());
    // Written as a negation so that NaN, which fails the comparison, is caught along with negative
    // lengths.
    if (!(duration >= 0.0f)) {
        Log::Warning("tween duration " + std::to_string(duration) + " is not a length of time; using 0");
        duration = 0.0f;
    }
    r.duration = duration;
    return HandleOf(r);
}

void Tweens::MakeFrom(const Tween& tween, bool relative) {
    TweenRecord* r = tween.Unstarted("From", true);
    if (r == nullptr) {
        return;
    }
    ENG_FAIL_COND(r->kind != RecordKind::Tweener || r->mode == ValueMode::Path || r->mode == ValueMode::Shake,
                  "From applies to value and rotation tweens only");
    ENG_FAIL_COND(r->from, "the tween is a From tween already");
    detail::Components current{};
    // The current value is read now and becomes the end, while an ordinary tween reads it in
    // Begin. Without a getter it counts as 0.
    if (r->getter) {
        r->getter(current.data());
    }
    r->relative = relative || r->relative;
    detail::TweenPlayer::StartFrom(*r, current.data());
}

void Tweens::MakeRotation(const Tween& tween, RotateMode mode) {
    TweenRecord* r = tween.Record();
    if (r != nullptr) {
        r->mode = ValueMode::Rotation;
        r->rotateMode = mode;
    }
}

void Tweens::MakePath(const Tween& tween, const float* points, std::size_t pointCount, PathType type, int resolution) {
    TweenRecord* r = tween.Record();
    if (r == nullptr) {
        return;
    }
    r->mode = ValueMode::Path;
    r->pathType = type;
    r->pathResolution = std::max(1, resolution);
    // Slot 0 takes the start value when the tween starts.
    r->path.assign(static_cast<std::size_t>(r->count), 0.0f);
    // Three waypoints of 2 components make a path of 2 + 6 = 8 floats.
    r->path.insert(r->path.end(), points, points + pointCount * r->count);
    if (pointCount == 0) {
        Log::Warning("path tween without waypoints: it holds the start value");
    }
}

void Tweens::MakeShake(const Tween& tween, const float* strength, const ShakeOptions& options) {
    TweenRecord* r = tween.Record();
    if (r == nullptr) {
        return;
    }
    r->mode = ValueMode::Shake;
    r->ease = Ease::Linear;
    std::copy(strength, strength + r->count, r->shakeStrength.begin());
    r->vibrato = std::max(1, options.vibrato);
    r->randomness = std::clamp(options.randomness, 0.0f, 180.0f);
    r->snapping = options.snapping;
    r->fadeOut = options.fadeOut;
    // Shakes without a seed take successive ones; Reset goes back to 1, so the same order of calls
    // gets the same seeds.
    r->seed = options.seed ? *options.seed : m_nextSeed++;
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    TweenRecord& r = Acquire(RecordKind::Callback);
    // The wait is the duration, not the delay, so the callback runs from the player's Finish when
    // it is over. Negative and NaN waits become 0, and even 0 waits for an update.
    r.duration = seconds > 0.0f ? seconds : 0.0;
    r.unscaled = unscaled;
    r.callback = std::move(callback);
    return HandleOf(r);
}

Sequence Tweens::NewSequence() {
    const TweenRecord& r = Acquire(RecordKind::Sequence);
    return Sequence(this, r.index, r.generation);
}

void Tweens::Adopt(TweenRecord& sequence, TweenRecord& child) {
    child.parent = &sequence;
    // From here on the sequence alone is counted as alive, which matches KillRecord taking off one
    // for a whole tree.
    --m_alive;
    // MoveChildren sends a child to its FullDuration at the sequence's end, so that length must be
    // finite.
    if (child.Infinite()) {
        Log::Warning("a tween that loops without end was put in a sequence; it plays one loop");
        child.loops = 1;
    }
    // Matching by target skips nested records, so the sequence takes the first target its children
    // bring.
    if (sequence.target == nullptr) {
        sequence.target = child.target;
    }
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    ENG_FAIL_COND(m_updating, "Tweens::Update called from inside a tween callback; ignored");
    m_updating = true;
    MergePending();
    // One pass steps the live records and drops the others; records killed behind the pass are
    // dropped by the next update.
    const std::size_t count = m_active.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_active[i];
        TweenRecord& r = At(index);
        if (r.Nested()) {
            continue; // owned by its sequence from now on
        }
        if (r.state == RecordState::Alive && r.playing && !r.complete) {
            Step(r, r.unscaled ? unscaledDt : scaledDt);
        }
        if (r.state == RecordState::Alive) {
            // The kept count never passes i, so the list is packed in place without overwriting an
            // unread entry.
            m_active[kept++] = index;
        } else if (r.state == RecordState::Killed) {
            // Records are recycled in this pass, not on the kill itself, so one killed by its own
            // callback stays intact until its walk has returned.
            Recycle(r);
        }
    }
    m_active.resize(kept);
    m_updating = false;
}

void Tweens::Step(TweenRecord& r, float dt) {
    try {
        // A link that answers false ends the tween before another value is written; OnKill still
        // runs.
        if (r.link && !r.link()) {
            KillRecord(r, false);
            return;
        }
        // Zero, negative or NaN time leaves a started tween alone. An unstarted one still advances
        // by 0, so a tween without delay shows its first value even while time stands still.
        if (!(dt > 0.0f)) {
            if (r.started) {
                return;
            }
            dt = 0.0f;
        }
        detail::TweenPlayer player(r);
        player.Advance(r, r.position + dt, true);
        if (r.state == RecordState::Alive && r.complete && r.autoKill) {
            KillRecord(r, false);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("a tween callback failed: ") + e.what() + "; the tween is killed");
        KillRecord(r, false);
    } catch (...) {
        Log::Error("a tween callback failed; the tween is killed");
        KillRecord(r, false);
    }
}

void Tweens::MergePending() {
    for (const std::uint32_t index : m_pending) {
        const TweenRecord& r = At(index);
        // Killed records move too, since the pass over m_active is what recycles them.
        if (r.state != RecordState::Free && !r.Nested()) {
            m_active.push_back(index);
        }
    }
    m_pending.clear();
}

void Tweens::Recycle(TweenRecord& r) {
    // The children go first because Clear empties the list that leads to them.
    for (const detail::SequenceChild& child : r.children) {
        Recycle(*child.record);
    }
    r.Clear();
    r.state = RecordState::Free;
    ++r.generation;
    m_free.push_back(r.index);
}

void Tweens::MarkKilled(TweenRecord& r) {
    r.state = RecordState::Killed;
    ++r.epoch;
    for (const detail::SequenceChild& child : r.children) {
        MarkKilled(*child.record);
    }
}

void Tweens::KillRecord(TweenRecord& r, bool complete) {
    if (r.state != RecordState::Alive || r.Nested()) {
        return;
    }
    if (complete && !r.complete) {
        CompleteRecord(r);
        if (r.state != RecordState::Alive) {
            return;
        }
    }
    // The whole tree is marked before the first kill callback runs, so killing the same tween from
    // inside one does nothing.
    MarkKilled(r);
    --m_alive;
    FireKill(r);
}

void Tweens::CompleteRecord(TweenRecord& r) {
    if (r.state != RecordState::Alive || r.Nested() || r.complete) {
        return;
    }
    // Raised before the player is built: a walk in progress stops, while the new one starts from
    // the raised value.
    ++r.epoch;
    if (r.Infinite()) {
        // An endless tween ends with the loop it is in: during loop 4 it is given 5 loops.
        r.loops = r.loop + 1;
    }
    detail::TweenPlayer player(r);
    player.Advance(r, r.FullDuration(), true);
    if (r.state == RecordState::Alive && r.complete && r.autoKill) {
        KillRecord(r, false);
    }
}

void Tweens::GotoRecord(TweenRecord& r, float seconds, bool andPlay) {
    ++r.epoch;
    detail::TweenPlayer player(r);
    // The given time excludes the delay. The move itself runs no playback callbacks, though OnKill
    // runs below if it completes an autoKill tween.
    player.Advance(r, r.delay + std::max(0.0f, seconds), false);
    r.playing = andPlay;
    if (r.complete && r.autoKill) {
        KillRecord(r, false);
    }
}

void Tweens::RestartRecord(TweenRecord& r, bool includeDelay, bool play) {
    ++r.epoch;
    detail::TweenPlayer::Rewind(r);
    // Without the delay, the clock resumes where the delay ends.
    r.position = includeDelay ? 0.0 : r.delay;
    r.playing = play;
}

template <typename Match>
int Tweens::KillWhere(Match match, bool complete) {
    // Tweens made by kill callbacks are left alone.
    const std::size_t active = m_active.size();
    const std::size_t pending = m_pending.size();
    int killed = 0;
    for (std::size_t i = 0; i < active + pending; ++i) {
        TweenRecord& r = At(i < active ? m_active[i] : m_pending[i - active]);
        // Tested when reached, because an earlier kill callback may have killed this one already.
        if (r.state == RecordState::Alive && !r.Nested() && match(r)) {
            KillRecord(r, complete);
            ++killed;
        }
    }
    return killed;
}

template <typename Match>
bool Tweens::AnyTweening(Match match) const {
    // Pending tweens count, so a new one is found before its first update. Paused ones count too;
    // finished ones that were kept do not.
    for (const auto* list : {&m_active, &m_pending}) {
        for (const std::uint32_t index : *list) {
            const TweenRecord& r = At(index);
            if (r.state == RecordState::Alive && !r.Nested() && !r.complete && match(r)) {
                return true;
            }
        }
    }
    return false;
}

int Tweens::KillAll(bool complete) {
    return KillWhere([](const TweenRecord&) { return true; }, complete);
}

int Tweens::Kill(int id, bool complete) {
    // The number is 0 when no id was set, so the flag keeps Kill(0) from matching every such
    // tween.
    return KillWhere([id](const TweenRecord& r) { return r.hasIntId && r.intId == id; }, complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
    return KillWhere([id](const TweenRecord& r) { return r.hasStringId && r.stringId == id; }, complete);
}

int Tweens::KillTarget(const void* target, bool complete) {
    // Records without a target hold null and would all match.
    if (target == nullptr) {
        return 0;
    }
    return KillWhere([target](const TweenRecord& r) { return r.target == target; }, complete);
}

bool Tweens::IsTweening(int id) const {
    return AnyTweening([id](const TweenRecord& r) { return r.hasIntId && r.intId == id; });
}

bool Tweens::IsTweening(std::string_view id) const {
    return AnyTweening([id](const TweenRecord& r) { return r.hasStringId && r.stringId == id; });
}

bool Tweens::IsTweening(const void* target) const {
    return target != nullptr && AnyTweening([target](const TweenRecord& r) { return r.target == target; });
}

void Tweens::Reset() {
    ENG_FAIL_COND(m_updating, "Tweens::Reset called from inside a tween callback; ignored");
    m_free.clear();
    // Counting down leaves index 0 at the back of the free list, so records are handed out from
    // the lowest index again. Kill callbacks do not run.
    for (std::uint32_t i = m_recordCount; i-- > 0;) {
        TweenRecord& r = At(i);
        if (r.state != RecordState::Free) {
            r.Clear();
            r.state = RecordState::Free;
            ++r.generation;
        }
        m_free.push_back(r.index);
    }
    m_active.clear();
    m_pending.clear();
    m_alive = 0;
    m_defaultEase = Ease::OutQuad;
    m_nextSeed = 1;
}

} // namespace eng

namespace {
// The entry holds a function rather than the manager, so Main() is called only when that function
// runs.
const eng::StaticResetEntry s_staticReset("eng::Tweens", [] { eng::Tweens::Main().Reset(); }, eng::StaticResets::Layer::Engine);
} // namespace
