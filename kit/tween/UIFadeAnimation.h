// The kit's fade animation of a canvas group: alpha to 1 or 0 over a time, taking input only when shown.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace kit {

/// Each call stops the fade running. The target is held weakly: a destroyed target ends the fade
/// without its callback.
class UIFadeAnimation {
public:
    UIFadeAnimation() = default;
    explicit UIFadeAnimation(eng::CanvasGroup* target) : m_target(target) {}

    void SetUnscaled(bool unscaled) { m_unscaled = unscaled; }
    /// Takes input at once, then fades to alpha 1. The callback runs at the end, or on the next
    /// update when there is no target.
    void Show(float duration = 0.2f, std::function<void()> onCompleted = {});
    /// Stops taking input at once (taps pass through while it fades), then fades to alpha 0.
    void Hide(float duration = 0.2f, std::function<void()> onCompleted = {});
    void ShowImmediately();
    void HideImmediately();
    void Kill();

    [[nodiscard]] bool IsPlaying() const { return m_tween.IsActive(); }
    [[nodiscard]] eng::CanvasGroup* target() const { return m_target.Get(); }

private:
    void FadeTo(float alpha, float duration, std::function<void()> onCompleted);

    eng::Ref<eng::CanvasGroup> m_target;
    bool m_unscaled = false;
    eng::Tween m_tween;
};

} // namespace kit
