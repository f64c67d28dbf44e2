/*
 * Fades a canvas group's alpha to 1 or 0 with one linear tween and switches its raycast blocking
 * when the fade starts, not when it ends. Show and Hide differ only in those two values and share
 * FadeTo, while the immediate forms stop the tween and set the end values directly.
 */
#include "kit/tween/UIFadeAnimation.h"

#include "engine/tween/Tweens.h"
#include "kit/tween/KitTweens.h"

namespace kit {

void UIFadeAnimation::Show(float duration, std::function<void()> onCompleted) {
    if (eng::CanvasGroup* t = m_target.GetAlive()) {
        t->SetBlocksRaycasts(true);
    }
    FadeTo(1.0f, duration, std::move(onCompleted));
}

void UIFadeAnimation::Hide(float duration, std::function<void()> onCompleted) {
    if (eng::CanvasGroup* t = m_target.GetAlive()) {
        t->SetBlocksRaycasts(false);
    }
    FadeTo(0.0f, duration, std::move(onCompleted));
}

void UIFadeAnimation::FadeTo(float alpha, float duration, std::function<void()> onCompleted) {
    Kill();
    if (m_target.GetAlive() == nullptr) {
        if (onCompleted) {
            (void)KitTweens::DelayedCall(0.0f, std::move(onCompleted), m_unscaled);
        }
        return;
    }
    // The lambdas capture a copy of the weak reference and not this object, so they do not depend
    // on the animation outliving the tween.
    const eng::Ref<eng::CanvasGroup> ref = m_target;
    auto get = [ref] {
        eng::CanvasGroup* t = ref.Get();
        return t != nullptr ? t->alpha() : 0.0f;
    };
    auto set = [ref](float a) {
        if (eng::CanvasGroup* t = ref.Get()) {
            t->SetAlpha(a);
        }
    };
    // A negative duration becomes 0.
    m_tween = eng::Tweens::Main().To(get, set, alpha, duration > 0.0f ? duration : 0.0f);
    m_tween.SetEase(eng::Ease::Linear).SetUpdate(m_unscaled).SetTarget(ref.Get()).SetLink([ref] {
        return ref.GetAlive() != nullptr;
    });
    if (onCompleted) {
        m_tween.OnComplete(std::move(onCompleted));
    }
}

void UIFadeAnimation::ShowImmediately() {
    Kill();
    if (eng::CanvasGroup* t = m_target.GetAlive()) {
        t->SetAlpha(1.0f);
        t->SetBlocksRaycasts(true);
    }
}

void UIFadeAnimation::HideImmediately() {
    Kill();
    if (eng::CanvasGroup* t = m_target.GetAlive()) {
        t->SetAlpha(0.0f);
        t->SetBlocksRaycasts(false);
    }
}

void UIFadeAnimation::Kill() {
    m_tween.Kill();
    m_tween = {};
}

} // namespace kit
