// The sorting group component: renderers below it sort together, as one item at the group's order.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

/// Scene JSON (type "SortingGroup"): {"sortingLayer":0,"sortingOrder":0}. Among other renderers the
/// group's renderers take its place; among themselves they sort by their own layer and order.
class SortingGroup final : public Component {
public:
    static constexpr const char* TYPE_NAME = "SortingGroup";

    [[nodiscard]] int sortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    static bool Register();

    template <class V> void VisitFields(V& v) {
        v("sortingLayer", m_sortingLayer);
        v("sortingOrder", m_sortingOrder);
    }

private:
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
};

} // namespace eng
