/*
 * Runs a case on an engine tween that moves m_state from 0 to 1, with Step on its updates and
 * Finish at its end. m_running guards Step, Finish, Kill and Complete, so a late callback or a
 * repeated call does nothing. Duration, delay and clock are read by StartTween, so changing them
 * on a running case affects only its next start.
 */
#include "kit/tween/TweenCase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace kit {

TweenCase::~TweenCase() {
    m_tween.Kill();
}

TweenCase& TweenCase::SetDuration(float seconds) {
    m_duration = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

TweenCase& TweenCase::SetEasing(eng::Ease ease) {
    m_ease = ease;
    return *this;
}

TweenCase& TweenCase::SetDelay(float seconds) {
    m_delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

TweenCase& TweenCase::SetUnscaled(bool unscaled) {
    m_unscaled = unscaled;
    return *this;
}

TweenCase& TweenCase::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

TweenCase& TweenCase::StartTween() {
    if (m_running) {
        eng::Log::Warning("TweenCase: already running; not restarted");
        return *this;
    }
    m_running = true;
    m_completed = false;
    m_killed = false;
    m_state = 0.0f;
    // The tween's callbacks hold the case, so a running case lives while nobody else holds it.
    std::shared_ptr<TweenCase> self = shared_from_this();
    auto get = [self] { return self->m_state; };
    auto set = [self](float v) { self->m_state = v; };
    m_tween = eng::Tweens::Main().To(get, set, 1.0f, m_duration);
    // The tween stays linear because Interpolate applies m_ease; easing here too would apply it
    // twice.
    m_tween.SetEase(eng::Ease::Linear)
        .SetDelay(m_delay)
        .SetUpdate(m_unscaled)
        .SetTarget(this)
        .OnUpdate([self] { self->Step(); })
        .OnComplete([self] { self->Finish(); });
    return *this;
}

void TweenCase::Step() {
    if (!m_running) {
        return;
    }
    if (!Validate()) {
        Kill();
        return;
    }
    Invoke();
}

void TweenCase::Finish() {
    if (!m_running) {
        return;
    }
    m_running = false;
    m_completed = true;
    // The flags and handle are settled before the callback, so a restart from it is accepted and
    // its new handle is kept.
    m_tween = {};
    DefaultComplete();
    if (m_onComplete) {
        // The callback may start this case again; take it first.
        std::function<void()> callback = m_onComplete;
        callback();
    }
}

void TweenCase::Kill() {
    if (!m_running) {
        return;
    }
    m_running = false;
    m_killed = true;
    // The local copy lets m_tween be emptied before the engine's Kill; the case is not touched
    // after that call.
    eng::Tween tween = m_tween;
    m_tween = {};
    tween.Kill();
}

void TweenCase::Complete() {
    if (!m_running) {
        return;
    }
    eng::Tween tween = m_tween;
    m_tween = {};
    tween.Kill();
    m_state = 1.0f;
    // A failed check skips only the last step; Finish still runs the completion step and callback,
    // and needs m_running to be still true.
    if (Validate()) {
        Invoke();
    }
    Finish();
}

} // namespace kit
