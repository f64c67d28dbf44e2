// Tween handles: weak references to a tween, sequence or delayed call, safe to use after it is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/time/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenOptions.h"

namespace eng {

class Tweens;
class Sequence;
namespace detail {
struct TweenRecord;
}

/// What every handle reads and controls. A handle whose tween is gone reads as inactive and
/// ignores every call. A tween inside a sequence is played by the sequence: its own Pause, Play,
/// Restart, Rewind, Complete, Goto and Kill are refused with a log line.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Alive: not killed, and not completed while set to auto-kill.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const; ///< active, not paused and not complete
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool IsNested() const; ///< owned by a sequence
    [[nodiscard]] explicit operator bool() const { return IsActive(); }

    [[nodiscard]] float Elapsed(bool includeLoops = true) const; ///< seconds played, delay excluded
    /// Seconds of one loop, or of all loops; infinity when looping without end.
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    [[nodiscard]] float ElapsedPercentage(bool includeLoops = true) const; ///< 0 to 1
    [[nodiscard]] float Delay() const;                                     ///< seconds
    [[nodiscard]] float ElapsedDelay() const;                              ///< seconds of the delay gone by
    [[nodiscard]] int CompletedLoops() const;
    [[nodiscard]] int Loops() const;

    void Pause();
    void Play();
    /// Back to the start (values too, without callbacks) and playing again; completed tweens that
    /// are not auto-killed can be restarted.
    void Restart(bool includeDelay = true);
    /// Back to the start, without callbacks, and paused.
    void Rewind(bool includeDelay = true);
    /// Straight to the end: callbacks on the way and OnComplete run. An endless tween ends with
    /// its current loop.
    void Complete();
    /// Stops the tween for good. Its completion runs only when `complete` is true; OnKill always runs.
    void Kill(bool complete = false);
    /// Jumps to `seconds` after the delay (loops included) without callbacks; pauses unless `andPlay`.
    void Goto(float seconds, bool andPlay = false);

    [[nodiscard]] bool operator==(const TweenHandle& other) const = default;

protected:
    TweenHandle(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : m_owner(owner), m_index(index), m_generation(generation) {}

    [[nodiscard]] detail::TweenRecord* Record() const;
    /// The record when it is a top-level one; logs and answers null for a nested one.
    [[nodiscard]] detail::TweenRecord* Controllable(const char* action) const;
    /// The record while it has not started (nor, unless `nestedToo`, joined a sequence, which fixes
    /// its timing); logs otherwise.
    [[nodiscard]] detail::TweenRecord* Unstarted(const char* action, bool nestedToo = false) const;

    void ApplyEase(Ease ease, float param, float period);
    void ApplyCustomEase(EaseFunction curve);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyUnscaled(bool unscaled);
    void ApplyId(int id);
    void ApplyId(std::string_view id);
    void ApplyTarget(const void* target);
    void ApplyAutoKill(bool autoKill);
    void ApplyRelative(bool relative);
    void ApplyLink(std::function<bool()> alive);
    enum class Slot : int { Start = 0, Update = 1, StepComplete = 2, Complete = 3, Kill = 4 };
    void ApplyCallback(Slot slot, std::function<void()> callback);

    Tweens* m_owner = nullptr;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;

    friend class Tweens;
    friend class Sequence;
};

/// The chainable settings, returning the handle's own type.
template <typename Self>
class TweenSettings : public TweenHandle {
public:
    /// The tween's curve; Back takes an overshoot, Elastic an amplitude and a period.
    Self& SetEase(Ease ease) { return ApplyEase(ease, -1.0f, 0.0f), Me(); }
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) {
        return ApplyEase(ease, overshootOrAmplitude, period), Me();
    }
    Self& SetEase(EaseFunction curve) { return ApplyCustomEase(std::move(curve)), Me(); }
    /// Seconds before the first loop; only before the tween starts and outside sequences.
    Self& SetDelay(float seconds) { return ApplyDelay(seconds), Me(); }
    /// Loop count (INFINITE_LOOPS: without end; 0 counts as 1) and kind.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return ApplyLoops(loops, type), Me(); }
    /// Unscaled time keeps running while the time scale is 0.
    Self& SetUpdate(bool unscaled) { return ApplyUnscaled(unscaled), Me(); }
    /// The clock to run on; real time follows the unscaled frame time.
    Self& SetUpdate(TimeKind clock) { return ApplyUnscaled(clock != TimeKind::Scaled), Me(); }
    Self& SetId(int id) { return ApplyId(id), Me(); }
    Self& SetId(std::string_view id) { return ApplyId(id), Me(); }
    Self& SetId(const char* id) { return ApplyId(std::string_view(id)), Me(); }
    /// The object the tween animates, for KillTarget and IsTweening.
    Self& SetTarget(const void* target) { return ApplyTarget(target), Me(); }
    /// Whether the tween is killed when it completes (default true).
    Self& SetAutoKill(bool autoKill) { return ApplyAutoKill(autoKill), Me(); }
    /// The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) { return ApplyRelative(relative), Me(); }
    /// Checked every update; once it answers false the tween is killed without completion.
    Self& SetLink(std::function<bool()> alive) { return ApplyLink(std::move(alive)), Me(); }

    Self& OnStart(std::function<void()> fn) { return ApplyCallback(Slot::Start, std::move(fn)), Me(); }
    Self& OnUpdate(std::function<void()> fn) { return ApplyCallback(Slot::Update, std::move(fn)), Me(); }
    Self& OnStepComplete(std::function<void()> fn) {
        return ApplyCallback(Slot::StepComplete, std::move(fn)), Me();
    }
    Self& OnComplete(std::function<void()> fn) { return ApplyCallback(Slot::Complete, std::move(fn)), Me(); }
    Self& OnKill(std::function<void()> fn) { return ApplyCallback(Slot::Kill, std::move(fn)), Me(); }

protected:
    TweenSettings() = default;
    TweenSettings(const TweenHandle& other) : TweenHandle(other) {} // NOLINT(google-explicit-constructor)
    using TweenHandle::TweenHandle;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    /// Any handle, a sequence's included, as a plain tween handle.
    Tween(const TweenHandle& other) : TweenSettings(other) {} // NOLINT(google-explicit-constructor)

    /// Turns the tween around before it starts: the given end value becomes the start and is
    /// applied at once, the current value becomes the end.
    Tween& From(bool relative = false);

private:
    using TweenSettings::TweenSettings;
    friend class Tweens;
};

} // namespace eng
