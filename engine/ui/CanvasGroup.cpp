/*
 * Combines alpha, interactivity and raycast blocking down a chain of nodes. Resolve collects the
 * chain from a node upwards and passes it to Fold from the top down; a caller that already holds
 * the parent's state can call Fold for one node alone.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/UiKinds.h"

namespace eng {

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

GroupState CanvasGroup::Fold(const Node& node, GroupState inherited) {
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.GetComponentAt(i);
        if ((UiKindsOf(*c) & UI_GROUP) == 0 || !c->enabled()) {
            continue;
        }
        const auto* group = static_cast<const CanvasGroup*>(c);
        // The reset comes before the group's own values are applied, so those still count: with
        // 0.5 inherited and an alpha of 0.8, the result is 0.8 instead of 0.4.
        if (group->m_ignoreParentGroups) {
            inherited = GroupState{};
        }
        inherited.alpha *= group->m_alpha;
        inherited.interactable = inherited.interactable && group->m_interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->m_blocksRaycasts;
    }
    return inherited;
}

GroupState CanvasGroup::Resolve(const Node& node) {
    // Walk up to the nearest group that ignores its parents, then fold back down.
    const Node* chain[256];
    int count = 0;
    for (const Node* n = &node; n != nullptr && count < 256; n = n->parent()) {
        chain[count++] = n;
        bool stops = false;
        for (int i = 0; i < n->componentCount(); ++i) {
            const Component* c = n->GetComponentAt(i);
            const bool group = (UiKindsOf(*c) & UI_GROUP) != 0;
            stops = stops || (group && c->enabled() && static_cast<const CanvasGroup*>(c)->m_ignoreParentGroups);
        }
        // The stopping node is already in the chain, so its own groups are still folded.
        if (stops) {
            break;
        }
    }
    GroupState state;
    for (int i = count - 1; i >= 0; --i) {
        state = Fold(*chain[i], state);
    }
    return state;
}

} // namespace eng
