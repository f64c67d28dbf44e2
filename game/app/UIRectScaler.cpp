// The cover fit of a background against the root UI canvas.
#include "game/app/UIRectScaler.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

// Enlarges or shrinks a background to cover the root canvas, which it finds through the canvas of
// its own rectangle. It runs once from Awake, so a later change of the canvas size needs another
// call.
void UIRectScaler::UpdateBackgroundSize() {
    auto* rect = node()->GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    eng::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
    eng::RectTransform* canvasRect = root != nullptr ? root->rectTransform() : nullptr;
    // A null at an earlier step is carried down the chain, so this one test covers them.
    if (canvasRect == nullptr) {
        eng::Log::Warning("UIRectScaler on " + node()->name() + ": no UI rectangle under a canvas; nothing fitted");
        return;
    }
    const eng::Rect area = canvasRect->rect();
    const eng::Rect own = rect->rect();
    // Both heights are divisors below, so empty rectangles must stop here.
    if (area.width <= 0.0f || area.height <= 0.0f || own.width <= 0.0f || own.height <= 0.0f) {
        eng::Log::Warning("UIRectScaler on " + node()->name() + ": an empty rectangle; nothing fitted");
        return;
    }
    const float ratio = own.width / own.height;
    // A 1000 by 500 background has ratio 2; a 1200 by 800 canvas has 1.5, so the height rules and
    // the size becomes 1600 by 800.
    const eng::Vec2 size = area.width / area.height > ratio ? eng::Vec2{area.width, area.width / ratio}
                                                            : eng::Vec2{area.height * ratio, area.height};
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

void UIRectScaler::Register() {
    eng::RegisterComponent<UIRectScaler>("UIRectScaler");
}

} // namespace app
