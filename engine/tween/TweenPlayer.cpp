/*
 * Moves a record to a point in its time and applies what that point means. Advance turns the time
 * into a loop and a position in it, closes the loops passed on the way, then has Render write an
 * eased value through the setter or, for a sequence, call Advance on the children. Begin takes the
 * start values once the delay is over, unless StartFrom has set them earlier. The On callbacks go
 * through Fire, and its false answer travels up through every caller, which must stop there
 * because a callback took over the root.
 */
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/tween/PathCurve.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/TweenRecord.h"

namespace eng::detail {
namespace {

// fmod keeps the sign of its input, so one correction brings the result into -180 to 180: 350
// becomes -10, -270 becomes 90, and exactly 180 stays.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

/// The change from `from` to `to`, the short way round for shortest-path rotations.
float Difference(const TweenRecord& r, float from, float to) {
    const float d = to - from;
    return r.mode == ValueMode::Rotation && r.rotateMode == RotateMode::Shortest ? WrapDegrees(d) : d;
}

bool IsBackwardLoop(const TweenRecord& r, int loop) { return r.loopType == LoopType::Yoyo && loop % 2 == 1; }

} // namespace

TweenPlayer::TweenPlayer(TweenRecord& root) : m_root(root), m_epoch(root.epoch) {}

bool TweenPlayer::Aborted() const { return m_root.state != RecordState::Alive || m_root.epoch != m_epoch; }

bool TweenPlayer::Fire(TweenRecord& r, std::function<void()>& slot) {
    if (slot) {
        // Run a moved-out copy so the callback may replace its own slot safely.
        const std::uint32_t generation = r.generation;
        std::function<void()> fn = std::move(slot);
        slot = nullptr;
        fn();
        // A recycled record has a new generation and must not get the old callback back; a slot
        // filled during the call keeps its new function.
        if (r.generation == generation && !slot) {
            slot = std::move(fn);
        }
    }
    return !Aborted();
}

// Splits a time into loop and position. With delay 1, duration 2 and 3 loops, 5.5 gives loop 2 at
// 0.5, while 7 gives loop 2 at 2 and done: the very end belongs to the last loop, not to a loop 3
// at 0.
void TweenPlayer::LoopAndPos(const TweenRecord& r, double to, int& loop, double& pos, bool& done) {
    const double local = to - r.delay;
    if (!r.Infinite() && local >= r.duration * r.loops - END_TOLERANCE) {
        loop = std::max(0, r.loops - 1);
        pos = r.duration;
        done = true;
        return;
    }
    done = false;
    if (r.duration <= 0.0) {
        loop = r.loop;
        pos = 0.0;
        return;
    }
    const double whole = std::floor(local / r.duration);
    // The cap comes before the cast because converting a double beyond the range of int is
    // undefined.
    loop = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
    pos = std::clamp(local - whole * r.duration, 0.0, r.duration);
}

bool TweenPlayer::Advance(TweenRecord& r, double to, bool playback) {
    to = std::clamp(to, 0.0, r.FullDuration());
    if (r.started && to < r.position) {
        return MoveBack(r, to, playback);
    }
    if (to < r.delay) {
        r.position = to;
        return true;
    }
    if (!r.started) {
        Begin(r);
    }
    // A silent move leaves the flag unset, so OnStart runs at the next played step. Rewind does
    // not clear it, so a restart does not run OnStart again.
    if (playback && !r.startFired) {
        r.startFired = true;
        if (!Fire(r, r.onStart)) {
            return false;
        }
    }
    if (r.complete) {
        r.position = to;
        return true;
    }
    if (r.Infinite() && r.duration <= 0.0) {
        return StepEmptyLoop(r, playback);
    }
    int loop = 0;
    double pos = 0.0;
    bool done = false;
    LoopAndPos(r, to, loop, pos, done);
    // Nothing moved, so the setter is spared. A finished time still goes on, because complete has
    // to be set below.
    if (r.rendered && to == r.position && !done) {
        return true;
    }
    if (!CrossLoopEnds(r, loop, playback)) {
        return false;
    }
    r.position = to;
    if (!Render(r, loop, pos, playback, playback)) {
        return false;
    }
    if (!done) {
        return true;
    }
    // Set before the callbacks, so completing the tween from one of them finds the work done and
    // returns.
    r.complete = true;
    return Finish(r, playback);
}

// A long step plays each loop end in turn: from loop 0 to loop 2, the ends of 0 and 1 are rendered
// and reported. This record's OnUpdate waits for the final Render in Advance.
bool TweenPlayer::CrossLoopEnds(TweenRecord& r, int loop, bool playback) {
    while (r.loop < loop) {
        r.position = r.delay + (r.loop + 1) * r.duration;
        if (!Render(r, r.loop, r.duration, playback, false)) {
            return false;
        }
        ++r.loop;
        if (playback && !Fire(r, r.onStepComplete)) {
            return false;
        }
        // The next loop runs forward from 0, so the children go back first; a Yoyo loop turns
        // round where they stand.
        if (r.kind == RecordKind::Sequence && r.loopType != LoopType::Yoyo) {
            RewindChildren(r);
        }
    }
    return true;
}

bool TweenPlayer::MoveBack(TweenRecord& r, double to, bool playback) {
    r.complete = false;
    if (to < r.delay) {
        Rewind(r);
        r.position = to;
        return true;
    }
    int loop = 0;
    double pos = 0.0;
    bool done = false;
    LoopAndPos(r, to, loop, pos, done);
    // The children's state describes a single loop. For another loop they go back to 0, and Render
    // then moves them forward to the new place.
    if (r.kind == RecordKind::Sequence && loop != r.loop) {
        RewindChildren(r);
    }
    r.loop = loop;
    r.position = to;
    if (!Render(r, loop, pos, playback, playback)) {
        return false;
    }
    r.complete = done;
    return true;
}

// Any span of time would hold endless loops of no length, so each call plays one and leaves the
// position alone.
bool TweenPlayer::StepEmptyLoop(TweenRecord& r, bool playback) {
    if (!Render(r, r.loop, 0.0, playback, playback)) {
        return false;
    }
    ++r.loop;
    if (playback && !Fire(r, r.onStepComplete)) {
        return false;
    }
    if (r.kind == RecordKind::Sequence && r.loopType != LoopType::Yoyo) {
        RewindChildren(r);
    }
    return true;
}

// The last loop's OnStepComplete comes from here, since CrossLoopEnds stops before the last loop;
// OnComplete follows it.
bool TweenPlayer::Finish(TweenRecord& r, bool playback) {
    if (!playback) {
        return true;
    }
    if (r.kind == RecordKind::Callback && !Fire(r, r.callback)) {
        return false;
    }
    if (!Fire(r, r.onStepComplete)) {
        return false;
    }
    return Fire(r, r.onComplete);
}

bool TweenPlayer::Render(TweenRecord& r, int loop, double pos, bool playback, bool update) {
    r.rendered = true;
    if (r.kind == RecordKind::Tweener) {
        RenderValue(r, loop, pos);
    } else if (r.kind == RecordKind::Sequence) {
        // A backward loop reads the timeline from its end: with duration 4, position 1 becomes 3.
        // The direction below comes from comparing with cyclePos, because an ease that swings back
        // can reverse the children even in a forward loop.
        const double c = SequenceTime(r, IsBackwardLoop(r, loop) ? r.duration - pos : pos);
        const bool ok = c >= r.cyclePos ? MoveChildren(r, c, playback) : MoveChildrenBack(r, c, playback);
        if (!ok) {
            return false;
        }
    }
    return !update || Fire(r, r.onUpdate);
}

double TweenPlayer::SequenceTime(const TweenRecord& seq, double cyclePos) {
    if (seq.duration <= 0.0 || (seq.ease == Ease::Linear && !seq.customEase)) {
        return cyclePos;
    }
    const float t = static_cast<float>(cyclePos / seq.duration);
    const float e = seq.customEase ? seq.customEase(t) : Easing::Evaluate(seq.ease, t, seq.easeParam, seq.easePeriod);
    return std::clamp(static_cast<double>(e) * seq.duration, 0.0, seq.duration);
}

bool TweenPlayer::MoveChildren(TweenRecord& seq, double to, bool playback) {
    seq.cyclePos = to;
    const bool atEnd = to >= seq.duration - END_TOLERANCE;
    for (SequenceChild& child : seq.children) {
        double rel = to - child.start;
        // Children are ordered by start, so the first one not yet reached ends the walk. At the
        // end of the sequence, one that starts less than the tolerance later still plays.
        if (rel < 0.0 && !(atEnd && rel > -END_TOLERANCE)) {
            break;
        }
        TweenRecord& c = *child.record;
        if (c.complete) {
            continue;
        }
        const double full = c.FullDuration();
        // Rounding in the subtraction must not leave a child just short of its end with its last
        // callbacks not run.
        if (atEnd || rel > full - END_TOLERANCE) {
            rel = full;
        }
        if (!Advance(c, std::max(rel, 0.0), playback)) {
            return false;
        }
    }
    return true;
}

bool TweenPlayer::MoveChildrenBack(TweenRecord& seq, double to, bool playback) {
    seq.cyclePos = to;
    // Last to first, so when two children drive the same value the earlier one writes last and its
    // value stands.
    for (std::size_t i = seq.children.size(); i-- > 0;) {
        const SequenceChild& child = seq.children[i];
        TweenRecord& c = *child.record;
        if (!c.started) {
            continue;
        }
        const double rel = to - child.start;
        if (rel >= 0.0) {
            if (rel < c.position && !Advance(c, rel, playback)) {
                return false;
            }
            continue;
        }
        if (c.kind == RecordKind::Callback) {
            // The playhead passed the callback going back: it runs on this crossing too.
            if (c.complete) {
                c.complete = false;
                if (playback && !Fire(c, c.callback)) {
                    return false;
                }
            }
        } else if (c.complete || c.position > 0.0 || c.loop > 0) {
            Rewind(c);
        }
    }
    return true;
}

// The started flag stays set, so a later run uses the start values already taken instead of
// reading them anew.
void TweenPlayer::Rewind(TweenRecord& r) {
    r.position = 0.0;
    if (!r.started) {
        return;
    }
    r.complete = false;
    r.loop = 0;
    if (r.kind == RecordKind::Tweener) {
        RenderValue(r, 0, 0.0);
    } else if (r.kind == RecordKind::Sequence) {
        RewindChildren(r);
    }
}

void TweenPlayer::RewindChildren(TweenRecord& seq) {
    for (std::size_t i = seq.children.size(); i-- > 0;) {
        Rewind(*seq.children[i].record);
    }
    seq.cyclePos = 0.0;
}

void TweenPlayer::Begin(TweenRecord& r) {
    r.started = true;
    if (r.kind != RecordKind::Tweener || r.from) {
        return;
    }
    if (r.getter) {
        r.getter(r.startValue.data());
    }
    if (r.mode == ValueMode::Path) {
        // The first point was a placeholder. Relative waypoints are then shifted component by
        // component: start (1, 2) turns waypoint (3, 0) into (4, 2).
        for (int c = 0; c < r.count && c < static_cast<int>(r.path.size()); ++c) {
            r.path[c] = r.startValue[c];
        }
        if (r.relative) {
            for (std::size_t i = r.count; i < r.path.size(); ++i) {
                r.path[i] += r.startValue[i % r.count];
            }
        }
        PathCurve::Build(r);
        return;
    }
    if (r.mode == ValueMode::Shake) {
        return;
    }
    for (int c = 0; c < r.count; ++c) {
        // A relative end is the change itself and is not wrapped, so 270 turns by 270. An absolute
        // 350 to 10 gives 20 the short way.
        r.change[c] = r.relative ? r.endValue[c] : Difference(r, r.startValue[c], r.endValue[c]);
    }
}

// Relative, with current 5 and end value 2, it starts at 7 and changes by -2. The from flag makes
// Begin keep these values.
void TweenPlayer::StartFrom(TweenRecord& r, const float* current) {
    r.from = true;
    for (int c = 0; c < r.count; ++c) {
        r.startValue[c] = r.relative ? current[c] + r.endValue[c] : r.endValue[c];
        r.change[c] = Difference(r, r.startValue[c], current[c]);
    }
    if (r.setter && !(r.Nested() && r.link && !r.link())) {
        r.setter(r.startValue.data());
    }
}

void TweenPlayer::RenderValue(TweenRecord& r, int loop, double pos) {
    // Tweens::Step checks the link of root records only, so a nested one is checked here before
    // its setter runs.
    if (!r.setter || (r.Nested() && r.link && !r.link())) {
        return;
    }
    const double t = r.duration > 0.0 ? std::clamp(pos / r.duration, 0.0, 1.0) : 1.0;
    const float u = static_cast<float>(IsBackwardLoop(r, loop) ? 1.0 - t : t);
    const float e = r.customEase ? r.customEase(u) : Easing::Evaluate(r.ease, u, r.easeParam, r.easePeriod);
    Components v{};
    if (r.mode == ValueMode::Path) {
        PathCurve::Evaluate(r, e, v.data());
    } else if (r.mode == ValueMode::Shake) {
        ShakeCurve::Offset(r, e, v.data());
        for (int c = 0; c < r.count; ++c) {
            v[c] = r.snapping ? std::round(v[c] + r.startValue[c]) : v[c] + r.startValue[c];
        }
    } else {
        // Each finished loop adds one whole change: start 0, change 10, loop 2 and an eased 0.5
        // give 25.
        const float steps = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        for (int c = 0; c < r.count; ++c) {
            v[c] = r.startValue[c] + r.change[c] * (e + steps);
        }
    }
    r.setter(v.data());
}

} // namespace eng::detail
