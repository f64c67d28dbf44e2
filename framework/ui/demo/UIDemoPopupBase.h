// UIDemoPopupBase: the binding of the view asset Prefabs/Demo/UIDemoPopup (written as the generator writes one).
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

namespace BrineFramework {

// Connects the popup's view asset to typed references for its texts, progress image and OK button.
// The derived panel reads m_imgProgress on opening and compares clicks with m_btnOk, so both
// depend on the binding step having run.
class UIDemoPopupBase : public UIPanel {
public:
    UIDemoPopupBase() = default;
    [[nodiscard]] PanelLayer Layer() const override { return m_Layer; }
    void SetLayer(PanelLayer layer) override { m_Layer = layer; }
    [[nodiscard]] std::string ViewAssetPath() const override { return "Assets/GameRes/Prefabs/Demo/UIDemoPopup.json"; }

protected:
    eng::Ref<eng::Text> m_txtTitle;
    eng::Ref<eng::Text> m_txtMessage;
    eng::Ref<eng::Image> m_imgProgress;
    eng::Ref<eng::Button> m_btnOk;
    eng::Ref<eng::Image> m_btnOkImage;

    void OnBindCompsAndEvents() override {
        m_txtTitle = BindComp<eng::Text>("m_txtTitle", 0, 0);
        m_txtMessage = BindComp<eng::Text>("m_txtMessage", 1, 0);
        m_imgProgress = BindComp<eng::Image>("m_imgProgress", 2, 0);
        m_btnOk = BindComp<eng::Button>("m_btnOk", 3, 0);
        // The button and its image share the first index, 3, and are told apart by the second, 0
        // and 1. These pairs must stay in step with the view asset.
        m_btnOkImage = BindComp<eng::Image>("m_btnOkImage", 3, 1);
        BindEvent(m_btnOk.Get());
    }
    void OnUnbindCompsAndEvents() override {
        // Detaches the event while m_btnOk still refers to the button; after the resets below
        // there would be nothing left to detach it from.
        UnbindEvent(m_btnOk.Get());
        m_txtTitle = nullptr;
        m_txtMessage = nullptr;
        m_imgProgress = nullptr;
        m_btnOk = nullptr;
        m_btnOkImage = nullptr;
    }

private:
    PanelLayer m_Layer = PanelLayer::Block;
};

} // namespace BrineFramework
