/*
 * Adds scale tweens, a delayed long-press call and a material swap to the engine button. A press
 * starts the shrink and the timer; a release replaces the shrink with a bounce and cancels the
 * timer. The scales are multiples of the one captured in Start, and hiding or destroying the
 * button drops the pending call.
 */
#include "framework/ui/controls/TButton.h"

#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

TButton::TButton(const TButton& other)
    : eng::Button(other), clickTween(other.clickTween), downScale(other.downScale), upScale(other.upScale),
      audioId(other.audioId) {}

// The delayed call captures this, so it must not outlive the button.
TButton::~TButton() { m_longPress.Kill(); }

eng::Image* TButton::image() const {
    // The target graphic may be absent or not an image; the node's own image is then used.
    if (auto* img = dynamic_cast<eng::Image*>(targetGraphic())) {
        return img;
    }
    return GetComponent<eng::Image>();
}

void TButton::Start() {
    SetTransition(eng::Transition::None);
    if (eng::Graphic* g = targetGraphic()) {
        g->SetTint(eng::Color::White());
    }
    // Tweens aim at multiples of this fixed scale rather than of the current one, so rapid presses
    // can't make the button shrink or grow step by step.
    m_localScale = node()->transform().localScale();
}

void TButton::DoStateTransition(eng::SelectionState state, bool instant) {
    eng::Button::DoStateTransition(state, instant);
    eng::Image* img = image();
    if (img == nullptr) {
        return;
    }
    if (state == eng::SelectionState::Disabled && disableToGray) {
        if (m_greyMaterial.empty()) {
            m_greyMaterial = GRAY_MATERIAL;
        }
        img->SetMaterial(m_greyMaterial);
    } else {
        img->SetMaterial("");
    }
}

void TButton::OnPointerDown(eng::PointerEventData& data) {
    eng::Button::OnPointerDown(data);
    if (!interactable()) {
        return;
    }
    if (clickTween) {
        // Ends a release bounce still running, which would otherwise compete with the shrink for
        // the same scale.
        eng::DOKill(node());
        eng::DOScale(node(), m_localScale * downScale, DOWN_SECONDS).SetUpdate(true);
    }
    // Only one timer may be pending; a second press restarts the wait.
    CancelLongPress();
    m_longPress = eng::Tweens::Main().DelayedCall(LONGPRESS_TIME, [this] { LongPress(); }, false);
    // Ties the call to this component's lifetime.
    m_longPress.SetLink(LivenessGuard());
    onPointerDown.Invoke();
}

void TButton::OnPointerUp(eng::PointerEventData& data) {
    eng::Button::OnPointerUp(data);
    if (!interactable()) {
        return;
    }
    if (clickTween) {
        eng::Node* n = node();
        eng::DOKill(n);
        // From a start scale of 1 the node goes to 1.05 and returns to 1, taking 0.18 s in total.
        eng::Sequence s = eng::Tweens::Main().NewSequence();
        s.Append(eng::DOScale(n, m_localScale * upScale, UP_SECONDS))
            .Append(eng::DOScale(n, m_localScale, BACK_SECONDS))
            .SetUpdate(true)
            .SetTarget(n)
            .SetLink(n->LivenessGuard());
    }
    m_isLongPressing = false;
    CancelLongPress();
    onPointerUp.Invoke();
}

void TButton::OnPointerExit(eng::PointerEventData& data) {
    eng::Button::OnPointerExit(data);
    if (m_isLongPressing) {
        m_isLongPressing = false;
        CancelLongPress();
    }
}

void TButton::LongPress() {
    m_isLongPressing = true;
    onLongClickHandler.Invoke();
}

void TButton::CancelLongPress() {
    m_longPress.Kill();
    m_longPress = {};
}

void TButton::OnDisable() {
    eng::Button::OnDisable();
    // A release never comes to a hidden button: its long press must not fire later.
    m_isLongPressing = false;
    CancelLongPress();
}

void TButton::OnDestroy() {
    // The node can be null at this point, so its tweens are killed only when it exists.
    if (eng::Node* n = node()) {
        eng::DOKill(n);
    }
    CancelLongPress();
}
