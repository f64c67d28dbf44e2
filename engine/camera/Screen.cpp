/*
 * Keeps one screen size and safe area for the whole program in class statics. Until SetSafeArea is
 * called, the safe area is worked out from the current size and so follows later calls to SetSize.
 */
#include "engine/camera/Screen.h"

#include <algorithm>
#include "engine/core/StaticResets.h"

namespace eng {

void Screen::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != s_width || height != s_height) {
        s_width = width;
        s_height = height;
        ++s_version;
    }
}

Rect Screen::safeArea() {
    return s_hasSafeArea ? s_safeArea : Rect(0.0f, 0.0f, static_cast<float>(s_width), static_cast<float>(s_height));
}

void Screen::SetSafeArea(const Rect& area) {
    s_safeArea = area;
    s_hasSafeArea = true;
}

void Screen::Reset() {
    s_width = DEFAULT_WIDTH;
    s_height = DEFAULT_HEIGHT;
    s_hasSafeArea = false;
    s_safeArea = {};
    // Counted on rather than zeroed, so a reader holding an older version still sees a change.
    ++s_version;
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::Screen", &eng::Screen::Reset, eng::StaticResets::Layer::Engine);
} // namespace
