// The level-complete page's content view.
#include "game/flow/UICompletePage.h"

#include "framework/ui/UIWidget.h"

namespace flow {

// Puts the level-pass and reel widgets on their slots and passes clicks to onClick. A slot that is
// not bound leaves its widget null, so users of PerNode() and AdAward() must check.
void UICompletePage::BuildWidgets() {
    if (completePerNode.Get() != nullptr) {
        m_perNode = BrineFramework::CreateWidget<UICompletePerNode>(*this, completePerNode.Get());
    }
    if (completeAdAward.Get() != nullptr) {
        m_adAward = BrineFramework::CreateWidget<UICompleteAdAward>(*this, completeAdAward.Get());
    }
}

void UICompletePage::OnClicked(eng::Button* button) {
    if (onClick) {
        onClick(button);
    }
}

} // namespace flow
