/*
 * Turns SDL events and injected ones into input state that stays fixed for a frame. Both sources
 * go through the Inject functions into one queue, and nothing a game reads changes until Update
 * runs. Update clears the frame flags, then feeds the queue to Apply in order until an event would
 * change the same control a second time; that event and those behind it wait for the next call.
 * All state is static and shared, so Update has to run once per frame, before the frame's readers.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include "engine/camera/Screen.h"
#include "engine/core/StaticResets.h"

namespace eng {
namespace {

int Index(Key key) { return static_cast<int>(key); }

// The three ranges rely on Key listing its letters, digits and function keys without gaps, in
// SDL's order: SDLK_c is 2 past SDLK_a, so it maps to Index(Key::A) + 2. Keys not listed give
// Unknown, which HandleSdlEvent drops.
Key FromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(Index(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(Index(Key::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(Index(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    // Both Enter keys share one state, so releasing either one ends the hold.
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
    }
}

// SDL counts y down from the top, the engine up from the bottom: with a height of 600, y = 150
// becomes 450. The height is taken when the event arrives, not when it is applied.
Vec2 FromWindow(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

} // namespace

// Unknown and values past the arrays answer false instead of indexing them.
bool Input::GetKey(Key key) { return key != Key::Unknown && Index(key) < KEY_COUNT && s_keyHeld[Index(key)]; }
bool Input::GetKeyDown(Key key) { return key != Key::Unknown && Index(key) < KEY_COUNT && s_keyDown[Index(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Unknown && Index(key) < KEY_COUNT && s_keyUp[Index(key)]; }

void Input::Push(Queued event) { s_queue.push_back(std::move(event)); }

void Input::InjectPointerMove(Vec2 position) { Push({Kind::Move, position, Key::Unknown, {}}); }
void Input::InjectPointerDown(Vec2 position) { Push({Kind::Down, position, Key::Unknown, {}}); }
void Input::InjectPointerUp(Vec2 position) { Push({Kind::Up, position, Key::Unknown, {}}); }
// Takes two Updates: the first applies the down and stops at the up, the second applies the up.
void Input::InjectTap(Vec2 position) {
    InjectPointerDown(position);
    InjectPointerUp(position);
}
void Input::InjectScroll(Vec2 delta) { Push({Kind::Scroll, delta, Key::Unknown, {}}); }
void Input::InjectKeyDown(Key key) { Push({Kind::KeyDown, {}, key, {}}); }
void Input::InjectKeyUp(Key key) { Push({Kind::KeyUp, {}, key, {}}); }
void Input::InjectText(std::string utf8) { Push({Kind::Text, {}, Key::Unknown, std::move(utf8)}); }

void Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        InjectPointerMove(FromWindow(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            InjectPointerDown(FromWindow(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            InjectPointerUp(FromWindow(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL:
        InjectScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding a key queues a single KeyDown.
        if (event.key.repeat == 0) {
            if (Key k = FromSdl(event.key.keysym.sym); k != Key::Unknown) {
                InjectKeyDown(k);
            }
        }
        break;
    case SDL_KEYUP:
        if (Key k = FromSdl(event.key.keysym.sym); k != Key::Unknown) {
            InjectKeyUp(k);
        }
        break;
    case SDL_TEXTINPUT:
        InjectText(event.text.text);
        break;
    default:
        break;
    }
}

// Answers false only for a second change of one control in a frame, and then leaves all state
// untouched so the event can be applied again later. The two changed markers belong to the running
// Update.
bool Input::Apply(const Queued& e, std::array<bool, KEY_COUNT>& keyChanged, bool& pointerChanged) {
    switch (e.kind) {
    case Kind::Move:
        s_pointer = e.value;
        return true;
    case Kind::Down:
    case Kind::Up: {
        const bool down = e.kind == Kind::Down;
        // Tested before pointerChanged, so an event that changes nothing never holds up the queue.
        if (s_pointerHeld == down) {
            s_pointer = e.value; // no change of state: a repeated down or a stray up
            return true;
        }
        // Leaves before s_pointer is written, so the position of a waiting event does not show a
        // frame early.
        if (pointerChanged) {
            return false;
        }
        pointerChanged = true;
        s_pointer = e.value;
        s_pointerHeld = down;
        (down ? s_pointerDown : s_pointerUp) = true;
        return true;
    }
    case Kind::Scroll:
        s_scroll += e.value;
        return true;
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const int i = Index(e.key);
        const bool down = e.kind == Kind::KeyDown;
        // An unusable key or a repeated state counts as applied; answering false would block the
        // queue on it for good.
        if (i <= 0 || i >= KEY_COUNT || s_keyHeld[i] == down) {
            return true;
        }
        // The marker is per key, so presses of two different keys can land in the same frame.
        if (keyChanged[i]) {
            return false;
        }
        keyChanged[i] = true;
        s_keyHeld[i] = down;
        (down ? s_keyDown[i] : s_keyUp[i]) = true;
        return true;
    }
    case Kind::Text:
        s_text += e.text;
        return true;
    }
    return true;
}

void Input::Update() {
    // Only the per-frame values are cleared; the pointer position and the held states carry over
    // until an event changes them.
    s_pointerDown = false;
    s_pointerUp = false;
    s_scroll = {};
    s_keyDown.fill(false);
    s_keyUp.fill(false);
    s_text.clear();
    std::array<bool, KEY_COUNT> keyChanged{};
    bool pointerChanged = false;
    std::size_t applied = 0;
    // Stop at the first event that would change a control twice; it and what follows wait.
    while (applied < s_queue.size() && Apply(s_queue[applied], keyChanged, pointerChanged)) {
        ++applied;
    }
    // Removes just the applied events. With Down, Move, Up, KeyDown queued, this frame takes the
    // first two and the next frame the rest, so order is kept even across controls.
    s_queue.erase(s_queue.begin(), s_queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Held controls are dropped without raising their up flags, so no release is reported for them.
void Input::Reset() {
    s_pointer = {};
    s_pointerHeld = s_pointerDown = s_pointerUp = false;
    s_scroll = {};
    s_keyHeld.fill(false);
    s_keyDown.fill(false);
    s_keyUp.fill(false);
    s_text.clear();
    s_queue.clear();
}

} // namespace eng

namespace {
// Built during static initialisation, which hands over Reset without any setup call.
const eng::StaticResetEntry s_staticReset("eng::Input", &eng::Input::Reset, eng::StaticResets::Layer::Engine);
} // namespace
