/*
 * Holds an on/off state, shows it through a graphic and keeps the group in step. Clicks and both
 * state setters end in Set, which checks the group's rule, stores the state, has the group turn
 * the others off, redraws and finally raises the event if asked. Registration follows OnEnable and
 * OnDisable, while the group reference stays, so a toggle rejoins when enabled again.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

// The copy refers to the same group but is not registered there until OnEnable runs.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), m_isOn(other.m_isOn), m_group(other.m_group), m_graphic(other.m_graphic) {}

Toggle::~Toggle() {
    if (ToggleGroup* g = m_group.Get()) {
        g->UnregisterToggle(*this);
    }
}

ToggleGroup* Toggle::group() const { return m_group.Get(); }
Graphic* Toggle::graphic() const { return m_graphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowState();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) {
        old->UnregisterToggle(*this);
    }
    m_group = group;
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        // A toggle that joins while on wins: the members already on are turned off.
        if (m_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get()) {
        g->RegisterToggle(*this);
    }
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.Get()) {
        g->UnregisterToggle(*this);
    }
    Selectable::OnDisable();
}

void Toggle::Start() { ShowState(); }

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) {
        return;
    }
    ToggleGroup* g = m_group.Get();
    // The group's rule applies only while both the group and this toggle are active; otherwise the
    // state changes freely.
    const bool grouped = g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (grouped && !on && !g->allowSwitchOff()) {
        // The one toggle on in a group that must keep one stays on.
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles()) {
            otherOn = otherOn || t != this;
        }
        if (!otherOn) {
            return;
        }
    }
    // Stored before the group is told, so listeners of the toggles being turned off already see
    // this one on.
    m_isOn = on;
    if (grouped && on) {
        g->NotifyToggleOn(*this, notify);
    }
    ShowState();
    if (notify) {
        onValueChanged.Invoke(m_isOn);
    }
}

void Toggle::ShowState() {
    if (Graphic* g = m_graphic.Get()) {
        g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0.0f, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

} // namespace eng
