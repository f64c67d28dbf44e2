// The power-up purchase panel: the power-up's preview, description, price and amount, a buy button and two close
// buttons. Nothing in the game opens it.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/flow/PUSettings.h"
#include "game/views/PUUIPurchasePanelBase.h"
#include "kit/ui/IPopupWindow.h"

namespace flow {

class PUUIPurchasePanel;

/// The panel's bound elements; its buttons call the panel.
class PUUIPurchasePanelView final : public PUUIPurchasePanelBase {
public:
    explicit PUUIPurchasePanelView(PUUIPurchasePanel& panel) : m_panel(panel) {}

    using PUUIPurchasePanelBase::Amount;
    using PUUIPurchasePanelBase::Backdrop;
    using PUUIPurchasePanelBase::BuyBtn;
    using PUUIPurchasePanelBase::CloseBtn;
    using PUUIPurchasePanelBase::Description;
    using PUUIPurchasePanelBase::Icon;
    using PUUIPurchasePanelBase::Price;
    using PUUIPurchasePanelBase::SafeArea;

protected:
    void OnClicked(eng::Button* button) override;

private:
    PUUIPurchasePanel& m_panel;
};

/// On the root of its view asset, which starts hidden.
class PUUIPurchasePanel : public eng::Component, public kit::IPopupWindow {
public:
    static constexpr const char* TYPE_NAME = "PUUIPurchasePanel";
    static constexpr const char* ASSET = "Assets/GameRes/Prefabs/Game/PUUIPurchasePanel.json";
    static constexpr const char* AMOUNT_FORMAT = "x{0}";

    PUUIPurchasePanel() = default;
    /// A copy binds its own view when it wakes.
    PUUIPurchasePanel(const PUUIPurchasePanel& other) : eng::Component(other) {}
    PUUIPurchasePanel& operator=(const PUUIPurchasePanel&) = delete;
    ~PUUIPurchasePanel() override;

    /// Binds the view and registers the safe area with the notch handling, once (the panel starts hidden, so it
    /// may be set up before it wakes).
    void SetUp();
    /// Fills the panel from the settings (preview, description, price, amount) and shows it as an open pop-up.
    void Show(std::shared_ptr<PUSettings> settings);
    /// The buy button: the button sound, and the panel closes when the purchase went through.
    void Buy();
    /// Either close button: hidden and reported closed.
    void Hide();
    [[nodiscard]] bool IsOpened() const override;

    [[nodiscard]] const std::shared_ptr<PUSettings>& Settings() const { return m_settings; }
    [[nodiscard]] PUUIPurchasePanelView* View() { SetUp(); return m_view.get(); }

    static void Register();

protected:
    void Awake() override { SetUp(); }
    void OnDestroy() override;

private:
    std::shared_ptr<PUUIPurchasePanelView> m_view;
    std::shared_ptr<PUSettings> m_settings;
    bool m_reportedOpen = false;
    bool m_setUp = false;
};

} // namespace flow
