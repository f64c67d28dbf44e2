/*
 * Turns pointer events and interactability into one visual state and shows it as a tint or a
 * sprite on the target graphic. The pointer handlers set two flags and call RefreshState, which
 * computes the state and calls DoStateTransition when it changed or when forced. Enabled instances
 * are kept in one shared list, which RefreshAll walks to notice changes made elsewhere, such as in
 * a canvas group. Disabling takes an instance off the list and resets its look directly, since
 * RefreshState does nothing on an inactive component.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace eng {
namespace {

std::vector<Ref<Selectable>>& Enabled() {
    static std::vector<Ref<Selectable>> list;
    return list;
}

// Also drops entries whose object is gone, and does nothing if s is not listed, so calling it
// repeatedly is harmless.
void Forget(const Selectable* s) {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [s](const Ref<Selectable>& r) { return r.Get() == nullptr || r.Get() == s; }),
               list.end());
}

} // namespace

Selectable::Selectable() = default;
Selectable::Selectable(const Selectable& other) = default;
Selectable::~Selectable() {
    // Covers destruction without a preceding OnDisable.
    Forget(this);
}

Graphic* Selectable::targetGraphic() const {
    return m_targetGraphic.Get();
}

void Selectable::Awake() {
    // A graphic that was already assigned is kept; the node's own is just the default.
    if (!m_targetGraphic) {
        m_targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    // Removing first keeps the list free of duplicates.
    Forget(this);
    Enabled().emplace_back(this);
    // Forced, so the look is applied even when the state equals the stored one.
    RefreshState(true);
}

void Selectable::OnDisable() {
    Forget(this);
    // Without clearing these, the component could come back highlighted or pressed with no pointer
    // on it.
    m_pointerDown = false;
    m_pointerInside = false;
    if (Graphic* g = targetGraphic()) {
        g->SetTint(Color::White());
    }
    ApplySpriteSwap(SelectionState::Normal);
    m_state = SelectionState::Normal;
    // Makes the next refresh apply its state even if that is Normal again.
    m_stateApplied = false;
}

void Selectable::RefreshAll() {
    // A snapshot: a transition may enable or disable other selectables. The buffer is kept so a
    // frame allocates nothing; a nested call (from a transition) takes its own.
    static std::vector<Ref<Selectable>> buffer;
    static bool busy = false;
    std::vector<Ref<Selectable>> nested;
    std::vector<Ref<Selectable>>& snapshot = busy ? nested : buffer;
    const bool outer = !busy;
    busy = true;
    snapshot.assign(Enabled().begin(), Enabled().end());
    for (const auto& ref : snapshot) {
        // Checked for each entry, because an earlier transition in this loop may have destroyed or
        // disabled it.
        if (Selectable* s = ref.Get(); s != nullptr && s->isActiveAndEnabled()) {
            s->RefreshState();
        }
    }
    // Just the outermost call clears the flag. If a nested call did, another one could refill the
    // buffer while the outer loop still walks it.
    if (outer) {
        busy = false;
    }
}

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    RefreshState();
}

void Selectable::SetTransition(Transition t) {
    m_transition = t;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    // The state stays the same but its colour may not, so the change has to be forced through.
    RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    RefreshState(true);
}

void Selectable::SetStateSprites(std::string highlighted, std::string pressed, std::string selected,
                                 std::string disabled) {
    m_highlightedSprite = std::move(highlighted);
    m_pressedSprite = std::move(pressed);
    m_selectedSprite = std::move(selected);
    m_disabledSprite = std::move(disabled);
    RefreshState(true);
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::Resolve(*node()).interactable;
}

// Disabled wins over the pointer flags. Pressed needs both: dragging out while holding gives
// Normal, and coming back gives Pressed again. Selected is not produced here.
SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_pointerDown && m_pointerInside) {
        return SelectionState::Pressed;
    }
    return m_pointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::RefreshState(bool force) {
    if (!isActiveAndEnabled()) {
        return;
    }
    const SelectionState state = ComputeState();
    if (!force && m_stateApplied && state == m_state) {
        return;
    }
    // Stored before the transition runs, so an unforced refresh from inside it sees the new state
    // and returns instead of recursing.
    m_state = state;
    m_stateApplied = true;
    DoStateTransition(state, true);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* g = targetGraphic();
    if (m_transition == Transition::ColorTint && g != nullptr) {
        Color c = m_colors.normalColor;
        switch (state) {
        case SelectionState::Normal:
            c = m_colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = m_colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
        }
        g->CrossFadeColor(c * m_colors.colorMultiplier, m_colors.fadeDuration, true, true);
    }
    if (m_transition == Transition::SpriteSwap) {
        ApplySpriteSwap(state);
    }
}

// Works when the target graphic is an Image and does nothing otherwise. A state with an empty
// path, like Normal, shows the image's original sprite.
void Selectable::ApplySpriteSwap(SelectionState state) {
    auto* image = dynamic_cast<Image*>(targetGraphic());
    if (image == nullptr) {
        return;
    }
    const std::string* sprite = nullptr;
    switch (state) {
    case SelectionState::Highlighted:
        sprite = &m_highlightedSprite;
        break;
    case SelectionState::Pressed:
        sprite = &m_pressedSprite;
        break;
    case SelectionState::Selected:
        sprite = &m_selectedSprite;
        break;
    case SelectionState::Disabled:
        sprite = &m_disabledSprite;
        break;
    case SelectionState::Normal:
        break;
    }
    if (sprite != nullptr && !sprite->empty()) {
        // The original is saved on the first swap alone. Going from Highlighted to Pressed would
        // otherwise save the highlighted sprite as the one to restore.
        if (!m_swapped) {
            m_normalSprite = image->sprite();
            m_swapped = true;
        }
        image->SetSprite(*sprite);
    } else if (m_swapped) {
        image->SetSprite(m_normalSprite);
        // Lets the next swap save the image's sprite afresh, in case it was changed in between.
        m_swapped = false;
    }
}

void Selectable::OnPointerDown(PointerEventData& data) {
    // Other buttons do not affect the state.
    if (data.button != PointerButton::Left) {
        return;
    }
    m_pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) {
        return;
    }
    m_pointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The pressed flag is kept, so returning with the button still held shows Pressed again.
    m_pointerInside = false;
    RefreshState();
}

} // namespace eng
