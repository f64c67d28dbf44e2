// Canvas groups: alpha, interactivity and raycast blocking for a node and everything below it.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

class Node;

/// What the groups above a node (and on it) make of it.
struct GroupState {
    float alpha = 1.0f;          ///< product of the group alphas
    bool interactable = true;    ///< every group interactable
    bool blocksRaycasts = true;  ///< every group blocks raycasts
};

/// Enabled groups combine up the parents until one with ignoreParentGroups.
class CanvasGroup : public Component {
public:
    [[nodiscard]] float alpha() const { return m_alpha; }
    /// Clamped to [0, 1].
    void SetAlpha(float alpha);
    [[nodiscard]] bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    [[nodiscard]] bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    [[nodiscard]] bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    /// The combined state of the enabled groups on node and above it.
    [[nodiscard]] static GroupState Resolve(const Node& node);
    /// This node's own enabled groups folded into a state inherited from above.
    [[nodiscard]] static GroupState Fold(const Node& node, GroupState inherited);

    template <class V>
    void VisitFields(V& v) {
        v("alpha", m_alpha);
        v("interactable", m_interactable);
        v("blocksRaycasts", m_blocksRaycasts);
        v("ignoreParentGroups", m_ignoreParentGroups);
    }
    void OnFieldsLoaded() { SetAlpha(m_alpha); }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace eng
