// UIDemoMainBase: the binding of the view asset Prefabs/Demo/UIDemoMain (written as the generator writes one).
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

namespace BrineFramework {

// Connects the menu's view asset to typed references that the derived panel uses in its click
// handler. Binding fills the references before the button's event is attached, and unbinding goes
// the other way round.
class UIDemoMainBase : public UIPanel {
public:
    UIDemoMainBase() = default;
    [[nodiscard]] PanelLayer Layer() const override { return m_Layer; }
    void SetLayer(PanelLayer layer) override { m_Layer = layer; }
    [[nodiscard]] std::string ViewAssetPath() const override { return "Assets/GameRes/Prefabs/Demo/UIDemoMain.json"; }

protected:
    eng::Ref<eng::Text> m_txtTitle;
    eng::Ref<eng::Button> m_btnStart;

    void OnBindCompsAndEvents() override {
        m_txtTitle = BindComp<eng::Text>("m_txtTitle", 0, 0);
        m_btnStart = BindComp<eng::Button>("m_btnStart", 1, 0);
        BindEvent(m_btnStart.Get());
    }
    void OnUnbindCompsAndEvents() override {
        // Must come before the references are cleared, since m_btnStart.Get() would otherwise no
        // longer give the button whose event is to be detached.
        UnbindEvent(m_btnStart.Get());
        m_txtTitle = nullptr;
        m_btnStart = nullptr;
    }

private:
    PanelLayer m_Layer = PanelLayer::Block;
};

} // namespace BrineFramework
