// UIModule: the background owner, the back key, the input lock and the loading indicator.
#include <algorithm>
#include <vector>

#include "framework/ui/UIBlocker.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {

// Gives the shared blocker to the first panel that has m_HasBg, trying Tips panels from the
// highest sorting order down and then the panel stack from its top. Tips with orders 10 and 20
// over a stack of A, B are tried as 20, 10, B, A. When none wants a background, the blocker is
// unbound.
void UIModule::SetBackgroundAndFocus() {
    std::vector<std::shared_ptr<UIPanel>> candidates;
    for (const auto& [id, panel] : allPanelLayerMap) {
        if (panel->Layer() == PanelLayer::Tips) {
            candidates.push_back(panel);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->sortingOrder() > b->sortingOrder(); });
    candidates.insert(candidates.end(), panelLayerList.rbegin(), panelLayerList.rend());
    for (const std::shared_ptr<UIPanel>& panel : candidates) {
        const UIPanelBehaviour* behaviour = panel->panelBehaviour();
        if (behaviour != nullptr && behaviour->m_HasBg) {
            panel->SetBackground();
            return;
        }
    }
    if (UIBlocker* blocker = UIBlocker::Existing()) {
        blocker->Unbind();
    }
}

bool UIModule::HandleTopPanelEsc() {
    // The copy holds a reference to each panel, so one that closes itself in its back key hook
    // stays alive until the hook returns. Hidden panels are passed over.
    const std::vector<std::shared_ptr<UIPanel>> stack = panelLayerList;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->showState() == UIPanelShowState::Idle) {
            (*it)->OnEscButtonPressed();
            return true;
        }
    }
    return false;
}

void UIModule::SetBUILoadingLimitControl(bool b) {
    if (eng::Node* block = m_layerBlock.Get()) {
        block->SetActive(b);
    }
}

bool UIModule::IsInputLocked() const {
    const eng::Node* block = m_layerBlock.Get();
    // A missing block node counts as unlocked.
    return block != nullptr && block->activeSelf();
}

void UIModule::SetLoadingObj(eng::Node* obj) {
    loadingObj = obj;
    if (obj != nullptr) {
        obj->SetActive(false);
    }
}

void UIModule::SetBLoading(bool b) {
    if (eng::Node* obj = loadingObj.Get()) {
        obj->SetActive(b);
    }
}

} // namespace BrineFramework
