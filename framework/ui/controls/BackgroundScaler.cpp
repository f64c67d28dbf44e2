/*
 * Stretches a background image over the whole root canvas without distorting it, letting one axis
 * overflow when the shapes differ. Start looks up the image once and keeps the reference, and each
 * sizing pass works from that reference, so UpdateBackgroundSize has an effect only after Start
 * has run.
 */
#include "framework/ui/controls/BackgroundScaler.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace {

/// The UI module's root canvas, else the root canvas above the image.
eng::Canvas* RootCanvas(const eng::Image& image) {
    if (const BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        if (eng::Canvas* canvas = ui->UICanvas()) {
            return canvas;
        }
    }
    eng::Canvas* canvas = image.canvas();
    return canvas != nullptr ? canvas->rootCanvas() : nullptr;
}

} // namespace

void BackgroundScaler::Start() {
    m_image = GetComponent<eng::Image>();
    UpdateBackgroundSize();
}

void BackgroundScaler::UpdateBackgroundSize() {
    eng::Image* image = m_image.Get();
    eng::RectTransform* rect = image != nullptr ? image->rectTransform() : nullptr;
    eng::Canvas* root = image != nullptr ? RootCanvas(*image) : nullptr;
    eng::RectTransform* rootRect = root != nullptr ? root->rectTransform() : nullptr;
    if (rect == nullptr || rootRect == nullptr) {
        eng::Log::Warning("BackgroundScaler on '" + node()->Path() + "': no image under a canvas");
        return;
    }
    // The aspect comes from the rectangle's current size, and the sizes written below keep that
    // ratio, so repeated calls don't drift.
    const eng::Rect own = rect->rect();
    const eng::Rect area = rootRect->rect();
    // Both heights are divisors below, so a rectangle without a usable size is left as it is.
    if (own.width <= 0.0f || own.height <= 0.0f || area.height <= 0.0f) {
        return;
    }
    const float w = area.width;
    const float h = area.height;
    const float aspect = own.width / own.height;
    // A 1920 x 1080 image has aspect 1.78. A 2400 x 1080 canvas is wider (2.22), giving 2400 x
    // 1350; a 1440 x 1080 canvas is narrower (1.33), giving 1920 x 1080.
    const eng::Vec2 size = w / h > aspect ? eng::Vec2{w, w / aspect} : eng::Vec2{h * aspect, h};
    rect->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, size.y);
    rect->SetAnchoredPosition({0.0f, 0.0f});
}
