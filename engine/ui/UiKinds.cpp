#include "engine/ui/UiKinds.h"

#include <array>
#include <cstddef>
#include <cstdint>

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
    // Called for every component of every UI node each frame, and the game has a few hundred component
    // types: an open-addressed table by type address, never rehashed. Types live for the whole run.
    constexpr std::size_t SLOTS = 2048;
    struct Slot {
        const ComponentType* type = nullptr;
        unsigned kinds = 0;
    };
    static std::array<Slot, SLOTS> table{};
    static std::size_t used = 0;
    const auto address = reinterpret_cast<std::uintptr_t>(type);
    std::size_t i = static_cast<std::size_t>((address >> 4) * 0x9E3779B97F4A7C15ull) & (SLOTS - 1);
    for (; table[i].type != nullptr; i = (i + 1) & (SLOTS - 1)) {
        if (table[i].type == type) {
            return table[i].kinds;
        }
    }
    const unsigned kinds = Compute(c);
    if (used < SLOTS * 3 / 4) {
        table[i] = {type, kinds};
        ++used;
    }
    return kinds;
}

} // namespace eng
