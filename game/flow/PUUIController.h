// The in-level power-up bar: one button per registered power-up, redrawn on data changes and settled docks,
// with the floating message after a use and the idle highlight.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/core/EventHandler.h"
#include "game/flow/PUSettings.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

namespace flow {

class PUBehavior;
class PUController;
class PUUIBehavior;

class PUUIController : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "PUUIController";
    static constexpr const char* ITEM_TEMPLATE = "Assets/GameRes/Prefabs/Game/PUButton.json";

    PUUIController() = default;
    /// A copy makes its own buttons and listeners.
    PUUIController(const PUUIController& other) : eng::Component(other) {}
    PUUIController& operator=(const PUUIController&) = delete;

    /// The container of the buttons and the floating-message label, bound by the page that holds the bar;
    /// without them the buttons go under the bar's own node and no message is prepared.
    void SetParts(eng::RectTransform* container, eng::Text* floatingText);
    /// One button per registered power-up, in the registry's order.
    void Init(PUController* powerUpController);
    /// Shows the buttons whose required level the level index reaches, hides the others.
    void OnLevelStarted(int levelIndex);
    void RedrawPanels();
    void RefreshStates();
    void OnPowerUpUsed(PUBehavior& behaviour);
    void SpawnFloatingText(const std::string& text);
    void HidePanels();
    void ShowPanels();
    void HidePanel(PUType type);
    void ShowPanel(PUType type);
    [[nodiscard]] PUUIBehavior* GetPanel(PUType type) const;
    [[nodiscard]] const std::vector<eng::Ref<PUUIBehavior>>& UiBehaviors() const { return m_uiBehaviors; }

    /// Every button's highlight off (the scene's bar, when there is one).
    static void HideAllOperEffect();
    /// The idle highlight: the first owned of shuffle, hint, undo.
    static void CheckShowEffect();
    /// Idle highlights asked for since the start (tests, bots).
    [[nodiscard]] static int Highlights() { return s_highlights; }
    static void ResetStatics() { s_highlights = 0; }

    static void Register();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HideAllOperEffectHere();
    void CheckShowEffectHere();

    eng::Ref<PUController> m_powerUpController;
    eng::Ref<eng::RectTransform> m_container;
    eng::Ref<eng::Text> m_floatingText;
    std::vector<eng::Ref<PUUIBehavior>> m_uiBehaviors;
    float m_defaultFloatingTextWidth = 0.0f;
    eng::Vec2 m_defaultFloatingTextPosition{};
    eng::Tween m_floatingTween;
    eng::Connection m_dataChanged;
    BrineFramework::EventHandler m_submitOver;
    bool m_listening = false;

    static inline int s_highlights = 0;
};

} // namespace flow
