// Tap picking: the pointer's press and release on the tile under it, the global input switch, the back key.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/IClickableObject.h"

namespace eng {
class Node;
}

namespace board {

/// Added once by the level controller; all its state is static. Every frame it first routes the back
/// key (the top panel of the framework's UI module, then the page manager's pages, else OnEscPressed),
/// whatever the switches say; then, while picking is open, it turns the "Click" action into a press
/// and a release on the object under the pointer (the first collider along the camera ray).
class RaycastController : public eng::Component {
public:
    /// The global input switch: picking happens only while it is on.
    static inline bool isActive = true;
    /// Raised by Enable.
    static inline eng::Event<> OnInputActivated;
    /// Raised for a back key that no panel or page took.
    static inline eng::Event<> OnEscPressed;

    /// Input on; multi-touch off.
    void Init();
    static void Disable() { isActive = false; }
    /// Input on, then OnInputActivated.
    static void Enable();

    void EnableMultiTouch();
    [[nodiscard]] bool IsMultiTouchEnabled() const { return s_multiTouchEnabled; }
    void DisableMultiTouch();
    void TestEsc() {}
    void ResetControl() {}

    /// Ends the current press: its press feedback is undone (pose included) when its node still
    /// exists, and it is forgotten.
    static void ResetLongPress();
    /// The object pressed and not yet released; nullptr when none (or once it was destroyed).
    [[nodiscard]] static IClickableObject* CurClickObject() { return m_curClickObject.GetAlive(); }
    /// Real time since start-up of the last accepted press.
    [[nodiscard]] static float StartTime() { return m_startTime; }

    /// The no-network dialog reports through this whether it exists; picking waits while it does.
    static void SetNoNetHintDlgProbe(std::function<bool()> probe) { s_noNetHintDlgProbe = std::move(probe); }
    [[nodiscard]] static bool NoNetHintDlgExists() { return s_noNetHintDlgProbe && s_noNetHintDlgProbe(); }
    /// Picking is open: both switches on, no pop-up of the page manager, no no-network dialog.
    [[nodiscard]] static bool IsPickingOpen();

    /// The clickable object among the node's components; nullptr when it has none.
    [[nodiscard]] static IClickableObject* FindClickable(const eng::Node* node);

    /// Registers the component type "RaycastController".
    static void Register();
    /// Input on, press forgotten, listeners and probe cleared, multi-touch off (tests).
    static void ResetStatics();

protected:
    void Update() override;

private:
    static void RouteBackKey();
    static void OnPress();
    static void OnRelease();
    /// The clickable object of the first collider under the pointer, from the main camera.
    [[nodiscard]] static IClickableObject* PickUnderPointer();

    static inline eng::Ref<IClickableObject> m_curClickObject;
    static inline float m_startTime = 0.0f; ///< seconds, real time since start-up
    static inline bool s_multiTouchEnabled = false;
    static inline std::function<bool()> s_noNetHintDlgProbe;
};

} // namespace board
