/*
 * Swells a node past its full size and lets it bounce back, as one two-step sequence. Init records
 * the scale that counts as full, Bounce starts from it, and Kill restores it when a bounce is cut
 * short.
 */
#include "kit/tween/UIBounceAnimation.h"

#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"

namespace kit {

void UIBounceAnimation::Init(eng::Node* node) {
    // Must come before the node and scale are replaced, so a running bounce restores the old node
    // to its own full size.
    Kill();
    m_node = node;
    if (node != nullptr) {
        m_fullScale = node->transform().localScale();
    }
}

void UIBounceAnimation::Bounce() {
    Kill();
    eng::Node* node = m_node.GetAlive();
    if (node == nullptr) {
        return;
    }
    node->transform().SetLocalScale(m_fullScale);
    m_sequence = eng::Tweens::Main().NewSequence();
    m_sequence.Append(eng::DOScale(node, m_fullScale * SWELL, SWELL_TIME).SetEase(eng::Ease::OutQuad))
        .Append(eng::DOScale(node, m_fullScale, SETTLE_TIME).SetEase(eng::Ease::OutBounce))
        .SetTarget(node)
        .SetLink(node->LivenessGuard());
}

void UIBounceAnimation::Kill() {
    if (m_sequence.IsActive()) {
        m_sequence.Kill();
        if (eng::Node* node = m_node.GetAlive()) {
            node->transform().SetLocalScale(m_fullScale); // never left swollen
        }
    }
    m_sequence = {};
}

} // namespace kit
