/*
 * Maps keys to their binding names and back through one table indexed by the enum value.
 * KeyFromName lower-cases both sides before comparing, so lookups ignore case while KeyName
 * returns the table's spelling.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {

// Entries must stay in the order of the Key enum, since the position is the key. Too few entries
// would still compile and leave empty names at the end.
constexpr std::array<std::string_view, KEY_COUNT> NAMES = {
    "unknown", "escape", "enter", "backspace", "delete", "tab", "space",
    "leftArrow", "rightArrow", "upArrow", "downArrow", "home", "end", "pageUp", "pageDown",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < KEY_COUNT ? NAMES[i] : NAMES[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
    const std::string wanted = Lower(name);
    // "return" and "esc" are aliases the table lacks; it holds "enter" and "escape".
    if (wanted == "return") {
        return Key::Return;
    }
    if (wanted == "esc") {
        return Key::Escape;
    }
    // Starts at 1 so that "unknown" is not found as a key and gives nullopt.
    for (int i = 1; i < KEY_COUNT; ++i) {
        if (Lower(NAMES[i]) == wanted) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

} // namespace eng
