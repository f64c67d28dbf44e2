// Tween cases: a normalised progress from 0 to 1 over a duration, a per-update step, an ease, a
// completion step and a completion callback, run by the engine's tween manager.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace kit {

/// Made with std::make_shared; the manager keeps a running case alive until it ends. Each update
/// advances `state` by frame time ÷ duration, checks Validate (false kills the case), then runs
/// Invoke; at the end state is 1, Invoke runs a last time, then DefaultComplete and the callback.
class TweenCase : public std::enable_shared_from_this<TweenCase> {
public:
    TweenCase() = default;
    TweenCase(const TweenCase&) = delete;
    TweenCase& operator=(const TweenCase&) = delete;
    virtual ~TweenCase();

    TweenCase& SetDuration(float seconds);
    TweenCase& SetEasing(eng::Ease ease);
    TweenCase& SetDelay(float seconds);
    /// Unscaled cases go on while the time scale is 0.
    TweenCase& SetUnscaled(bool unscaled);
    TweenCase& OnComplete(std::function<void()> callback);

    /// Starts the case on the next tween update; a running case is not restarted (logged).
    TweenCase& StartTween();
    /// Stops it for good: no completion step and no callback.
    void Kill();
    /// Jumps to the end: the last step, the completion step and the callback run now.
    void Complete();

    [[nodiscard]] float state() const { return m_state; }
    [[nodiscard]] float duration() const { return m_duration; }
    [[nodiscard]] eng::Ease easing() const { return m_ease; }
    [[nodiscard]] bool IsActive() const { return m_running; }
    [[nodiscard]] bool IsCompleted() const { return m_completed; }
    [[nodiscard]] bool IsKilled() const { return m_killed; }
    /// The eased progress at t (0..1).
    [[nodiscard]] float Interpolate(float t) const { return eng::Easing::Evaluate(m_ease, t); }

protected:
    /// The per-update step; read state() and Interpolate.
    virtual void Invoke() = 0;
    /// The completion step, before the callback.
    virtual void DefaultComplete() = 0;
    /// False when the case has nothing left to animate (its target is gone).
    [[nodiscard]] virtual bool Validate() { return true; }

private:
    void Step();
    void Finish();

    float m_state = 0.0f;
    float m_duration = 0.0f;
    float m_delay = 0.0f;
    eng::Ease m_ease = eng::Ease::Linear;
    bool m_unscaled = false;
    bool m_running = false;
    bool m_completed = false;
    bool m_killed = false;
    std::function<void()> m_onComplete;
    eng::Tween m_tween;
};

} // namespace kit
