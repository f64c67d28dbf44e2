// The base of layout groups: they size and place their children inside their own rectangle.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

namespace eng {

/// Children laid out are the active ones with a RectTransform that do not ignore layout. A child
/// placed by a group is anchored to the group's top-left corner.
class LayoutGroup : public Component {
public:
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    [[nodiscard]] const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { SceneChanges::Assign(m_padding, padding); }
    [[nodiscard]] TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor anchor) { SceneChanges::Assign(m_childAlignment, anchor); }

    /// The group's own sizes along an axis, from its children.
    [[nodiscard]] virtual LayoutSizes CalculateSizes(RectAxis axis) const = 0;
    /// Sizes and places the children along an axis (horizontal first, then vertical).
    virtual void SetLayout(RectAxis axis) = 0;

    /// Enabled groups on active nodes.
    [[nodiscard]] static std::vector<LayoutGroup*> allGroups();
    /// Appends them to out (no allocation once out has grown).
    static void CollectEnabled(std::vector<LayoutGroup*>& out);

    template <class V> void VisitFields(V& v) {
        v("padding", m_padding);
        v("childAlignment", m_childAlignment);
    }

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    /// The children laid out, into out (cleared first).
    void RectChildren(std::vector<RectTransform*>& out) const;
    [[nodiscard]] Rect OwnRect() const;
    [[nodiscard]] float AlignmentOnAxis(RectAxis axis) const;
    /// Where content of this size starts along the axis, after padding and alignment.
    [[nodiscard]] float StartOffset(RectAxis axis, float requiredWithoutPadding) const;
    /// Anchors the child to the top-left and places it pos from that edge, sized when size >= 0.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float pos, float size, float scale = 1.0f);

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
};

} // namespace eng
