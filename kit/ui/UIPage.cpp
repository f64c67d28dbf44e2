/*
 * Turns a page's drawing on and off through its canvas, or through the node's active state when it
 * has none. With a canvas the node's own active state is left alone, yet IsDrawn still requires
 * it.
 */
#include "kit/ui/UIPage.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace kit {

void UIPage::Unload() {
    m_displayed = false;
    SetDrawn(false);
}

void UIPage::SetDrawn(bool drawn) {
    if (node() == nullptr) {
        return;
    }
    if (auto* canvas = node()->GetComponent<eng::Canvas>()) {
        canvas->SetEnabled(drawn);
    } else {
        node()->SetActive(drawn);
    }
}

bool UIPage::IsDrawn() const {
    if (node() == nullptr) {
        return false;
    }
    const auto* canvas = node()->GetComponent<eng::Canvas>();
    return canvas != nullptr ? canvas->enabled() && node()->activeInHierarchy() : node()->activeInHierarchy();
}

} // namespace kit
