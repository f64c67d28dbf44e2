/*
 * Holds the behaviour of the two demo panels on top of their generated-style bindings: the menu's
 * button opens the popup, which animates its bar and closes on OK.
 */
#include "framework/ui/demo/UIDemoPanels.h"

#include "engine/tween/NodeTweens.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {

void UIDemoMain::OnClicked(eng::Button* button) {
    if (button == m_btnStart.Get()) {
        if (UIModule* ui = GameModule::UI()) {
            ui->OpenPanelAsync<UIDemoPopup>().Forget();
        }
    }
}

void UIDemoPopup::OnOpen() {
    if (eng::Image* bar = m_imgProgress.Get()) {
        // Starting from zero makes each opening run the bar from 0 to 0.7 in half a second,
        // wherever the last one left it.
        bar->SetFillAmount(0.0f);
        eng::DOFillAmount(bar, PROGRESS, 0.5f).SetUpdate(true);
    }
}

void UIDemoPopup::OnClicked(eng::Button* button) {
    if (button == m_btnOk.Get()) {
        CloseSelf();
    }
}

} // namespace BrineFramework
