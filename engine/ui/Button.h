// Buttons: a selectable that raises onClick when clicked while interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    /// Copies the settings; listeners stay with the original.
    Button(const Button& other) : Selectable(other) {}

    /// Raised on a click while the button is active and interactable.
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    /// Raises onClick as a click would (when active and interactable).
    void Press();

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
    }
};

} // namespace eng
