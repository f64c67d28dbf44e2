/*
 * Turns a left click, or a direct Press, into onClick while the button is active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace eng {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) {
        Press();
    }
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace eng
