// Sequences: tweens, intervals and callbacks laid out on one timeline and played as one tween.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

/// A sequence owns the tweens put into it: they play, loop and die with it. It is built before it
/// starts playing (on the next Tweens::Update); a tween can join only while it has not started and
/// belongs to no other sequence. Endless loops inside a sequence are cut to one loop. A sequence's
/// ease maps its whole timeline and is Linear unless set; with no target of its own it takes the
/// target of the first tween put in. Killing a sequence never runs its completion, nor its
/// children's, unless asked.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    /// At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    /// At the start of the last tween, interval or callback added.
    Sequence& Join(const TweenHandle& tween);
    /// At the given second of the timeline.
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    /// At the start; everything else moves later by the tween's length.
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    using TweenSettings::TweenSettings;
    friend class Tweens;

    /// The sequence's record while it may still be built; logs otherwise.
    [[nodiscard]] detail::TweenRecord* Editable(const char* action) const;
    /// Takes the tween in at `at` seconds, or at the front with everything else moved later.
    void Adopt(const TweenHandle& tween, double at, bool prepend, const char* action);
    void AddCallback(double at, std::function<void()> callback, const char* action);
};

} // namespace eng
