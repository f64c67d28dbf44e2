/*
 * Turns binding paths into device controls and answers an action's queries by reading Input at the
 * moment of the call. Parse is the one place that knows the path grammar; AddBinding keeps what it
 * yields, and Held walks those bindings. Presses and releases come from comparing Held for now
 * with Held for the end of the last frame, so an action keeps no state of its own from frame to
 * frame.
 */
#include "engine/input/InputAction.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

/// The state at the end of the last frame, from the state now: a control changes once a frame.
bool WasHeld(bool held, bool down, bool up) { return held ? !down : up; }

} // namespace

InputAction::InputAction(std::string name, InputActionType type, const std::vector<std::string>& bindings)
    : m_name(std::move(name)), m_type(type) {
    for (const auto& path : bindings) {
        AddBinding(path);
    }
}

bool InputAction::Parse(std::string_view path, Binding& out) {
    const std::size_t slash = path.find('/');
    // The tests run left to right: npos and a slash below 2 must be ruled out before path[slash -
    // 1] is read and slash - 2 is used as a length. For "<Mouse>/scroll" the slash is at 7,
    // path[6] is '>', the device is the 5 characters from 1, and the control starts at 8.
    if (path.empty() || path.front() != '<' || slash == std::string_view::npos || slash < 2 || path[slash - 1] != '>') {
        return false;
    }
    const std::string_view device = path.substr(1, slash - 2);
    const std::string_view control = path.substr(slash + 1);
    if (device == "Keyboard") {
        auto key = KeyFromName(control);
        out = {Control::Key, key.value_or(Key::Unknown)};
        return key.has_value() && *key != Key::Unknown;
    }
    const bool pointer = device == "Pointer" || device == "Mouse" || device == "Touchscreen";
    if (!pointer) {
        return false;
    }
    if (control == "press" || (device == "Mouse" && control == "leftButton")) {
        out = {Control::PointerPress};
        return true;
    }
    if (control == "position") {
        out = {Control::PointerPosition};
        return true;
    }
    if (device == "Mouse" && control == "scroll") {
        out = {Control::Scroll};
        return true;
    }
    return false;
}

bool InputAction::IsValidBinding(std::string_view path) {
    Binding b{};
    return Parse(path, b);
}

bool InputAction::AddBinding(std::string_view path) {
    Binding b{};
    if (!Parse(path, b)) {
        Log::Warning("input action '" + m_name + "': unknown binding '" + std::string(path) + "'");
        return false;
    }
    // Both lists grow together and only after a successful parse, so an index means the same
    // binding in each.
    m_paths.emplace_back(path);
    m_bindings.push_back(b);
    return true;
}

bool InputAction::Held(bool now) const {
    if (!m_enabled) {
        return false;
    }
    // One held binding is enough, and position and scroll bindings count for nothing here.
    for (const Binding& b : m_bindings) {
        if (b.control == Control::Key) {
            const bool held = Input::GetKey(b.key);
            if (now ? held : WasHeld(held, Input::GetKeyDown(b.key), Input::GetKeyUp(b.key))) {
                return true;
            }
        } else if (b.control == Control::PointerPress) {
            const bool held = Input::GetPointer();
            if (now ? held : WasHeld(held, Input::GetPointerDown(), Input::GetPointerUp())) {
                return true;
            }
        }
    }
    return false;
}

bool InputAction::IsPressed() const { return Held(true); }
// The edge belongs to the action as a whole: with one bound key already held, pressing a second
// gives no new press, as Held(false) is already true. A disabled action reports neither edge, even
// if it is disabled in mid-hold.
bool InputAction::WasPressedThisFrame() const { return Held(true) && !Held(false); }
bool InputAction::WasReleasedThisFrame() const { return !Held(true) && Held(false); }

Vec2 InputAction::ReadVec2() const {
    if (!m_enabled) {
        return {};
    }
    // The first position or scroll binding in order decides the result; button bindings before it
    // are passed over and matter only when there is neither.
    for (const Binding& b : m_bindings) {
        if (b.control == Control::PointerPosition) {
            return Input::pointerPosition();
        }
        if (b.control == Control::Scroll) {
            return Input::scrollDelta();
        }
    }
    return {IsPressed() ? 1.0f : 0.0f, 0.0f};
}

} // namespace eng
