/*
 * Measures and places the children of a row or column, one axis at a time. Along the group's own
 * direction the children's sizes add up with spacing between them; across it the largest child
 * decides. SetLayout gathers the children and passes them to SetAcross or SetAlong. Both start
 * from the same ChildSizes and ChildScale as CalculateSizes, and SetAlong also calls
 * CalculateSizes for the totals it shares out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {
namespace {

float Along(Vec2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

} // namespace

// The two child buffers are left empty: they are refilled before each use and would otherwise hold
// pointers to the other group's children.
HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other)
    : LayoutGroup(other), m_spacing(other.m_spacing), m_forceExpandWidth(other.m_forceExpandWidth),
      m_forceExpandHeight(other.m_forceExpandHeight), m_controlWidth(other.m_controlWidth),
      m_controlHeight(other.m_controlHeight), m_scaleWidth(other.m_scaleWidth), m_scaleHeight(other.m_scaleHeight),
      m_reverse(other.m_reverse) {}

float HorizontalOrVerticalLayoutGroup::ChildScale(const RectTransform& child, RectAxis axis) const {
    const bool use = axis == RectAxis::Horizontal ? m_scaleWidth : m_scaleHeight;
    const Vec3 s = child.transform().localScale();
    return use ? (axis == RectAxis::Horizontal ? s.x : s.y) : 1.0f;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, RectAxis axis) const {
    const bool h = axis == RectAxis::Horizontal;
    LayoutSizes s;
    // Without control the child's current size is both min and preferred, so it neither shrinks
    // nor grows. Force expand below can still give it a larger slot, inside which it is aligned.
    if (!(h ? m_controlWidth : m_controlHeight)) {
        s.min = s.preferred = Along(child.sizeDelta(), axis);
        s.flexible = 0.0f;
    } else {
        s = LayoutUtility::GetSizes(child, axis);
    }
    if (h ? m_forceExpandWidth : m_forceExpandHeight) {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(RectAxis axis) const {
    const bool h = axis == RectAxis::Horizontal;
    const float padding = static_cast<float>(h ? this->padding().horizontal() : this->padding().vertical());
    // True for a column measured horizontally or a row measured vertically.
    const bool across = isVertical() == h;
    // Starting from the padding means a group without children still asks for its padding.
    LayoutSizes total{padding, padding, 0.0f};
    RectChildren(m_measured);
    const std::vector<RectTransform*>& children = m_measured;
    for (const RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        s.min *= scale;
        s.preferred *= scale;
        s.flexible *= scale;
        if (across) {
            total.min = std::max(s.min + padding, total.min);
            total.preferred = std::max(s.preferred + padding, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + m_spacing;
            total.preferred += s.preferred + m_spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop added a spacing after every child, one too many. Three children of 50 with spacing
    // 10 and padding 20 give 20 + 180 - 10 = 190.
    if (!across && !children.empty()) {
        total.min -= m_spacing;
        total.preferred -= m_spacing;
    }
    // SetAlong divides by preferred minus min, so preferred must not fall below min.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectAxis axis) {
    RectChildren(m_placed);
    const std::vector<RectTransform*>& children = m_placed;
    if (isVertical() == (axis == RectAxis::Horizontal)) {
        SetAcross(axis, children);
    } else {
        SetAlong(axis, children);
    }
}

void HorizontalOrVerticalLayoutGroup::SetAcross(RectAxis axis, const std::vector<RectTransform*>& children) {
    const bool h = axis == RectAxis::Horizontal;
    const bool control = h ? m_controlWidth : m_controlHeight;
    const Rect r = OwnRect();
    const float size = h ? r.width : r.height;
    const float inner = size - static_cast<float>(h ? padding().horizontal() : padding().vertical());
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        // A flexible child may fill the inner size, a rigid one stops at its preferred size, and
        // neither goes below min. With size 200, inner 180, min 50 and preferred 100 the result is
        // 180 or 100. The inner max keeps the upper bound from dropping under the lower one, which
        // std::clamp requires.
        const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
        const float start = StartOffset(axis, required * scale);
        if (control) {
            SetChildAlongAxis(*child, axis, start, required, scale);
        } else {
            // Aligns the unchanged child within its slot: a child of 100 in a slot of 180,
            // centred, moves by 40. The size of -1 below leaves its size alone.
            const float offset = (required - Along(child->sizeDelta(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, start + offset, -1.0f, scale);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::SetAlong(RectAxis axis, const std::vector<RectTransform*>& children) {
    const bool h = axis == RectAxis::Horizontal;
    const bool control = h ? m_controlWidth : m_controlHeight;
    const Rect r = OwnRect();
    const float size = h ? r.width : r.height;
    const float padding = static_cast<float>(h ? this->padding().horizontal() : this->padding().vertical());
    const LayoutSizes total = CalculateSizes(axis);
    float pos = static_cast<float>(h ? this->padding().left : this->padding().top);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // No child can grow, so the whole block shifts by the alignment. Padding is taken off
            // because StartOffset adds it again.
            pos = StartOffset(axis, total.preferred - padding);
        } else if (total.flexible > 0.0f) {
            // Room per unit of flexible size: a surplus of 60 over a total of 3 gives 20 each.
            flexibleShare = surplus / total.flexible;
        }
    }
    // How far children go from min (0) towards preferred (1). Size 150 between totals of 100 and
    // 200 gives 0.5; equal totals skip the division by zero.
    float minToPreferred = 0.0f;
    if (total.min != total.preferred) {
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    const auto place = [&](RectTransform* child) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const float offset = (childSize - Along(child->sizeDelta(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, pos + offset, -1.0f, scale);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // places in the row.
        pos += childSize * scale + m_spacing;
    };
    // Only the order of the walk changes; positions still run from the left or top.
    if (m_reverse) {
        std::for_each(children.rbegin(), children.rend(), place);
    } else {
        std::for_each(children.begin(), children.end(), place);
    }
}

} // namespace eng
