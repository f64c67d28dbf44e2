// Which UI roles a component plays, looked up once per component type instead of cast per call.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

enum UiKind : unsigned {
    UI_RECT = 1u << 0,
    UI_CANVAS = 1u << 1,
    UI_GROUP = 1u << 2,
    UI_GRAPHIC = 1u << 3,
    UI_MASK = 1u << 4,
    UI_RECT_MASK = 1u << 5,
    UI_RAYCASTER = 1u << 6,
};

/// The roles of c's type (RectTransform, Canvas, CanvasGroup, Graphic, Mask, RectMask2D,
/// GraphicRaycaster), cached by type: the walks over the UI run every frame.
[[nodiscard]] unsigned UiKindsOf(const Component& c);

/// The first component of node with the role, as T (T must be the class of that role or a base).
template <typename T> [[nodiscard]] T* FindUi(const Node& node, unsigned kind) {
    for (int i = 0; i < node.componentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if ((UiKindsOf(*c) & kind) != 0) {
            return static_cast<T*>(c);
        }
    }
    return nullptr;
}

} // namespace eng
