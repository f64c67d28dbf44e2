// Layout elements: override the sizes layout groups and fitters read from a node.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneChanges.h"

namespace eng {

/// Sizes below 0 are unset and leave the node's other sources (text, image, group) in charge.
/// Among a node's sources the one with the highest priority and a value set wins; on a tie the
/// larger value. ignoreLayout takes the node out of its parent's layout group.
class LayoutElement : public Component {
public:
    static constexpr float UNSET = -1.0f;

    [[nodiscard]] bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) { SceneChanges::Assign(m_ignoreLayout, on); }
    [[nodiscard]] float minWidth() const { return m_minWidth; }
    void SetMinWidth(float v) { SceneChanges::Assign(m_minWidth, v); }
    [[nodiscard]] float minHeight() const { return m_minHeight; }
    void SetMinHeight(float v) { SceneChanges::Assign(m_minHeight, v); }
    [[nodiscard]] float preferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float v) { SceneChanges::Assign(m_preferredWidth, v); }
    [[nodiscard]] float preferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float v) { SceneChanges::Assign(m_preferredHeight, v); }
    [[nodiscard]] float flexibleWidth() const { return m_flexibleWidth; }
    void SetFlexibleWidth(float v) { SceneChanges::Assign(m_flexibleWidth, v); }
    [[nodiscard]] float flexibleHeight() const { return m_flexibleHeight; }
    void SetFlexibleHeight(float v) { SceneChanges::Assign(m_flexibleHeight, v); }
    [[nodiscard]] int layoutPriority() const { return m_layoutPriority; }
    void SetLayoutPriority(int p) { SceneChanges::Assign(m_layoutPriority, p); }

    template <class V> void VisitFields(V& v) {
        v("ignoreLayout", m_ignoreLayout);
        v("minWidth", m_minWidth);
        v("minHeight", m_minHeight);
        v("preferredWidth", m_preferredWidth);
        v("preferredHeight", m_preferredHeight);
        v("flexibleWidth", m_flexibleWidth);
        v("flexibleHeight", m_flexibleHeight);
        v("layoutPriority", m_layoutPriority);
    }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = UNSET;
    float m_minHeight = UNSET;
    float m_preferredWidth = UNSET;
    float m_preferredHeight = UNSET;
    float m_flexibleWidth = UNSET;
    float m_flexibleHeight = UNSET;
    int m_layoutPriority = 1;
};

} // namespace eng
