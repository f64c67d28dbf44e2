/*
 * Lays tweens, intervals and callbacks out on one record's timeline, with the children sorted by
 * start time. Building calls pass through Editable, which refuses once the sequence has begun or
 * been nested; a tween must then pass the checks in Adopt before the manager takes it over and
 * PlaceChild files it. The record's lastStart carries the start of the latest item from call to
 * call, and Join lines up with it. A refused call logs a warning and leaves the timeline
 * unchanged, so a chain can go on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/Tweens.h"

namespace eng {

using detail::RecordKind;
using detail::SequenceChild;
using detail::TweenRecord;

namespace {

void Warn(const char* action, const char* reason) {
    Log::Warning(std::string("Sequence ") + action + " refused: " + reason);
}

// Among equal starts a new child goes last, or first when `front` is set: with starts 0, 2, 2, a
// child at 2 lands at index 3 or index 1. The list holds the child's address, so the record must
// not move while it is in the sequence.
void PlaceChild(TweenRecord& seq, TweenRecord& child, double at, bool front) {
    const auto byStart = [](double start, const SequenceChild& c) { return start < c.start; };
    const auto beforeStart = [](const SequenceChild& c, double start) { return c.start < start; };
    const auto it = front ? std::lower_bound(seq.children.begin(), seq.children.end(), at, beforeStart)
                          : std::upper_bound(seq.children.begin(), seq.children.end(), at, byStart);
    seq.children.insert(it, SequenceChild{&child, at});
    // The timeline grows only when the child sticks out: on 5 seconds, a child of length 1 placed
    // at 2 leaves 5, while one placed at 4.5 gives 5.5.
    seq.duration = std::max(seq.duration, at + child.FullDuration());
}

void ShiftChildren(TweenRecord& seq, double by) {
    for (SequenceChild& c : seq.children) {
        c.start += by;
    }
    seq.duration += by;
}

} // namespace

TweenRecord* Sequence::Editable(const char* action) const {
    TweenRecord* r = Record();
    if (r == nullptr) {
        Warn(action, "the sequence is gone");
        return nullptr;
    }
    // Position counts the delay too, so time spent waiting there already closes the sequence to
    // edits.
    if (r->Nested() || r->started || r->position > 0.0) {
        Warn(action, "the sequence has started or is inside another sequence");
        return nullptr;
    }
    return r;
}

void Sequence::Adopt(const TweenHandle& tween, double at, bool prepend, const char* action) {
    TweenRecord* seq = Editable(action);
    if (seq == nullptr) {
        return;
    }
    // A handle's index and generation have meaning only for the manager that issued them, so a
    // foreign handle is never resolved.
    TweenRecord* child = tween.m_owner == m_owner ? tween.Record() : nullptr;
    if (child == nullptr) {
        Warn(action, "the tween is gone or belongs to another manager");
        return;
    }
    if (child == seq) {
        Warn(action, "a sequence cannot hold itself");
        return;
    }
    if (child->Nested() || child->started || child->position > 0.0) {
        Warn(action, "the tween has started or is in a sequence already");
        return;
    }
    // Adoption comes before the child's length is read, so whatever it changes in the child counts
    // in the layout.
    m_owner->Adopt(*seq, *child);
    double start = at > 0.0 ? at : 0.0;
    if (prepend) {
        // The shift must precede placement, or the new child would move as well. Prepending a
        // length of 3 to children at 0 and 2 moves them to 3 and 5.
        ShiftChildren(*seq, child->FullDuration());
        start = 0.0;
    }
    PlaceChild(*seq, *child, start, prepend);
    seq->lastStart = start;
}

void Sequence::AddCallback(double at, std::function<void()> callback, const char* action) {
    TweenRecord* seq = Editable(action);
    if (seq == nullptr) {
        return;
    }
    // The record is acquired only after the sequence has proved editable, so a refused callback
    // takes none.
    TweenRecord& child = m_owner->Acquire(RecordKind::Callback);
    child.callback = std::move(callback);
    const double start = at > 0.0 ? at : 0.0;
    m_owner->Adopt(*seq, child);
    PlaceChild(*seq, child, start, false);
    seq->lastStart = start;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The duration is needed as an argument before Adopt makes its checks, so a vanished sequence
    // is caught here.
    if (const TweenRecord* seq = Record()) {
        Adopt(tween, seq->duration, false, "Append");
    } else {
        Warn("Append", "the sequence is gone");
    }
    return *this;
}

// Joining keeps lastStart where it was, so several joins in a row all begin together.
Sequence& Sequence::Join(const TweenHandle& tween) {
    if (const TweenRecord* seq = Record()) {
        Adopt(tween, seq->lastStart, false, "Join");
    } else {
        Warn("Join", "the sequence is gone");
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    Adopt(tween, atSeconds, false, "Insert");
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    Adopt(tween, 0.0, true, "Prepend");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* seq = Editable("AppendInterval")) {
        // An interval counts as the latest item: at duration 2, a 1 second interval sets lastStart
        // to 2 and the duration to 3, and a following Join overlaps the gap.
        seq->lastStart = seq->duration;
        seq->duration += seconds > 0.0f ? seconds : 0.0;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenRecord* seq = Editable("PrependInterval")) {
        const double by = seconds > 0.0f ? seconds : 0.0;
        ShiftChildren(*seq, by);
        // Moving lastStart along with the children keeps a later Join beside the same item.
        seq->lastStart += by;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const TweenRecord* seq = Record()) {
        AddCallback(seq->duration, std::move(callback), "AppendCallback");
    } else {
        Warn("AppendCallback", "the sequence is gone");
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    AddCallback(atSeconds, std::move(callback), "InsertCallback");
    return *this;
}

} // namespace eng
