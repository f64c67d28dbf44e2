// A set of named input actions, built in code or read from JSON.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/input/InputAction.h"

namespace eng {

/// JSON: {"actions": [{"name": "Click", "type": 0, "bindings": ["<Pointer>/press"]}, ...]};
/// "type" is optional (0 button, 1 value, 2 pass-through).
class InputActionAsset {
public:
    /// "Point" (value, <Pointer>/position), "Click" (button, <Pointer>/press) and "Back" (button,
    /// <Keyboard>/escape).
    [[nodiscard]] static InputActionAsset Default();
    /// Fails naming the action and the problem: a missing name, a duplicate, an unknown binding.
    [[nodiscard]] static Result<InputActionAsset> FromJson(const nlohmann::ordered_json& json);

    /// Adds an action; refused (nullptr, logged) when the name is taken or empty.
    InputAction* AddAction(InputAction action);
    /// The action of this name, or nullptr.
    [[nodiscard]] InputAction* FindAction(std::string_view name) const;
    [[nodiscard]] std::size_t size() const { return m_actions.size(); }
    void Enable();
    void Disable();

private:
    // Actions stay at one address, so pointers handed out stay valid.
    std::vector<std::unique_ptr<InputAction>> m_actions;
};

} // namespace eng
