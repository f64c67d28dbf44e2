// Rows and columns: children side by side along one axis, with spacing, alignment and expansion.
#pragma once

#include "engine/scene/SceneChanges.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

/// With childControl on an axis the group sets the children's sizes from their min, preferred and
/// flexible sizes; without it the children keep their own size. childForceExpand counts every
/// child as flexible (at least 1), so the spare room is shared out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    [[nodiscard]] float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { SceneChanges::Assign(m_spacing, spacing); }
    [[nodiscard]] bool childForceExpandWidth() const { return m_forceExpandWidth; }
    void SetChildForceExpandWidth(bool on) { SceneChanges::Assign(m_forceExpandWidth, on); }
    [[nodiscard]] bool childForceExpandHeight() const { return m_forceExpandHeight; }
    void SetChildForceExpandHeight(bool on) { SceneChanges::Assign(m_forceExpandHeight, on); }
    [[nodiscard]] bool childControlWidth() const { return m_controlWidth; }
    void SetChildControlWidth(bool on) { SceneChanges::Assign(m_controlWidth, on); }
    [[nodiscard]] bool childControlHeight() const { return m_controlHeight; }
    void SetChildControlHeight(bool on) { SceneChanges::Assign(m_controlHeight, on); }
    [[nodiscard]] bool childScaleWidth() const { return m_scaleWidth; }
    void SetChildScaleWidth(bool on) { SceneChanges::Assign(m_scaleWidth, on); }
    [[nodiscard]] bool childScaleHeight() const { return m_scaleHeight; }
    void SetChildScaleHeight(bool on) { SceneChanges::Assign(m_scaleHeight, on); }
    [[nodiscard]] bool reverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool on) { SceneChanges::Assign(m_reverse, on); }

    [[nodiscard]] LayoutSizes CalculateSizes(RectAxis axis) const override;
    void SetLayout(RectAxis axis) override;

    template <class V> void VisitFields(V& v) {
        LayoutGroup::VisitFields(v);
        v("spacing", m_spacing);
        v("childForceExpandWidth", m_forceExpandWidth);
        v("childForceExpandHeight", m_forceExpandHeight);
        v("childControlWidth", m_controlWidth);
        v("childControlHeight", m_controlHeight);
        v("childScaleWidth", m_scaleWidth);
        v("childScaleHeight", m_scaleHeight);
        v("reverseArrangement", m_reverse);
    }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other);
    /// True for a column.
    [[nodiscard]] virtual bool isVertical() const = 0;

private:
    [[nodiscard]] LayoutSizes ChildSizes(const RectTransform& child, RectAxis axis) const;
    [[nodiscard]] float ChildScale(const RectTransform& child, RectAxis axis) const;
    void SetAcross(RectAxis axis, const std::vector<RectTransform*>& children);
    void SetAlong(RectAxis axis, const std::vector<RectTransform*>& children);

    float m_spacing = 0.0f;
    bool m_forceExpandWidth = true;
    bool m_forceExpandHeight = true;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_scaleWidth = false;
    bool m_scaleHeight = false;
    bool m_reverse = false;
    // Buffers kept between frames: one for measuring, one for placing (placing measures too).
    mutable std::vector<RectTransform*> m_measured;
    std::vector<RectTransform*> m_placed;
};

} // namespace eng
