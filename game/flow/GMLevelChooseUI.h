// The testers' debug tools: the debug panel (level jump, power-ups, coins, data wipe, A/B group), the test
// overlay of the game scene and the developer-panel switch.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/views/GPLevelChooseDlgBase.h"

namespace eng {
class Node;
class Text;
} // namespace eng

namespace flow {

/// Opened on the Panel layer (single instance), only in the full game with debug mode on.
class GMLevelChooseUI : public GPLevelChooseDlgBase {
public:
    static constexpr int ADD_ITEM_COUNT = 5;
    static constexpr int ADD_COIN_COUNT = 5000;

    /// The full game (reached through the login) with the debug switch on.
    [[nodiscard]] static bool CanOpen();
    /// Opens the panel when CanOpen; nullptr (logged) otherwise.
    static std::shared_ptr<GMLevelChooseUI> TryOpen();
    /// The level index a typed level number jumps to: n − 1 kept within the level database; none below 1.
    [[nodiscard]] static std::optional<int> JumpIndex(int levelNumber);

    void ChooseAOrB(int state);
    void RefreshABStateShow();
    /// The jump button's work for a typed text (the panel is destroyed first).
    void JumpToLevel(const std::string& text);
    /// Deletes every preference key, then resets and saves the player record.
    static void WipeSavedData();

    [[nodiscard]] eng::InputField* InputField() const { return inputField.Get(); }
    [[nodiscard]] eng::Text* UidInfo() const { return uidInfo.Get(); }
    [[nodiscard]] eng::Text* AbInfo() const { return abInfo.Get(); }
    [[nodiscard]] TButton* Button(std::string_view field) const;

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
};

/// The game scene's test overlay: the streaks, and reloads of the current level with a difficulty text.
class UITestDynamicLevel : public eng::Component {
public:
    eng::Ref<eng::Text> winLb;
    eng::Ref<eng::Text> failLb;

    UITestDynamicLevel() = default;
    UITestDynamicLevel(const UITestDynamicLevel& other)
        : eng::Component(other), winLb(other.winLb), failLb(other.failLb) {}
    UITestDynamicLevel& operator=(const UITestDynamicLevel&) = delete;

    void OnDefaultClick();
    void OnBtnWinClick(int k);
    void OnBtnFailClick(int k);
    void OnBtnChooseClick();
    void RefreshLabels();

    template <class V> void VisitFields(V& v) {
        v("winLb", winLb);
        v("failLb", failLb);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Connection m_dataChanged;
};

/// The developer panel's switch: never displayed; a registered panel is kept and hidden.
class DevPanelEnabler {
public:
    DevPanelEnabler() = delete;
    [[nodiscard]] static bool IsDevPanelDisplayed() { return false; }
    static void RegisterPanel(eng::Node* node);
    [[nodiscard]] static eng::Node* Panel() { return s_panel.Get(); }

private:
    static inline eng::Ref<eng::Node> s_panel;
};

namespace GMTools {
/// Registers the overlay's component type.
void Register();
} // namespace GMTools

} // namespace flow
