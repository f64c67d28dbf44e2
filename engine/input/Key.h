// Keyboard keys the game binds, with the names binding paths use ("<Keyboard>/escape").
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Key : int {
    Unknown = 0,
    Escape, Return, Backspace, Delete, Tab, Space,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count,
};

constexpr int KEY_COUNT = static_cast<int>(Key::Count);

/// Lower-case names: "escape", "enter", "backspace", "delete", "tab", "space", "leftArrow",
/// "rightArrow", "upArrow", "downArrow", "home", "end", "pageUp", "pageDown", "leftShift", ...,
/// "f1".."f12", "a".."z", "0".."9".
[[nodiscard]] std::string_view KeyName(Key key);
/// The key of a name (case-insensitive; "return" and "esc" are accepted too).
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);

} // namespace eng
