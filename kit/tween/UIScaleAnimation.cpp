/*
 * Pops a node in or out as two scale tweens in one sequence: from a start scale to a peak, then on
 * to the end scale. Show and Hide only choose the scales and how the time is split, and Play does
 * the rest.
 */
#include "kit/tween/UIScaleAnimation.h"

#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "kit/tween/KitTweens.h"

namespace kit {

void UIScaleAnimation::Init(eng::Node* node) {
    Kill();
    m_node = node;
    if (node != nullptr) {
        m_fullScale = node->transform().localScale();
    }
}

void UIScaleAnimation::Show(float multiplier, float duration, std::function<void()> onCompleted) {
    // With the defaults the node grows from 0 to 1.1 times full size in 0.128 s, then settles to
    // full size in 0.072 s.
    Play(eng::Vec3::Zero(), m_fullScale * multiplier, OVERSHOOT_SHARE, m_fullScale, duration, std::move(onCompleted));
}

void UIScaleAnimation::Hide(float multiplier, float duration, std::function<void()> onCompleted) {
    Play(m_fullScale, m_fullScale * multiplier, 1.0f - OVERSHOOT_SHARE, eng::Vec3::Zero(), duration,
         std::move(onCompleted));
}

void UIScaleAnimation::Play(eng::Vec3 from, eng::Vec3 peak, float peakShare, eng::Vec3 to, float duration,
                            std::function<void()> onCompleted) {
    Kill();
    eng::Node* node = m_node.GetAlive();
    if (node == nullptr) {
        if (onCompleted) {
            (void)KitTweens::DelayedCall(0.0f, std::move(onCompleted), m_unscaled);
        }
        return;
    }
    duration = duration > 0.0f ? duration : 0.0f;
    // The node jumps to the start scale, so a Hide called halfway through a Show begins at full
    // size, not where the Show stopped.
    node->transform().SetLocalScale(from);
    m_sequence = eng::Tweens::Main().NewSequence();
    m_sequence.Append(eng::DOScale(node, peak, duration * peakShare).SetEase(eng::Ease::OutCubic))
        .Append(eng::DOScale(node, to, duration * (1.0f - peakShare)).SetEase(eng::Ease::InCubic))
        .SetUpdate(m_unscaled)
        .SetTarget(node)
        .SetLink(node->LivenessGuard());
    if (onCompleted) {
        m_sequence.OnComplete(std::move(onCompleted));
    }
}

void UIScaleAnimation::ShowImmediately() {
    Kill();
    if (eng::Node* node = m_node.GetAlive()) {
        node->transform().SetLocalScale(m_fullScale);
    }
}

void UIScaleAnimation::HideImmediately() {
    Kill();
    if (eng::Node* node = m_node.GetAlive()) {
        node->transform().SetLocalScale(eng::Vec3::Zero());
    }
}

void UIScaleAnimation::Kill() {
    // The scale stays where the animation stopped; Play and the immediate forms set a known one
    // afterwards.
    m_sequence.Kill();
    m_sequence = {};
}

} // namespace kit
