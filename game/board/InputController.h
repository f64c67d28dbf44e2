// The game scene's input actions: the pointer position and press, the function keys and the back key.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Vector.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace board {

/// When it wakes, the component publishes its actions asset and the actions the game reads; the
/// pointer position is read into MousePosition at the start of every frame (after the engine's input
/// update, before any Update), so every reader of the frame sees the same position.
class InputController : public eng::Component {
public:
    InputController() = default;
    /// A copy shares the authored actions and makes its own keyboard actions when it wakes.
    InputController(const InputController& other) : eng::Component(other), inputActions(other.inputActions) {}
    ~InputController() override;

    /// Authored: holds "Point" (the pointer position) and "Click" (the press button). Without one the
    /// engine's default asset is used.
    std::shared_ptr<eng::InputActionAsset> inputActions;

    /// The asset published by the last controller that woke; nullptr before.
    [[nodiscard]] static eng::InputActionAsset* InputActionsAsset() { return s_asset.get(); }
    /// Pointer position in screen pixels (bottom-left origin), refreshed every frame.
    [[nodiscard]] static eng::Vec2 MousePosition() { return s_mousePosition; }
    /// The "Click" action of the published asset; nullptr when there is none.
    [[nodiscard]] static eng::InputAction* ClickAction() { return s_clickAction; }
    [[nodiscard]] static eng::InputAction* F1Action() { return KeyAction(KeyIndex::F1); }
    [[nodiscard]] static eng::InputAction* F2Action() { return KeyAction(KeyIndex::F2); }
    [[nodiscard]] static eng::InputAction* F3Action() { return KeyAction(KeyIndex::F3); }
    [[nodiscard]] static eng::InputAction* F4Action() { return KeyAction(KeyIndex::F4); }
    [[nodiscard]] static eng::InputAction* F6Action() { return KeyAction(KeyIndex::F6); }
    /// The back key; nullptr while no controller is alive.
    [[nodiscard]] static eng::InputAction* EscapeAction() { return KeyAction(KeyIndex::Escape); }

    /// Registers "InputController"; its field "inputActions" is an actions object
    /// ({"actions": [...]}) or the asset path of one.
    static void Register();
    /// Forgets the published asset, actions and position (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class KeyIndex : int { F1 = 0, F2 = 1, F3 = 2, F4 = 3, F6 = 4, Escape = 5 };
    static constexpr std::size_t KEY_ACTION_COUNT = 6;

    [[nodiscard]] static eng::InputAction* KeyAction(KeyIndex index);
    void PublishAsset();
    void MakeKeyActions();
    void RemoveRefreshHook();
    static void RefreshMousePosition();

    std::array<std::unique_ptr<eng::InputAction>, KEY_ACTION_COUNT> m_keyActions;
    eng::PhaseHookHandle m_refreshHook;

    static inline std::shared_ptr<eng::InputActionAsset> s_asset;
    static inline eng::InputAction* s_pointAction = nullptr; ///< inside s_asset
    static inline eng::InputAction* s_clickAction = nullptr; ///< inside s_asset
    static inline eng::Vec2 s_mousePosition;
    static inline eng::Ref<InputController> s_keyOwner; ///< whose keyboard actions are published
};

} // namespace board
