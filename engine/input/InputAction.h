// Named input actions: buttons and values bound to keys and the pointer by binding paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/Key.h"

namespace eng {

enum class InputActionType : int { Button = 0, Value = 1, PassThrough = 2 };
constexpr int EnumCount(InputActionType) { return 3; }

/// Binding paths: "<Keyboard>/<key name>" (see Key.h), "<Pointer>/press", "<Mouse>/leftButton",
/// "<Touchscreen>/press", "<Pointer>/position", "<Mouse>/position", "<Touchscreen>/position",
/// "<Mouse>/scroll". An action reads the frame state of Input; a disabled action reads as idle.
class InputAction {
public:
    InputAction() = default;
    explicit InputAction(std::string name, InputActionType type = InputActionType::Button,
                         const std::vector<std::string>& bindings = {});

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] InputActionType type() const { return m_type; }
    /// The paths as given, in order.
    [[nodiscard]] const std::vector<std::string>& bindings() const { return m_paths; }
    /// False (logged, nothing added) for a path that names no control.
    bool AddBinding(std::string_view path);
    [[nodiscard]] static bool IsValidBinding(std::string_view path);

    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }
    [[nodiscard]] bool enabled() const { return m_enabled; }

    /// A bound button is held.
    [[nodiscard]] bool IsPressed() const;
    /// Pressed now and not at the end of the last frame.
    [[nodiscard]] bool WasPressedThisFrame() const;
    /// Not pressed now and pressed at the end of the last frame.
    [[nodiscard]] bool WasReleasedThisFrame() const;
    /// The pointer position for a position binding, the wheel for scroll, (1, 0) for a held button.
    [[nodiscard]] Vec2 ReadVec2() const;
    /// 1 when pressed, else 0.
    [[nodiscard]] float ReadFloat() const { return IsPressed() ? 1.0f : 0.0f; }

private:
    enum class Control : int { Key, PointerPress, PointerPosition, Scroll };
    struct Binding {
        Control control;
        Key key = Key::Unknown;
    };
    [[nodiscard]] static bool Parse(std::string_view path, Binding& out);
    /// Held now (now true) or at the end of the last frame (now false).
    [[nodiscard]] bool Held(bool now) const;

    std::string m_name;
    InputActionType m_type = InputActionType::Button;
    std::vector<std::string> m_paths;
    std::vector<Binding> m_bindings;
    bool m_enabled = true;
};

} // namespace eng
