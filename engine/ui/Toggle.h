// Toggles: on/off selectables, optionally one of a group where at most one is on.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;

/// A click flips isOn while interactable. The graphic (a check mark) shows while on: its tint's
/// alpha is 1 on and 0 off. In a group, turning one on turns the others off; the last one on
/// stays on unless the group allows switching off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    /// Copies the settings; listeners stay with the original.
    Toggle(const Toggle& other);
    ~Toggle() override;

    /// Raised with the new state when it changes through a click or SetIsOn.
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    [[nodiscard]] ToggleGroup* group() const;
    /// Leaves the old group and joins the new one (nullptr: none).
    void SetGroup(ToggleGroup* group);
    [[nodiscard]] Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("isOn", m_isOn);
        v("group", m_group);
        v("graphic", m_graphic);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool m_isOn = true;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
};

} // namespace eng
