/*
 * Tracks a set of toggles and turns the others off when one goes on. Toggles register and
 * unregister themselves and report through NotifyToggleOn; the group writes their state back.
 * Loops that change toggles walk the list made by Members, so a listener that registers or
 * unregisters a toggle does not disturb the iteration.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& ref : m_toggles) {
        if (Toggle* t = ref.Get()) {
            out.push_back(t);
        }
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members()) {
        if (t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Members()) {
        if (t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = m_allowSwitchOff;
    // Toggle::Set refuses to turn off the last one while this is false, so the rule is lifted for
    // the loop and then restored.
    m_allowSwitchOff = true;
    for (Toggle* t : Members()) {
        t->Set(false, notify);
    }
    m_allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Members()) {
        if (t != &toggle && t->isOn()) {
            // Direct: the group's own rule would keep the last one on.
            t->m_isOn = false;
            t->ShowState();
            if (notify) {
                t->onValueChanged.Invoke(false);
            }
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // SetGroup and OnEnable can both register the same toggle, so a repeat is ignored.
    for (const auto& ref : m_toggles) {
        if (ref.Get() == &toggle) {
            return;
        }
    }
    m_toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
    m_toggles.erase(std::remove_if(m_toggles.begin(), m_toggles.end(),
                                   [&toggle](const Ref<Toggle>& r) { return r.Get() == nullptr || r.Get() == &toggle; }),
                    m_toggles.end());
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> members = Members();
    if (m_allowSwitchOff || members.empty()) {
        return;
    }
    Toggle* first = GetFirstActiveToggle();
    if (first == nullptr) {
        // Registration order decides: with none on, the earliest member is turned on.
        members.front()->SetIsOn(true);
        return;
    }
    // With A off and B and C on, B stays on and C is turned off.
    NotifyToggleOn(*first);
}

} // namespace eng
