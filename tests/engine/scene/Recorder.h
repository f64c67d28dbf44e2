// Test components that record their hooks into a shared journal.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engtest {

using Journal = std::vector<std::string>;

/// Writes "<label>.<Hook>" for every hook; optional actions run inside chosen hooks.
class Recorder : public eng::Component {
public:
    Recorder() = default;
    // The journal is borrowed and must outlive the component, whose OnDisable and OnDestroy still
    // write to it. A default-made Recorder has none and writes nothing, but still runs its
    // actions.
    Recorder(Journal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    // On an active node Awake and OnEnable run while the component is being added, so setting
    // those two actions on the returned pointer is too late for the first call.
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;
    int updates = 0;

    void Awake() override { Write("Awake", onAwake); }
    void OnEnable() override { Write("OnEnable", onEnable); }
    void Start() override { Write("Start", onStart); }
    void FixedUpdate() override { Write("FixedUpdate", {}); }
    void Update() override {
        // Counted apart from the journal, so it works without one.
        ++updates;
        Write("Update", onUpdate);
    }
    void LateUpdate() override { Write("LateUpdate", {}); }
    void OnDisable() override { Write("OnDisable", {}); }
    void OnDestroy() override { Write("OnDestroy", onDestroy); }
    // The argument becomes part of the line: label "p" and true give "p.Pause(true)".
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause(true)" : "Pause(false)", {}); }
    void OnApplicationFocus(bool focused) override { Write(focused ? "Focus(true)" : "Focus(false)", {}); }
    void OnApplicationQuit() override { Write("Quit", {}); }

private:
    // The line goes in before the action runs, so it is kept even if the action throws, and it
    // precedes lines the action causes. Hooks without an action pass an empty function, which must
    // be skipped because calling one throws.
    void Write(const char* hook, const std::function<void(Recorder&)>& action) {
        if (m_journal != nullptr) {
            m_journal->push_back(m_label + "." + hook);
        }
        if (action) {
            action(*this);
        }
    }

    Journal* m_journal = nullptr;
    std::string m_label;
};

/// Throws from the hook it is told to.
class Thrower : public eng::Component {
public:
    explicit Thrower(std::string hook = "Update") : m_hook(std::move(hook)) {}
    int updates = 0;

    void Awake() override { Maybe("Awake"); }
    void Start() override { Maybe("Start"); }
    void Update() override {
        // Raised before the throw, so the count includes calls that failed.
        ++updates;
        Maybe("Update");
    }
    void OnDestroy() override { Maybe("OnDestroy"); }

private:
    void Maybe(const std::string& hook) const {
        // The name must match exactly, and just the four hooks overridden here can throw; any
        // other name gives a component that never does.
        if (hook == m_hook) {
            throw std::runtime_error("boom in " + hook);
        }
    }
    std::string m_hook;
};

} // namespace engtest
