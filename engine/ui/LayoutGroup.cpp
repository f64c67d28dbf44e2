/*
 * Keeps the list of enabled layout groups and holds the geometry that concrete groups share. A
 * group collects its children with RectChildren, finds where content starts with StartOffset, and
 * writes each result with SetChildAlongAxis. Positions are distances from the left or top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace eng {
namespace {

std::vector<Ref<LayoutGroup>>& Enabled() {
    static std::vector<Ref<LayoutGroup>> list;
    return list;
}

void Forget(const LayoutGroup* g) {
    auto& list = Enabled();
    // Also drops references whose group is gone, so the list is tidied whenever a group is
    // enabled, disabled or destroyed.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [g](const Ref<LayoutGroup>& r) { return r.Get() == nullptr || r.Get() == g; }),
               list.end());
}

} // namespace

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), m_padding(other.m_padding), m_childAlignment(other.m_childAlignment) {}

LayoutGroup::~LayoutGroup() {
    Forget(this);
}

void LayoutGroup::OnEnable() {
    // Removing first keeps each group in the list once.
    Forget(this);
    Enabled().emplace_back(this);
}

void LayoutGroup::OnDisable() {
    Forget(this);
}

std::vector<LayoutGroup*> LayoutGroup::allGroups() {
    std::vector<LayoutGroup*> out;
    CollectEnabled(out);
    return out;
}

void LayoutGroup::CollectEnabled(std::vector<LayoutGroup*>& out) {
    for (const auto& ref : Enabled()) {
        if (LayoutGroup* g = ref.Get(); g != nullptr && g->isActiveAndEnabled()) {
            out.push_back(g);
        }
    }
}

void LayoutGroup::RectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    const Node* n = node();
    for (int i = 0; n != nullptr && i < n->childCount(); ++i) {
        Node* child = n->GetChild(i);
        auto* rt = child->GetComponent<RectTransform>();
        if (rt != nullptr && child->activeInHierarchy() && !LayoutUtility::IgnoresLayout(*rt)) {
            out.push_back(rt);
        }
    }
}

Rect LayoutGroup::OwnRect() const {
    const auto* rt = GetComponent<RectTransform>();
    return rt != nullptr ? rt->rect() : Rect{};
}

float LayoutGroup::AlignmentOnAxis(RectAxis axis) const {
    // The alignments form a 3 by 3 grid, row by row: value 5 is column 2, row 1, giving 1.0
    // horizontally and 0.5 vertically.
    const int a = static_cast<int>(m_childAlignment);
    const int column = a % 3; // left, centre, right
    const int row = a / 3;    // upper, middle, lower
    return static_cast<float>(axis == RectAxis::Horizontal ? column : row) * 0.5f;
}

float LayoutGroup::StartOffset(RectAxis axis, float requiredWithoutPadding) const {
    const bool h = axis == RectAxis::Horizontal;
    const float required =
        requiredWithoutPadding + static_cast<float>(h ? m_padding.horizontal() : m_padding.vertical());
    const Rect r = OwnRect();
    // Width 200, padding 10 on each side and content 100 leave a surplus of 80; centred, the start
    // is 10 + 40 = 50. A negative surplus lets the content overflow by the same rule.
    const float surplus = (h ? r.width : r.height) - required;
    return static_cast<float>(h ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float pos, float size, float scale) {
    const bool h = axis == RectAxis::Horizontal;
    // Pins both anchors to the left or top edge on this axis only, so pos can be measured from
    // there.
    Vec2 min = child.anchorMin();
    Vec2 max = child.anchorMax();
    (h ? min.x : min.y) = h ? 0.0f : 1.0f;
    (h ? max.x : max.y) = h ? 0.0f : 1.0f;
    child.SetAnchors(min, max);
    Vec2 delta = child.sizeDelta();
    if (size >= 0.0f) {
        (h ? delta.x : delta.y) = size;
        child.SetSizeDelta(delta);
    }
    const float s = h ? delta.x : delta.y;
    const Vec2 pivot = child.pivot();
    Vec2 position = child.anchoredPosition();
    // The anchored position is that of the pivot. At pos 50, size 100, pivot 0.5 and scale 1, x is
    // 100. Vertically y points up, so pos 10 with height 40 gives -30.
    if (h) {
        position.x = pos + s * pivot.x * scale;
    } else {
        position.y = -pos - s * (1.0f - pivot.y) * scale;
    }
    child.SetAnchoredPosition(position);
}

} // namespace eng
