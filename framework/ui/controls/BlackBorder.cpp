/*
 * Builds the two side bars on creation, reusing children found by name so that a second pass never
 * duplicates them, and resets their layer, size, position and image settings either way.
 */
#include "framework/ui/controls/BlackBorder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace BrineFramework {

void BlackBorder::Awake() {
    // Half of each width puts a bar's inner edge on the design border: with a design width of 1920
    // the centre is at 1472, and 1472 - 512 = 960.
    const float offset = 0.5f * (BAR_WIDTH + DESIGN_WIDTH);
    MakeBar("lBlackImage", -offset);
    MakeBar("rBlackImage", offset);
}

void BlackBorder::MakeBar(const char* name, float x) {
    eng::Node* bar = node()->Find(name);
    if (bar == nullptr) {
        bar = eng::Node::Create(name, node());
    }
    bar->SetLayer(UI_LAYER);
    auto* rect = bar->GetComponent<eng::RectTransform>();
    if (rect == nullptr) {
        rect = bar->AddComponent<eng::RectTransform>();
    }
    rect->SetSizeDelta({BAR_WIDTH, BAR_HEIGHT});
    rect->SetAnchoredPosition({x, 0.0f});
    auto* image = bar->GetComponent<eng::Image>();
    if (image == nullptr) {
        image = bar->AddComponent<eng::Image>();
    }
    image->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    image->SetRaycastTarget(false);
}

} // namespace BrineFramework
