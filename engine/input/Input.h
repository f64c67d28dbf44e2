// Pointer and keyboard state for the frame, from SDL events or injected by tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace eng {

class Engine;
class InputAction;

/// Events queue up between frames and are applied in the Input phase (Update). A control changes
/// at most once per frame: a press and release that arrive in one frame are seen in two frames, so
/// a quick tap is never lost. One pointer (the mouse, or the first finger). Positions are screen
/// pixels from the bottom-left corner.
class Input {
public:
    [[nodiscard]] static Vec2 pointerPosition() { return s_pointer; }
    /// Held down.
    [[nodiscard]] static bool GetPointer() { return s_pointerHeld; }
    /// Went down this frame.
    [[nodiscard]] static bool GetPointerDown() { return s_pointerDown; }
    /// Went up this frame.
    [[nodiscard]] static bool GetPointerUp() { return s_pointerUp; }
    /// Wheel steps this frame (y > 0 away from the user).
    [[nodiscard]] static Vec2 scrollDelta() { return s_scroll; }
    [[nodiscard]] static bool GetKey(Key key);
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool GetKeyUp(Key key);
    /// Text typed this frame (UTF-8).
    [[nodiscard]] static const std::string& inputString() { return s_text; }
    /// The back key (Escape) went down this frame.
    [[nodiscard]] static bool GetBackKeyDown() { return GetKeyDown(Key::Escape); }

    static void InjectPointerMove(Vec2 position);
    static void InjectPointerDown(Vec2 position);
    static void InjectPointerUp(Vec2 position);
    /// Down then up at position: seen over two frames.
    static void InjectTap(Vec2 position);
    static void InjectScroll(Vec2 delta);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static void InjectText(std::string utf8);

    /// Queues what an SDL event means for input (mouse, wheel, keys, text); other events are ignored.
    /// Mouse y is flipped with the screen height.
    static void HandleSdlEvent(const SDL_Event& event);
    /// Starts the frame's state: clears the frame flags and applies queued events (the Input phase).
    static void Update();
    /// Forgets every state and queued event (tests).
    static void Reset();
    [[nodiscard]] static std::size_t queuedCount() { return s_queue.size(); }

private:
    enum class Kind : int { Move, Down, Up, Scroll, KeyDown, KeyUp, Text };
    struct Queued {
        Kind kind;
        Vec2 value;
        Key key = Key::Unknown;
        std::string text;
    };
    static void Push(Queued event);
    /// Applies one event; false when it must wait for the next frame.
    static bool Apply(const Queued& event, std::array<bool, KEY_COUNT>& keyChanged, bool& pointerChanged);

    static inline Vec2 s_pointer;
    static inline bool s_pointerHeld = false;
    static inline bool s_pointerDown = false;
    static inline bool s_pointerUp = false;
    static inline Vec2 s_scroll;
    static inline std::array<bool, KEY_COUNT> s_keyHeld{};
    static inline std::array<bool, KEY_COUNT> s_keyDown{};
    static inline std::array<bool, KEY_COUNT> s_keyUp{};
    static inline std::string s_text;
    static inline std::vector<Queued> s_queue;
};

} // namespace eng
