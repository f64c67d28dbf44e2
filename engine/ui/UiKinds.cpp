#include "engine/ui/UiKinds.h"

#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

unsigned Compute(const Component& c) {
    unsigned kinds = 0;
    kinds |= dynamic_cast<const RectTransform*>(&c) != nullptr ? UI_RECT : 0u;
    kinds |= dynamic_cast<const Canvas*>(&c) != nullptr ? UI_CANVAS : 0u;
    kinds |= dynamic_cast<const CanvasGroup*>(&c) != nullptr ? UI_GROUP : 0u;
    kinds |= dynamic_cast<const Graphic*>(&c) != nullptr ? UI_GRAPHIC : 0u;
    kinds |= dynamic_cast<const Mask*>(&c) != nullptr ? UI_MASK : 0u;
    kinds |= dynamic_cast<const RectMask2D*>(&c) != nullptr ? UI_RECT_MASK : 0u;
    kinds |= dynamic_cast<const GraphicRaycaster*>(&c) != nullptr ? UI_RAYCASTER : 0u;
    return kinds;
}

} // namespace

unsigned UiKindsOf(const Component& c) {
    const ComponentType* type = c.type();
    if (type == nullptr) {
        return Compute(c);
    }
    // Few component types exist: a short list beats hashing. Types live for the whole run.
    static std::vector<std::pair<const ComponentType*, unsigned>> cache;
    for (const auto& [t, kinds] : cache) {
        if (t == type) {
            return kinds;
        }
    }
    const unsigned kinds = Compute(c);
    cache.emplace_back(type, kinds);
    return kinds;
}

} // namespace eng
