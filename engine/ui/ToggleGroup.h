// Toggle groups: keep at most one of their toggles on.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class Toggle;

/// Toggles join while they are enabled. With allowSwitchOff false the group keeps one toggle on:
/// at Start the first one is turned on when none is, and extra ones are turned off.
class ToggleGroup : public Component {
public:
    [[nodiscard]] bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }

    [[nodiscard]] bool AnyTogglesOn() const;
    /// The toggles that are on, in the order they joined.
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    /// Turns every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);
    /// Turns the others off because toggle went on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(const Toggle& toggle);
    /// One toggle on when switching off is not allowed.
    void EnsureValidState();

    template <class V>
    void VisitFields(V& v) {
        v("allowSwitchOff", m_allowSwitchOff);
    }

protected:
    void Start() override { EnsureValidState(); }

private:
    [[nodiscard]] std::vector<Toggle*> Members() const;

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace eng
