// Selectables: the interactive base of buttons, toggles and sliders, with state transitions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace eng {

class Graphic;
class Image;

enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
constexpr int EnumCount(Transition) { return 4; }

/// Tints of a colour transition, multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; ///< kept; transitions apply at once
};

/// Interactable when its own flag is set and every canvas group above allows interaction (a group
/// with interactable off disables the selectables below it). It still receives pointer events
/// when it is not interactable: subclasses check IsInteractable(). The state is re-evaluated
/// every frame in the UI phase, so a group change shows at once.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    [[nodiscard]] bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    /// Own flag, active and enabled, and allowed by the canvas groups above.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] Transition transition() const { return m_transition; }
    void SetTransition(Transition t);
    [[nodiscard]] const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    [[nodiscard]] Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    /// Sprite-swap sprites by state (asset paths; "" keeps the image's own).
    [[nodiscard]] const std::string& pressedSprite() const { return m_pressedSprite; }
    void SetStateSprites(std::string highlighted, std::string pressed, std::string selected, std::string disabled);
    [[nodiscard]] SelectionState currentSelectionState() const { return m_state; }
    [[nodiscard]] bool isPointerInside() const { return m_pointerInside; }
    [[nodiscard]] bool isPointerDown() const { return m_pointerDown; }

    /// Recomputes the state and applies the transition when it changed (or when forced).
    void RefreshState(bool force = false);
    /// Every enabled selectable re-evaluates its state (the UI phase calls this).
    static void RefreshAll();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        v("interactable", m_interactable);
        v("transition", m_transition);
        v("targetGraphic", m_targetGraphic);
        v("normalColor", m_colors.normalColor);
        v("highlightedColor", m_colors.highlightedColor);
        v("pressedColor", m_colors.pressedColor);
        v("selectedColor", m_colors.selectedColor);
        v("disabledColor", m_colors.disabledColor);
        v("colorMultiplier", m_colors.colorMultiplier);
        v("fadeDuration", m_colors.fadeDuration);
        v("highlightedSprite", m_highlightedSprite);
        v("pressedSprite", m_pressedSprite);
        v("selectedSprite", m_selectedSprite);
        v("disabledSprite", m_disabledSprite);
    }

protected:
    Selectable();
    Selectable(const Selectable& other);
    ~Selectable() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Applies the look of a state; overrides call the base first.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    [[nodiscard]] SelectionState ComputeState() const;
    void ApplySpriteSwap(SelectionState state);

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    std::string m_highlightedSprite;
    std::string m_pressedSprite;
    std::string m_selectedSprite;
    std::string m_disabledSprite;
    std::string m_normalSprite; ///< the image's sprite before a swap
    bool m_swapped = false;
    SelectionState m_state = SelectionState::Normal;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_stateApplied = false;
};

} // namespace eng
